#!/usr/bin/env python3
"""The layers of src/, checked: every project include must point down (or sideways within its
own folder), and the core folders never include Qt. Prints each upward include and exits 1.

Usage: check_layers.py SRC_FOLDER        check the tree
       check_layers.py --self-test       make a small tree with an upward include and check that
                                         it is found, so that the check itself cannot rot
"""
import pathlib
import re
import sys
import tempfile

CORE = ["base", "text", "documents", "extract", "model", "settings"]

# Each folder and the folders it may include, besides itself.
MAY_INCLUDE = {
    "base": set(),
    "text": {"base"},
    "documents": {"base", "text"},
    "extract": {"base", "text", "documents"},
    "model": {"base", "text"},
    "settings": {"base", "text", "documents", "model"},
    "cli": set(CORE),
    "web": set(CORE) | {"cli"},
    "ui": set(CORE),
    "desktop": set(CORE) | {"ui"},
    "app": set(CORE) | {"ui", "desktop"},
}

PROJECT_INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z_]+)/[^"]+"', re.M)
QT_INCLUDE = re.compile(r"^\s*#\s*include\s+<Q[A-Za-z]+>", re.M)


def problems(src: pathlib.Path):
    found = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp", ".in") or not path.is_file():
            continue
        folder = path.relative_to(src).parts[0]
        if folder not in MAY_INCLUDE:
            found.append(f"{path.relative_to(src)}: folder {folder} has no place in the layers")
            continue
        text = path.read_text(encoding="utf-8")
        for included in PROJECT_INCLUDE.findall(text):
            if included != folder and included not in MAY_INCLUDE[folder]:
                found.append(f"{path.relative_to(src)}: {folder} may not include {included}/")
        if folder in CORE and QT_INCLUDE.search(text):
            found.append(f"{path.relative_to(src)}: the core never includes Qt")
    return found


def self_test() -> int:
    with tempfile.TemporaryDirectory() as folder:
        src = pathlib.Path(folder)
        (src / "model").mkdir()
        (src / "ui").mkdir()
        (src / "ui" / "pane.h").write_text('#include "model/name_model.h"\n', encoding="utf-8")
        (src / "model" / "name_model.h").write_text('#include "ui/pane.h"\n#include <QString>\n', encoding="utf-8")
        found = problems(src)
        expected = ["model/name_model.h: model may not include ui/", "model/name_model.h: the core never includes Qt"]
        if found != expected:
            print("the check missed what it must find:", found)
            return 1
    return 0


def main() -> int:
    if sys.argv[1:] == ["--self-test"]:
        return self_test()
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    found = problems(pathlib.Path(sys.argv[1]))
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
