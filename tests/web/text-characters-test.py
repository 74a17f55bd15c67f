#!/usr/bin/env python3
"""Tests of web/tools/text-characters.py: which characters of C++ source end
up in the web fonts. A character a text draws must never be missed (it would
show as nothing in the browser); characters only in comments stay out.

    python3 tests/web/text-characters-test.py
"""

import importlib.util
import os
import sys
import tempfile
import unittest

TOOL = os.path.join(os.path.dirname(__file__), '..', '..', 'web', 'tools', 'text-characters.py')
spec = importlib.util.spec_from_file_location('text_characters', TOOL)
text_characters = importlib.util.module_from_spec(spec)
spec.loader.exec_module(text_characters)


def non_ascii(source):
    return {chr(p) for p in text_characters.literal_code_points(source) if p > 0x7E}


class LiteralCharacters(unittest.TestCase):
    def test_cases(self):
        cases = [
            ('plain string', 'auto t = "Poziom…";', {'…'}),
            ('line comment', '// "é" in a comment\nauto t = "a";', set()),
            ('block comment', '/* "é"\n "ü" */ auto t = "ø";', {'ø'}),
            ('comment marks inside a string', 'auto t = "// ß /* ";\nauto u = "ñ"; // "é"', {'ß', 'ñ'}),
            ('escaped quote', r'auto t = "say \"ü\" now ñ";', {'ü', 'ñ'}),
            ('escaped backslash before the closing quote', 'auto t = "\\\\"; auto u = "é";', {'é'}),
            ('universal names', r'auto t = "\u2192 \U0001F3C6";', {'→', '\U0001F3C6'}),
            ('hex and octal UTF-8 bytes', r'auto t = "\xe2\x80\x94 \303\251";', {'—', 'é'}),
            ('raw string with quotes and a delimiter', 'auto t = R"x(a ")" ß)x"; auto u = "ø";', {'ß', 'ø'}),
            ('prefixed literals', r'''auto a = u8"ø"; auto b = U"\u03a9"; auto c = L'ж'; auto d = u'\x263A';''',
             {'ø', 'Ω', 'ж', '☺'}),
            ('character literal', "char32_t c = U'×';", {'×'}),
            ('digit separators are no quotes', "int n = 1'000'000; auto t = \"é\"; int m = 0x1'F;", {'é'}),
            ('identifier ending in R is no raw prefix', 'FOR"ü" ;', {'ü'}),
            ('an unterminated literal stops at the line end', 'auto t = "ü\nint x; // "é"', {'ü'}),
        ]
        for name, source, expected in cases:
            with self.subTest(name):
                self.assertEqual(non_ascii(source), expected)


class FolderCharacters(unittest.TestCase):
    def test_every_source_file_counts_and_ascii_is_always_there(self):
        # Printable ASCII is always in; nothing below the space is.
        with tempfile.TemporaryDirectory() as folder:
            os.makedirs(os.path.join(folder, 'ui', 'deep'))
            files = {
                'ui/deep/Screen.cpp': 'auto t = "Wynik: ½";',
                'ui/Panel.h': 'inline constexpr const char* kEnd = "Koniec…";',
                'ui/notes.txt': '"ignored ¤"',
                # Control and format characters are never drawn.
                'ui/Codes.cpp': 'auto z = "\\u200d\\n\u0085\\t";',
            }
            for name, text in files.items():
                with open(os.path.join(folder, name), 'w', encoding='utf-8') as f:
                    f.write(text)
            points = text_characters.text_characters(folder)
        self.assertEqual({chr(p) for p in points if p > 0x7E}, {'½', '…'})
        self.assertEqual({p for p in points if p <= 0x7E}, set(range(0x20, 0x7F)))
        self.assertEqual(points, sorted(points))

    def test_out_file_is_kept_when_unchanged(self):
        with tempfile.TemporaryDirectory() as folder:
            src = os.path.join(folder, 'src')
            os.makedirs(src)
            with open(os.path.join(src, 'A.cpp'), 'w', encoding='utf-8') as f:
                f.write('auto t = "é";')
            out = os.path.join(folder, 'out', 'characters.txt')
            self.assertEqual(text_characters.main(['--src', src, '--out', out]), 0)
            with open(out, encoding='utf-8') as f:
                text = f.read()
            self.assertIn('U+00E9', text)
            os.utime(out, (1, 1))
            text_characters.main(['--src', src, '--out', out])
            self.assertEqual(os.stat(out).st_mtime, 1)
            with open(os.path.join(src, 'B.cpp'), 'w', encoding='utf-8') as f:
                f.write('auto t = "ø";')
            text_characters.main(['--src', src, '--out', out])
            self.assertNotEqual(os.stat(out).st_mtime, 1)
            with open(out, encoding='utf-8') as f:
                self.assertIn('U+00F8', f.read())


if __name__ == '__main__':
    unittest.main(argv=[sys.argv[0]] + sys.argv[1:], verbosity=1)
