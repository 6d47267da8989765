#!/usr/bin/env python3
"""Kill test of the book save: a helper process saves a 100,000-row word book in a
loop, alternating between two contents; it is killed with SIGKILL at random moments,
and after each kill the book must be exactly one of the two contents, complete.

usage: kill-test.py SAVER [--trials N] [--rows N] [--seed N] [--dir DIR]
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


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("saver")
    ap.add_argument("--trials", type=int, default=1000)
    ap.add_argument("--rows", type=int, default=100_000)
    ap.add_argument("--seed", type=int, default=None)
    ap.add_argument("--dir", default=None, help="folder for the book (default: a new temporary folder)")
    args = ap.parse_args()

    seed = args.seed if args.seed is not None else random.randrange(1 << 30)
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
