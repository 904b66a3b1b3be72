#!/usr/bin/env python3
"""deb-src entries for the deb entries of the machine's apt sources, for the private apt
configuration of scripts/deps/debian_sources.sh: one-line files (sources.list, sources.list.d/*.list) give
deb-src lines, deb822 files (sources.list.d/*.sources) give deb-src stanzas with every other field
as it was (Signed-By too); disabled stanzas and entries of other types are left out.

Usage: deb_src_entries.py SOURCES_LIST SOURCES_PARTS OUT_LIST OUT_SOURCES
"""
import glob
import os
import re
import sys


def one_line(text):
    """deb-src lines for the deb lines of a one-line sources file."""
    out = []
    for line in text.splitlines():
        words = line.split("#", 1)[0].split()
        if words and words[0] == "deb":
            out.append(" ".join(["deb-src"] + words[1:]))
    return out


def deb822(text):
    """deb-src stanzas for the enabled stanzas of a deb822 sources file whose types hold deb."""
    out = []
    for stanza in re.split(r"\n[ \t]*\n", text):
        fields = []  # each field with its continuation lines
        for line in stanza.splitlines():
            if line.startswith("#"):
                continue
            if line[:1] in (" ", "\t") and fields:
                fields[-1] += "\n" + line
            elif line.strip():
                fields.append(line)
        name = lambda field: field.split(":", 1)[0].strip().lower()
        values = {name(f): f.split(":", 1)[1].strip() for f in fields if ":" in f}
        if "deb" not in values.get("types", "").split() or values.get("enabled", "yes").lower() == "no":
            continue
        out.append("\n".join("Types: deb-src" if name(f) == "types" else f for f in fields))
    return out


def main(list_file, parts, out_list, out_sources):
    lines, stanzas = [], []
    read = lambda path: open(path, encoding="utf-8").read()
    if os.path.isfile(list_file):
        lines += one_line(read(list_file))
    for path in sorted(glob.glob(os.path.join(parts, "*.list"))):
        lines += one_line(read(path))
    for path in sorted(glob.glob(os.path.join(parts, "*.sources"))):
        stanzas += deb822(read(path))
    if not lines and not stanzas:
        sys.exit(f"deps: the machine's apt sources ({list_file}, {parts}) have no deb entries")
    with open(out_list, "w", encoding="utf-8") as f:
        f.write("".join(line + "\n" for line in lines))
    with open(out_sources, "w", encoding="utf-8") as f:
        f.write("\n\n".join(stanzas) + ("\n" if stanzas else ""))


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    main(*sys.argv[1:])
