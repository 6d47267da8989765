// Writes the optimiser's reference fixture: review logs of simulated
// learners whose true parameters differ from the defaults, and the
// parameters fsrs-rs itself fits to each (through its Node binding, the
// version pinned in package-lock.json). The C++ optimiser test fits the same
// logs and compares log losses.
//
//   npm ci && node optimizer.mjs OUTPUT.json      (or `make srs-oracle`)
//
// Each simulated word gets a first answer and five reviews, scheduled by the
// default parameters (no fuzz); the learner recalls with the probability its
// true parameters give and answers Hard, Good or Easy when it does, Again
// when it does not.
import { writeFileSync } from 'node:fs';
import { fsrs, generatorParameters, createEmptyCard, default_w, FSRSAlgorithm } from 'ts-fsrs';
import { computeParameters, FSRSBindingItem, FSRSBindingReview } from '@open-spaced-repetition/binding';

const output = process.argv[2];
if (!output) {
  console.error('usage: node optimizer.mjs OUTPUT.json');
  process.exit(2);
}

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

const options = { enable_fuzz: false, enable_short_term: true, learning_steps: [], relearning_steps: [] };
const DAY = 86400000;

function simulate(trueW, words, seed) {
  const random = makeRandom(seed);
  const scheduler = fsrs(generatorParameters({ ...options, w: [...default_w] }));
  const truth = new FSRSAlgorithm(generatorParameters({ ...options, w: trueW }));
  const cards = [];
  for (let i = 0; i < words; ++i) {
    let now = Date.UTC(2026, 0, 1, 12) + Math.floor(random() * 60) * DAY;
    let card = createEmptyCard(new Date(now));
    let memory = null;
    let last = now;
    const reviews = [];
    for (let k = 0; k < 6; ++k) {
      const t = k === 0 ? 0 : Math.round((now - last) / DAY);
      let grade;
      if (k === 0) {
        const u = random();
        grade = u < 0.2 ? 1 : u < 0.3 ? 2 : u < 0.85 ? 3 : 4;
      } else {
        const recalled = random() < truth.forgetting_curve(t, memory.stability);
        const u = random();
        grade = !recalled ? 1 : u < 0.1 ? 2 : u < 0.85 ? 3 : 4;
      }
      memory = truth.next_state(memory, t, grade);
      reviews.push([grade, t]);
      card = scheduler.next(card, new Date(now), grade).card;
      last = now;
      now += card.scheduled_days * DAY;
    }
    cards.push(reviews);
  }
  return cards;
}

function items(cards) {
  const out = [];
  for (const reviews of cards) {
    for (let n = 2; n <= reviews.length; ++n)
      out.push(new FSRSBindingItem(reviews.slice(0, n).map(([g, t]) => new FSRSBindingReview(g, t))));
  }
  return out;
}

const learners = [
  { name: 'slow-decay-strong-start', seed: 11,
    w: default_w.map((v, i) => ({ 0: 0.6, 1: 2, 2: 5, 3: 15, 8: 1.5, 20: 0.35 })[i] ?? v) },
  { name: 'weak-start-steep-lapses', seed: 23,
    w: default_w.map((v, i) => ({ 0: 0.3, 1: 1.0, 2: 3.0, 3: 10, 9: 0.3, 10: 1.2, 11: 2.0, 20: 0.2 })[i] ?? v) },
];

const logs = [];
for (const learner of learners) {
  const cards = simulate(learner.w, 1000, learner.seed);
  const fitted = await computeParameters(items(cards), { enableShortTerm: true });
  logs.push({ name: learner.name, trueW: learner.w, bindingW: fitted.map((x) => Math.round(x * 1e6) / 1e6), cards });
  console.log(learner.name, fitted.map((x) => x.toFixed(4)).join(' '));
}
writeFileSync(output, JSON.stringify({
  generator: 'tools/srs-oracle/optimizer.mjs',
  oracle: '@open-spaced-repetition/binding 0.5.0 computeParameters (fsrs-rs)',
  logs,
}) + '\n');
console.log(`${logs.length} logs -> ${output}`);
