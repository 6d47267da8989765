#!/usr/bin/env python3
"""Builds the fuzz targets' seed corpora: the committed seeds of fuzz/seeds/<target>/
and small slices of the default installation's files, in each target's input form.

usage: make_seeds.py DIST_DIR COMMITTED_SEEDS_DIR OUT_DIR
"""
import hashlib
import os
import shutil
import sys

SEP = b"\x1e"          # separates the parts of a multi-file input
MAX_SEED = 4000        # libFuzzer's default input length limit is 4096


def read(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except OSError:
        return b""


def line_slices(data, lines_per_slice, count):
    """Up to count slices of whole lines, spread over the file, each at most MAX_SEED bytes."""
    lines = data.splitlines(keepends=True)
    if not lines:
        return []
    step = max(1, len(lines) // count)
    out = []
    for start in range(0, len(lines), step):
        chunk = b"".join(lines[start:start + lines_per_slice])
        out.append(chunk[:MAX_SEED])
        if len(out) == count:
            break
    return out


def first_field(line, sep=b"\t"):
    return line.split(sep, 1)[0].strip()


def main():
    dist, committed, out = sys.argv[1:4]
    seeds = {}

    def add(target, data):
        seeds.setdefault(target, []).append(data[:MAX_SEED])

    d = lambda *p: os.path.join(dist, *p)
    setup = read(d("Setup.ini"))
    plan = read(d("StudyPlan", "_DefaultPlan.ini"))
    langs = [read(d("Lang", n)) for n in sorted(os.listdir(d("Lang")))] if os.path.isdir(d("Lang")) else []
    template = read(d("Search", "Template.htm"))
    tips = read(d("tips.txt"))
    books = [read(d("Data", n)) for n in ("GRE.KM", "CET4.KM")]
    details = read(d("Data", "borel_word.km"))
    index = read(d("Data", "borel_word.idx"))
    wordlist = read(d("Voice", "wordlist999.txt"))
    texts = [setup, plan, template, tips] + langs

    # Code page 936 and text files: every text file, in slices.
    for t in texts + books + [details]:
        for s in line_slices(t, 30, 3):
            add("codepage", s)
            add("textfile", b"\x00" + s)
            add("textfile", b"\x01" + s.decode("gbk", "replace").encode("utf-8"))

    # INI files with a few choices of what to write.
    for i, t in enumerate([setup, plan, index[:MAX_SEED]] + langs):
        add("ini", t + SEP + bytes([i, i * 7 % 256, i * 13 % 256, i]) + b"value")

    # Word books and dictionary files.
    for b in books:
        for i, s in enumerate(line_slices(b, 25, 4)):
            add("wordbook", s + SEP + bytes([i, i + 1, i + 2, i + 3]) + b"level")
            words = [first_field(l) for l in s.splitlines() if b"\t" in l]
            add("dicfile", s + SEP + (words[len(words) // 2] if words else b"abandon"))
            if words:
                add("userdic", s + SEP + words[0] + SEP + b"/p/" + SEP + b"n. x")
            add("userdic", s + SEP + b"newword" + SEP + SEP)

    # Details dictionary: matching slices of the data file and the index.
    records = details.splitlines(keepends=True)
    for start in range(0, min(len(records), 60), 15):
        chunk = records[start:start + 15]
        idx = b"[Index]\r\n" + b"".join(
            first_field(r, b"#") + b"=" + str(n).encode() + b"\r\n" for n, r in enumerate(chunk))
        rec = chunk[0].rstrip(b"\r\n") if chunk else b""
        add("details", b"".join(chunk) + SEP + idx + SEP + rec)
        add("details", b"".join(chunk) + SEP + idx + SEP + b"newword|p|c|e|l|t|sample~two|a")

    # Result page.
    add("resultpage", template + SEP + b"GRE" + SEP + b"abate" + SEP + b"/e'beit/" + SEP + b"v. less")
    add("resultpage", template.replace(b"\r\n", b"\n") + SEP + b"CET4" + SEP + b"go")

    # Lists: catalogue and web settings in Setup.ini, the plan, the voice's list.
    voice = wordlist or b"abate=abate.wav\r\nabandon=abandon.wav\r\n"
    add("lists", setup + SEP + plan + SEP + voice + SEP + b"abate")
    add("lists", setup.replace(b"\r\n", b"\n") + SEP + plan + SEP + b"x" + SEP + b"x")

    if os.path.isdir(out):
        shutil.rmtree(out)
    for target, items in seeds.items():
        os.makedirs(os.path.join(out, target), exist_ok=True)
        for data in items:
            name = hashlib.sha1(data).hexdigest()
            with open(os.path.join(out, target, name), "wb") as f:
                f.write(data)
    # Committed seeds (hand-made inputs and kept findings) come along as they are.
    if os.path.isdir(committed):
        for target in sorted(os.listdir(committed)):
            src = os.path.join(committed, target)
            if not os.path.isdir(src):
                continue
            dst = os.path.join(out, target)
            os.makedirs(dst, exist_ok=True)
            for name in sorted(os.listdir(src)):
                shutil.copyfile(os.path.join(src, name), os.path.join(dst, name))
    return 0


if __name__ == "__main__":
    sys.exit(main())
