#!/usr/bin/env python3
"""The characters the game's texts can draw, for subsetting the web fonts.

Reads every C++ source under a folder and collects the characters of its
string and character literals (escapes decoded, comments skipped), plus all
of printable ASCII, which numbers and built-up texts draw from. Writes them
as a pyftsubset unicodes file, one "U+XXXX" per line, and leaves the file
untouched when its contents would not change, so the build subsets the
fonts again only when a new character appears. Python's standard library
only; must not decide which tables of a font are kept.

    text-characters.py --src DIR [--out FILE]    (without --out: to stdout)
"""

import argparse
import os
import sys
import unicodedata

SOURCE_SUFFIXES = ('.cpp', '.cc', '.cxx', '.h', '.hpp', '.hh', '.inl', '.ipp')
PRINTABLE_ASCII = range(0x20, 0x7F)
LITERAL_PREFIXES = ('', 'L', 'u', 'U', 'u8')
SIMPLE_ESCAPES = {
    "'": 0x27, '"': 0x22, '?': 0x3F, '\\': 0x5C,
    'a': 0x07, 'b': 0x08, 'f': 0x0C, 'n': 0x0A, 'r': 0x0D, 't': 0x09, 'v': 0x0B,
}


def _decode_escapes(body, wide):
    """The code points of a literal's body; narrow literals are UTF-8 bytes."""
    units = []       # bytes for a narrow literal, code points for a wide one
    i = 0
    while i < len(body):
        c = body[i]
        if c != '\\' or i + 1 == len(body):
            if wide:
                units.append(ord(c))
            else:
                units.extend(c.encode('utf-8', 'surrogatepass'))
            i += 1
            continue
        e = body[i + 1]
        if e in SIMPLE_ESCAPES:
            units.append(SIMPLE_ESCAPES[e])
            i += 2
        elif e in 'uU':
            digits = 4 if e == 'u' else 8
            text = body[i + 2:i + 2 + digits]
            i += 2 + len(text)
            try:
                code = int(text, 16)
                character = chr(code)
            except ValueError:
                continue
            if wide:
                units.append(code)
            else:
                units.extend(character.encode('utf-8', 'surrogatepass'))
        elif e == 'x':
            j = i + 2
            while j < len(body) and body[j] in '0123456789abcdefABCDEF':
                j += 1
            if j > i + 2:
                units.append(int(body[i + 2:j], 16) if wide else int(body[i + 2:j], 16) & 0xFF)
            i = j
        elif e in '01234567':
            j = i + 1
            while j < len(body) and j < i + 4 and body[j] in '01234567':
                j += 1
            units.append(int(body[i + 1:j], 8) if wide else int(body[i + 1:j], 8) & 0xFF)
            i = j
        else:  # an escape this reader does not know: keep the character itself
            units.append(ord(e))
            i += 2
    if wide:
        return [u for u in units if 0 <= u <= 0x10FFFF]
    return [ord(ch) for ch in bytes(units).decode('utf-8', 'ignore')]


def literal_code_points(source):
    """Every code point inside the string and character literals of C++ text."""
    points = []
    i = 0
    n = len(source)
    # A backslash before a newline joins the lines, also inside comments.
    while i < n:
        c = source[i]
        if source.startswith('//', i):
            while i < n and source[i] != '\n':
                i += 2 if source.startswith('\\\n', i) else 1
            continue
        if source.startswith('/*', i):
            end = source.find('*/', i + 2)
            i = n if end < 0 else end + 2
            continue
        if c.isdigit() or (c == '.' and i + 1 < n and source[i + 1].isdigit()):
            # A number, whose digit separators (1'000) are no character literal.
            i += 1
            while i < n and (source[i].isalnum() or source[i] in "_.'" or
                             (source[i] in '+-' and source[i - 1] in 'eEpP')):
                i += 1
            continue
        if c.isalpha() or c == '_':
            j = i
            while j < n and (source[j].isalnum() or source[j] == '_'):
                j += 1
            word = source[i:j]
            raw = word.endswith('R') and word[:-1] in LITERAL_PREFIXES
            if j < n and source[j] == '"' and raw:
                i = _raw_literal(source, j, points)
            elif j < n and source[j] in '"\'' and word in LITERAL_PREFIXES:
                i = _quoted_literal(source, j, word in ('L', 'u', 'U'), points)
            else:
                i = j
            continue
        if c in '"\'':
            i = _quoted_literal(source, i, False, points)
            continue
        i += 1
    return points


def _quoted_literal(source, start, wide, points):
    """Reads "..." or '...' from its opening quote; returns where it ends."""
    quote = source[start]
    i = start + 1
    while i < len(source) and source[i] != quote and source[i] != '\n':
        i += 2 if source[i] == '\\' else 1
    points.extend(_decode_escapes(source[start + 1:i].replace('\\\n', ''), wide))
    return i + 1


def _raw_literal(source, quote, points):
    """Reads R"delim( ... )delim" from its opening quote; no escapes inside."""
    open_paren = source.find('(', quote)
    if open_paren < 0:
        return len(source)
    closing = ')' + source[quote + 1:open_paren] + '"'
    end = source.find(closing, open_paren + 1)
    if end < 0:
        end = len(source)
    points.extend(ord(ch) for ch in source[open_paren + 1:end])
    return end + len(closing)


def drawable(code):
    """Characters a text can show: no control, format or unassigned ones."""
    return unicodedata.category(chr(code)) not in ('Cc', 'Cf', 'Cs', 'Cn', 'Zl', 'Zp')


def text_characters(src_dir):
    """Printable ASCII and every drawable character of the folder's literals."""
    found = set(PRINTABLE_ASCII)
    for folder, dirs, files in os.walk(src_dir):
        dirs.sort()
        for name in sorted(files):
            if not name.endswith(SOURCE_SUFFIXES):
                continue
            with open(os.path.join(folder, name), encoding='utf-8', errors='replace') as f:
                source = f.read()
            found.update(p for p in literal_code_points(source) if drawable(p))
    return sorted(found)


def unicodes_file(points):
    lines = []
    for p in points:
        name = unicodedata.name(chr(p), '')
        lines.append(f'U+{p:04X}' + (f'  # {name}' if name else ''))
    return '\n'.join(lines) + '\n'


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('--src', required=True, help='folder of C++ sources')
    parser.add_argument('--out', help='the unicodes file to write (default: stdout)')
    options = parser.parse_args(argv)
    if not os.path.isdir(options.src):
        parser.error(f'no folder {options.src}')
    text = unicodes_file(text_characters(options.src))
    if not options.out:
        sys.stdout.write(text)
        return 0
    try:
        with open(options.out, encoding='utf-8') as f:
            if f.read() == text:
                return 0  # unchanged: keep its time, so nothing downstream rebuilds
    except OSError:
        pass
    os.makedirs(os.path.dirname(os.path.abspath(options.out)), exist_ok=True)
    temporary = options.out + '.tmp'
    with open(temporary, 'w', encoding='utf-8') as f:
        f.write(text)
    os.replace(temporary, options.out)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
