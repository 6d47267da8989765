// Writes the scheduler's reference fixture: random review histories run
// through ts-fsrs (the version pinned in package-lock.json), with the memory
// state and the scheduled interval after every answer. The C++ scheduler
// tests compare every step against it.
//
//   npm ci && node generate.mjs OUTPUT.json      (or `make srs-oracle`)
//
// The histories come from a seeded generator, so a run with the same package
// writes the same file. Options: no fuzz, same-day answers by the short-term
// formula, no learning or relearning steps (every answer schedules whole
// days). Reviews are at noon UTC (ts-fsrs counts days by UTC date, so any
// day boundary between 0:00 and 12:00 gives the same day counts).
import { writeFileSync, readFileSync } from 'node:fs';
import {
  fsrs, generatorParameters, createEmptyCard, default_w, FSRSVersion, CLAMP_PARAMETERS,
  W17_W18_Ceiling,
} from 'ts-fsrs';

const output = process.argv[2];
if (!output) {
  console.error('usage: node generate.mjs OUTPUT.json');
  process.exit(2);
}

// mulberry32: small, seeded, the same on every node version.
function makeRandom(seed) {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}
const random = makeRandom(20261213);
const pick = (lo, hi) => lo + Math.floor(random() * (hi - lo + 1));

function randomGrade() {
  const u = random();
  return u < 0.2 ? 1 : u < 0.35 ? 2 : u < 0.85 ? 3 : 4;
}

// Gaps of 0 to 400 days, weighted towards the short ones a learner sees most.
function randomGap() {
  const u = random();
  if (u < 0.2) return 0;
  if (u < 0.6) return pick(1, 30);
  return pick(31, 400);
}

function randomParameters() {
  const clamps = CLAMP_PARAMETERS(W17_W18_Ceiling, true);
  return default_w.map((d, i) => {
    const [lo, hi] = clamps[i];
    // Around the defaults, inside the clamps; initial stabilities stay at
    // or above 0.1, below which ts-fsrs raises them and fsrs-rs does not.
    const lower = i < 4 ? Math.max(lo, 0.15) : lo;
    const v = d * (0.5 + random()) + (random() - 0.5) * 0.1 * (hi - lo);
    return Math.round(Math.min(Math.max(v, lower), hi) * 1e6) / 1e6;
  });
}

const DAY = 86400000;
const startDay = Date.UTC(2026, 0, 1);

function utcDay(ms) {
  return Math.floor(ms / DAY);
}

function run(name, w, retention, maximumInterval, reviews) {
  const f = fsrs(generatorParameters({
    w, request_retention: retention, maximum_interval: maximumInterval,
    enable_fuzz: false, enable_short_term: true, learning_steps: [], relearning_steps: [],
  }));
  let card = createEmptyCard(new Date(reviews[0].at));
  const steps = [];
  for (const { at, grade } of reviews) {
    const now = new Date(at);
    const first = card.reps === 0;
    const elapsed = first ? 0 : utcDay(now.getTime()) - utcDay(card.last_review.getTime());
    const r = first ? null : f.forgetting_curve(elapsed, card.stability);
    card = f.next(card, now, grade).card;
    steps.push({ at, grade, elapsed, r, s: card.stability, d: card.difficulty,
                 interval: card.scheduled_days });
  }
  return { name, w, retention, maximumInterval, steps };
}

function randomHistory(index, w, retention, maximumInterval) {
  const n = pick(2, 14);
  let day = startDay + pick(0, 365) * DAY;
  let minute = 0;
  const reviews = [];
  for (let i = 0; i < n; ++i) {
    if (i > 0) {
      const gap = randomGap();
      day += gap * DAY;
      minute = gap === 0 ? minute + pick(1, 90) : 0;
    }
    reviews.push({ at: new Date(day + 12 * 3600000 + minute * 60000).toISOString(),
                   grade: randomGrade() });
  }
  return run(`random-${index}`, w, retention, maximumInterval, reviews);
}

const histories = [];
// The three hand-made histories kept beside the notes (copied here).
const cases = JSON.parse(readFileSync(new URL('./cases.json', import.meta.url)));
for (const c of cases)
  histories.push(run(c.name, [...default_w], 0.9, 36500, c.history));
let index = 0;
// Default parameters and retention: the everyday case.
for (let i = 0; i < 300; ++i)
  histories.push(randomHistory(++index, [...default_w], 0.9, 36500));
// Other retentions and a short maximum interval.
for (let i = 0; i < 40; ++i) {
  const retention = [0.7, 0.8, 0.85, 0.95, 0.97][i % 5];
  histories.push(randomHistory(++index, [...default_w], retention, i % 2 ? 36500 : 180));
}
// Parameters other than the defaults (as a fitted learner would have).
for (let i = 0; i < 40; ++i)
  histories.push(randomHistory(++index, randomParameters(), 0.75 + 0.2 * random(), 36500));

const fixture = {
  generator: 'tools/srs-oracle/generate.mjs',
  oracle: `ts-fsrs ${FSRSVersion}`,
  options: { enable_fuzz: false, enable_short_term: true, learning_steps: [], relearning_steps: [] },
  histories,
};
writeFileSync(output, JSON.stringify(fixture, null, 0).replace(/\{"name"/g, '\n{"name"') + '\n');
console.log(`${histories.length} histories, ${histories.reduce((n, h) => n + h.steps.length, 0)} answers -> ${output}`);
