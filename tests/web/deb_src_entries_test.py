#!/usr/bin/env python3
"""scripts/deps/deb_src_entries.py: the deb-src entries derived from a machine's apt sources."""
import pathlib
import subprocess
import sys
import tempfile
import unittest

SCRIPT = pathlib.Path(__file__).resolve().parents[2] / "scripts" / "deps" / "deb_src_entries.py"

KEY = """Signed-By:
 -----BEGIN PGP PUBLIC KEY BLOCK-----
 .
 mQINBGPL0BUBEADmW5NdOOHwPIJlgPu6JDcKw/NZJPR8lsD3K87ZM18gzyQZJD+w
 -----END PGP PUBLIC KEY BLOCK-----"""


class DebSrcEntries(unittest.TestCase):
    def derive(self, sources_list=None, parts=None):
        """Runs the script on these files; returns (status, its deb-src lines, its stanzas, stderr)."""
        with tempfile.TemporaryDirectory() as folder:
            root = pathlib.Path(folder)
            (root / "sources.list.d").mkdir()
            if sources_list is not None:
                (root / "sources.list").write_text(sources_list, encoding="utf-8")
            for name, text in (parts or {}).items():
                (root / "sources.list.d" / name).write_text(text, encoding="utf-8")
            out_list, out_sources = root / "out.list", root / "out.sources"
            run = subprocess.run(
                [sys.executable, SCRIPT, root / "sources.list", root / "sources.list.d", out_list, out_sources],
                capture_output=True, text=True)
            read = lambda path: path.read_text(encoding="utf-8") if path.exists() else None
            return run.returncode, read(out_list), read(out_sources), run.stderr

    def test_one_line_files(self):
        status, lines, stanzas, _ = self.derive(
            "# the mirror\n"
            "deb [signed-by=/usr/share/keyrings/a.gpg] http://mirror.example/debian bookworm main contrib # all\n"
            "deb-src http://mirror.example/debian bookworm main\n"
            "  deb http://mirror.example/debian-security bookworm-security main\n",
            {"extra.list": "deb http://other.example/debian bookworm-updates main\n",
             "ignored.list.disabled": "deb http://ignored.example/debian bookworm main\n"})
        self.assertEqual(status, 0)
        self.assertEqual(lines.splitlines(), [
            "deb-src [signed-by=/usr/share/keyrings/a.gpg] http://mirror.example/debian bookworm main contrib",
            "deb-src http://mirror.example/debian-security bookworm-security main",
            "deb-src http://other.example/debian bookworm-updates main",
        ])
        self.assertEqual(stanzas, "")

    def test_deb822_stanzas_keep_their_fields_and_key(self):
        status, lines, stanzas, _ = self.derive(parts={"debian.sources": (
            "Types: deb deb-src\n"
            "# a mirror near by\n"
            "URIs: http://mirror.example/debian\n"
            "Suites: bookworm bookworm-updates\n"
            "Components: main\n" + KEY + "\n"
            "\n"
            "Types: deb\n"
            "Enabled: no\n"
            "URIs: http://disabled.example/debian\n"
            "Suites: bookworm\n"
            "Components: main\n"
            "\n"
            "Types: deb-src\n"
            "URIs: http://sources-only.example/debian\n"
            "Suites: bookworm\n"
            "Components: main\n")})
        self.assertEqual(status, 0)
        self.assertEqual(lines, "")
        self.assertEqual(stanzas, (
            "Types: deb-src\n"
            "URIs: http://mirror.example/debian\n"
            "Suites: bookworm bookworm-updates\n"
            "Components: main\n" + KEY + "\n"))

    def test_no_deb_entries_stops_with_the_reason(self):
        status, _, _, stderr = self.derive("deb-src http://mirror.example/debian bookworm main\n")
        self.assertNotEqual(status, 0)
        self.assertIn("no deb entries", stderr)


if __name__ == "__main__":
    unittest.main()
