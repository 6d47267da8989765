#!/usr/bin/env python3
"""Checks that the program's texts come from the language files.

1. No string literal in the C++ sources holds Chinese (or full-width)
   characters: a Chinese text belongs in Lang/CHS.ini.
2. No English text is written into the window at a literal: a literal with
   words as the text of setText, setToolTip, setWindowTitle, addTab, a new
   label, button, check box, group box or action, a message box, the default
   of messageText, or an error (TarvelError takes a message code).
3. Every message code the sources use (a three-digit string literal) is in
   [Message] of every language file.

A literal that is data rather than a text of the window (a sample shown in a
font preview, the content of a generated dictionary, a name the settings
store) carries the comment "not a UI text" on its line or in the comment over
its block.

Usage: check-texts.py [source root]   (default: the folder above tools/)
"""
import os
import re
import sys

MARKER = "not a UI text"
LANGUAGE_FILES = ["dist/Lang/CHS.ini", "dist/Lang/ENU.ini"]

CJK = re.compile("[\u2e80-\u9fff\uf900-\ufaff\ufe30-\ufe4f\uff00-\uffef\u201c\u201d]")
# Calls whose literal arguments end up in the window.
SHOWN_CALLS = re.compile(
    r"\b(setText|setToolTip|setStatusTip|setWhatsThis|setWindowTitle|setPlaceholderText|setPromptText"
    r"|setTitle|addTab|insertTab|setTabText|addMenu|addAction|information|warning|critical|question"
    r"|error|confirm|showMessage|setLabelText|setCancelButtonText|WriteOnWelcomeCanvas|staticText|openFile|saveFile|chooseFolder|inputText"
    r"|QLabel|QPushButton|QToolButton|QCheckBox|QRadioButton|QGroupBox|QAction|QMenu|QMessageBox"
    r"|TarvelError|messageText|widgets::action|menuItem|colorSwatch)\s*\(")
WORDS = re.compile(r"[A-Za-z]{2,}")
CODE = re.compile(r'^\d{3}$')


def strip_comments(text):
    """The text with comments blanked (line breaks kept) and the literals as
    (offset, line, value, prefix) tuples."""
    out = []
    literals = []
    i, n, line = 0, len(text), 1
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            chunk = text[i:j]
            out.append("".join(ch if ch == "\n" else " " for ch in chunk))
            line += chunk.count("\n")
            i = j
        elif c == '"' or (c == "'" and not (i > 0 and text[i - 1] in "0123456789abcdefABCDEF"
                                              and i + 1 < n and text[i + 1].isalnum() and text[i + 2:i + 3] != "'")):
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            if c == '"':
                literals.append((i, line, text[i + 1:j]))
            out.append(text[i:j + 1])
            line += text.count("\n", i, j + 1)
            i = j + 1
        else:
            if c == "\n":
                line += 1
            out.append(c)
            i += 1
    return "".join(out), literals


def call_spans(code):
    """(start, end, name) of the argument lists of the calls in SHOWN_CALLS."""
    for m in SHOWN_CALLS.finditer(code):
        depth, j = 1, m.end()
        while j < len(code) and depth:
            if code[j] == "(":
                depth += 1
            elif code[j] == ")":
                depth -= 1
            elif code[j] == '"':
                j += 1
                while j < len(code) and code[j] != '"':
                    j += 2 if code[j] == "\\" else 1
            j += 1
        yield m.end(), j, m.group(1)


# Calls that take an object name and an icon name as plain literals beside
# their text.
NAMED_CALLS = {"widgets::action", "menuItem", "colorSwatch", "QAction", "addAction", "staticText"}
WRAPPERS = {"QStringLiteral", "QLatin1String", "QString", "fromUtf8", "fromLatin1", "u"}


def innermost_call(code, offset):
    """The name of the call whose argument list holds offset, looking
    through QStringLiteral and the like."""
    depth = 0
    j = offset - 1
    while j >= 0:
        ch = code[j]
        if ch == ")":
            depth += 1
        elif ch == "(":
            if depth == 0:
                m = re.search(r"([A-Za-z_]\w*)\s*$", code[max(0, j - 60):j])
                name = m.group(1) if m else ""
                if name not in WRAPPERS:
                    return name
            else:
                depth -= 1
        j -= 1
    return ""


def marked(lines, line):
    """Whether the line carries the marker, or the comment over the block of
    lines it belongs to (no blank line between) does."""
    if MARKER in lines[line - 1]:
        return True
    for above in reversed(lines[max(0, line - 16):line - 1]):
        if not above.strip():
            return False
        if above.strip().startswith("//"):
            if MARKER in above:
                return True
    return False


def message_codes(path):
    with open(path, "rb") as f:
        text = f.read().decode("gbk")
    codes, section = set(), None
    for raw in text.splitlines():
        s = raw.strip()
        if s.startswith("[") and s.endswith("]"):
            section = s[1:-1].lower()
        elif section == "message" and "=" in s:
            key, value = s.split("=", 1)
            if value.strip():
                codes.add(key.strip())
    return codes


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    faults = []
    used = {}
    for folder, _, files in os.walk(os.path.join(root, "src")):
        for name in sorted(files):
            if not name.endswith((".cpp", ".h", ".inl")):
                continue
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, root).replace(os.sep, "/")
            with open(path, encoding="utf-8") as f:
                text = f.read()
            code, literals = strip_comments(text)
            lines = text.split("\n")
            for offset, line, value in literals:
                if CODE.match(value):
                    used.setdefault(value, f"{rel}:{line}")
            for offset, line, value in literals:
                if CJK.search(value) and not marked(lines, line):
                    faults.append(f"{rel}:{line}: Chinese text in a literal: \"{value}\"")
            for start, end, call in call_spans(code):
                for offset, line, value in literals:
                    if not start <= offset < end or marked(lines, line):
                        continue
                    if not WORDS.search(re.sub(r"<[^>]*>|%\d", " ", value)):
                        continue
                    # Only what the call itself receives: a key read inside
                    # it, an object or icon name, a message code are no texts.
                    if innermost_call(code, offset) != call.split("::")[-1]:
                        continue
                    wrapped = re.search(r"QStringLiteral\(u?$", code[max(0, offset - 20):offset])
                    if call in NAMED_CALLS and not wrapped:
                        continue
                    if call == "messageText" and code[start:offset].strip() == "QStringLiteral(":
                        continue
                    if call == "TarvelError" and CODE.match(value):
                        continue
                    faults.append(f"{rel}:{line}: English text passed to {call}: \"{value}\"")
    for lang in LANGUAGE_FILES:
        have = message_codes(os.path.join(root, lang))
        for code_ in sorted(set(used) - have):
            faults.append(f"{lang}: no text for message code {code_} (used at {used[code_]})")
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} text(s) outside the language files")
        return 1
    print(f"texts: {len(used)} message codes in use, all in {', '.join(LANGUAGE_FILES)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
