#!/usr/bin/env python3
"""Kill tests.

Book save: a helper process saves a 100,000-row word book in a loop, alternating
between two contents; it is killed with SIGKILL at random moments, and after each kill
the book must be exactly one of the two contents, complete.

Marks (--marks): a helper process marks random words of a word book as a learner does,
saving the book now and then; it is killed with SIGKILL right after a mark or at a
random moment, and after each kill every mark it reported as made must be in the book
loaded again (the mark being made at the kill may or may not be).

usage: kill-test.py SAVER [--trials N] [--rows N] [--seed N] [--dir DIR]
       kill-test.py --marks MARKER [--trials N] [--rows N] [--seed N] [--dir DIR]
"""
import argparse
import hashlib
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time


def make_book(rows, variant):
    """A book in the installed form: code page 936, CR LF, four tab-separated fields."""
    defs = ["v. 放弃，抛弃", "n. 能力，才能", "adj. 丰富的，充裕的", "v. 吸收；吸引……的注意"]
    out = []
    for i in range(rows):
        d = defs[(i + variant) % len(defs)]
        out.append(f"word{i:06d}\t/w{i % 97}d/\t{d}\t{variant}")
    if variant:
        out.append("one more row in the second content")
    return ("\r\n".join(out) + "\r\n").encode("gbk")


def sha(data):
    return hashlib.sha256(data).hexdigest()


def levels(marker, folder):
    """The level of every row of the book as the program loads it."""
    out = subprocess.run([marker, folder, "levels"], stdout=subprocess.PIPE, check=True).stdout.decode()
    result = {}
    for line in out.splitlines():
        row, _, level = line.partition("\t")
        result[int(row)] = level
    return result


def kill_marks(args, seed):
    rng = random.Random(seed)
    rows = args.rows if args.rows is not None else 2_000
    trials = args.trials if args.trials is not None else 200
    work = tempfile.mkdtemp(prefix="tarvel-kill-marks-", dir=args.dir)
    try:
        with open(os.path.join(work, "Setup.ini"), "wb") as f:
            f.write(b"[FileName]\r\nBOOK=BOOK.KM\r\n[DicName]\r\nBOOK.KM=BOOK\r\n")
        os.mkdir(os.path.join(work, "StudyPlan"))
        with open(os.path.join(work, "StudyPlan", "_DefaultPlan.ini"), "wb") as f:
            f.write(b"[Plan]\r\nDefaultBook=BOOK.KM\r\n")
        os.mkdir(os.path.join(work, "Data"))
        book = [f"word{i:06d}\t/w/\t释义 {i}\t" for i in range(rows)]
        with open(os.path.join(work, "Data", "BOOK.KM"), "wb") as f:
            f.write(("\r\n".join(book) + "\r\n").encode("gbk"))

        expected = levels(args.program, work)
        made = in_flight = saves = right_after = 0
        for trial in range(trials):
            p = subprocess.Popen([args.program, work, "mark", str(rng.randrange(1 << 30))],
                                 stdout=subprocess.PIPE)
            if p.stdout.readline() != b"loaded\n":
                print(f"trial {trial}: the marker did not load the book (seed {seed})", file=sys.stderr)
                return 1
            seen = []
            if trial % 2 == 0:
                # Right after a mark: the moment its "ok" is read.
                wanted = rng.randint(1, 60)
                oks = 0
                while oks < wanted:
                    line = p.stdout.readline()
                    if not line:
                        break
                    seen.append(line.decode().rstrip("\n"))
                    oks += line == b"ok\n"
                right_after += 1
            else:
                time.sleep(rng.uniform(0, 0.3))
            p.send_signal(signal.SIGKILL)
            p.wait()
            seen += p.stdout.read().decode().splitlines()
            p.stdout.close()
            if p.returncode != -signal.SIGKILL:
                print(f"trial {trial}: the marker ended by itself ({p.returncode})", file=sys.stderr)
                return 1
            # The marker's report over the levels before it: a mark with its
            # "ok" is made; one without was being made at the kill.
            expected_now = dict(expected)
            pending = None
            for line in seen:
                if line.startswith("mark "):
                    _, row, level = line.split()
                    pending = (int(row), level)
                elif line == "ok" and pending:
                    expected_now[pending[0]] = pending[1]
                    made += 1
                    pending = None
                elif line == "saved":
                    saves += 1
            actual = levels(args.program, work)
            if pending:
                in_flight += 1
                allowed = {expected_now[pending[0]], pending[1]}
                if actual.get(pending[0]) not in allowed:
                    print(f"trial {trial}: row {pending[0]} has level {actual.get(pending[0])!r}, "
                          f"neither {sorted(allowed)} (seed {seed})", file=sys.stderr)
                    return 1
                expected_now[pending[0]] = actual[pending[0]]
            if actual != expected_now:
                wrong = [r for r in expected_now if actual.get(r) != expected_now[r]][:5]
                print(f"trial {trial}: marks lost at rows {wrong} (seed {seed})", file=sys.stderr)
                return 1
            expected = actual

        print(f"{trials} kills of a marker on a {rows}-row book (seed {seed}; {right_after} right after a mark): "
              f"{made} marks reported made, all there after the kills; {in_flight} kills during a mark; "
              f"{saves} book saves")
        return 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("program", help="the saver, or with --marks the marker")
    ap.add_argument("--marks", action="store_true", help="the kill test of marks")
    ap.add_argument("--trials", type=int, default=None, help="default 1000, with --marks 200")
    ap.add_argument("--rows", type=int, default=None, help="default 100,000, with --marks 2,000")
    ap.add_argument("--seed", type=int, default=None)
    ap.add_argument("--dir", default=None, help="folder for the book (default: a new temporary folder)")
    args = ap.parse_args()

    seed = args.seed if args.seed is not None else random.randrange(1 << 30)
    if args.marks:
        return kill_marks(args, seed)
    args.saver = args.program
    args.trials = args.trials if args.trials is not None else 1000
    args.rows = args.rows if args.rows is not None else 100_000
    rng = random.Random(seed)
    work = tempfile.mkdtemp(prefix="tarvel-kill-", dir=args.dir)
    try:
        contents = [make_book(args.rows, 0), make_book(args.rows, 1)]
        sources = []
        for i, c in enumerate(contents):
            p = os.path.join(work, f"content{i}.KM")
            with open(p, "wb") as f:
                f.write(c)
            sources.append(p)
        hashes = [sha(c) for c in contents]
        book_dir = os.path.join(work, "Data")
        os.mkdir(book_dir)
        book = os.path.join(book_dir, "BOOK.KM")
        shutil.copyfile(sources[0], book)

        # Calibration: how long loading and one save take, so that the kills
        # spread over the saves (writing, syncing, renaming) and not over
        # the start-up.
        start = time.monotonic()
        p = subprocess.Popen([args.saver, book, sources[1], sources[0]], stdout=subprocess.PIPE)
        p.stdout.readline()
        first = time.monotonic() - start
        for _ in range(4):
            p.stdout.readline()
        period = (time.monotonic() - start - first) / 4
        p.kill()
        p.wait()

        counts = {0: 0, 1: 0}
        leftovers = 0
        mid_first_save = 0
        for trial in range(args.trials):
            with open(book, "rb") as f:
                current = hashes.index(sha(f.read()))
            other = 1 - current
            p = subprocess.Popen([args.saver, book, sources[other], sources[current]],
                                 stdout=subprocess.PIPE)
            p.stdout.readline()  # loaded
            time.sleep(rng.uniform(0, 2.5 * period))
            p.send_signal(signal.SIGKILL)
            p.wait()
            saves = p.stdout.read().count(b"saved")
            p.stdout.close()
            if saves == 0:
                mid_first_save += 1
            if p.returncode != -signal.SIGKILL:
                print(f"trial {trial}: the saver ended by itself ({p.returncode})", file=sys.stderr)
                return 1
            with open(book, "rb") as f:
                data = f.read()
            h = sha(data)
            if h not in hashes:
                print(f"trial {trial}: the book is neither content ({len(data)} bytes; seed {seed})",
                      file=sys.stderr)
                return 1
            counts[hashes.index(h)] += 1
            # Temporary files a kill left behind between writing and renaming.
            for name in os.listdir(book_dir):
                if name != "BOOK.KM":
                    leftovers += 1
                    os.remove(os.path.join(book_dir, name))

        print(f"{args.trials} kills of a {args.rows}-row book save (seed {seed}; loading {first * 1000:.0f} ms, "
              f"one save {period * 1000:.0f} ms; {mid_first_save} kills before the first save ended): "
              f"first content {counts[0]}, second {counts[1]}, never anything else; "
              f"temporary files left by kills: {leftovers}")
        return 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
