#!/usr/bin/env python3
"""The layers of src/, checked: every project include must point down (or sideways within its
own folder), and only the window's layers include Qt. Prints each fault and exits 1.

The build enforces the same with one library a layer, each publishing only its own headers; this
check is the second net, for what a compiler lets through: a header that no file of its own
layer includes, an include by a relative path ("../ui/x.h"), the .inc files, and a library graph
that no longer matches the table below.

Usage: check_layers.py SRC_FOLDER [--graph GRAPH_FILE]
           check the tree; with the build's layer graph (layers/graph.txt in the build folder:
           one line a layer, "name: the layers it links"), check that each layer's libraries
           reach exactly the layers that the table lets it include
       check_layers.py --self-test
           make small trees with each kind of fault and check that each is found, so that the
           check itself cannot rot
"""
import pathlib
import re
import sys
import tempfile

CORE = ["base", "text", "documents", "extract", "model", "settings"]

# Each folder and the folders it may include, besides itself: all the layers below it.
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
# The folders that may include Qt: the window and what lies above it.
QT_FOLDERS = {"ui", "desktop", "app"}

SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc", ".inc", ".in", ".mm"}
QUOTE_INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*"([^"]+)"', re.M)
# <QString>, <QtCore>, <QtCore/QString>, <qstring.h>, and the same in quotes.
QT_INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*[<"](Q[A-Za-z0-9]*(/[^>"]*)?|q[a-z0-9_]+\.h)[>"]', re.M)
BLOCK_COMMENT = re.compile(r"/\*.*?\*/", re.S)


def included_folder(src: pathlib.Path, path: pathlib.Path, included: str):
    """The folder of src/ that an include names, and whether it names it by a relative path."""
    parts = pathlib.PurePosixPath(included).parts
    if ".." in parts or included.startswith("/"):
        # Where the compiler finds it: beside the including file.
        resolved = (path.parent / included).resolve()
        try:
            return resolved.relative_to(src.resolve()).parts[0], True
        except (ValueError, IndexError):
            return None, True
    if len(parts) >= 2:
        return parts[0], False
    return path.relative_to(src).parts[0], False  # "x.h": beside the including file


def problems(src: pathlib.Path):
    found = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in SOURCE_SUFFIXES or not path.is_file():
            continue
        name = path.relative_to(src).as_posix()
        folder = path.relative_to(src).parts[0]
        if folder not in MAY_INCLUDE:
            found.append(f"{name}: folder {folder} has no place in the layers")
            continue
        text = BLOCK_COMMENT.sub("", path.read_text(encoding="utf-8"))
        for included in QUOTE_INCLUDE.findall(text):
            target, relative = included_folder(src, path, included)
            if relative:
                found.append(f'{name}: includes "{included}" by a relative path; name its folder')
            if target is not None and target in MAY_INCLUDE and target != folder and target not in MAY_INCLUDE[folder]:
                found.append(f"{name}: {folder} may not include {target}/")
        if folder not in QT_FOLDERS and QT_INCLUDE.search(text):
            found.append(f"{name}: {folder} never includes Qt")
    return found


def graph_problems(graph_file: pathlib.Path):
    """The layers whose libraries reach other layers than the table lets them include."""
    links = {}
    for line in graph_file.read_text(encoding="utf-8").splitlines():
        if line.strip():
            name, _, below = line.partition(":")
            links[name.strip()] = below.split()
    found = []
    for name in links:
        if name not in MAY_INCLUDE:
            found.append(f"the build has a layer {name} that the table lacks")
            continue
        reached, todo = set(), list(links[name])
        while todo:
            layer = todo.pop()
            if layer not in reached:
                reached.add(layer)
                todo.extend(links.get(layer, []))
        if reached != MAY_INCLUDE[name]:
            found.append(f"the build links {name} to {sorted(reached)}; the table says {sorted(MAY_INCLUDE[name])}")
    return found


def self_test() -> int:
    # Each case: files of a tree, and what the check must say of it.
    cases = [
        ({"ui/pane.h": '#include "model/name_model.h"\n', "model/name_model.h": '#include "ui/pane.h"\n'},
         ["model/name_model.h: model may not include ui/"]),
        ({"ui/pane.cpp": '#include "../desktop/launcher.h"\n', "desktop/launcher.h": ""},
         ['ui/pane.cpp: includes "../desktop/launcher.h" by a relative path; name its folder',
          "ui/pane.cpp: ui may not include desktop/"]),
        ({"model/scan.inc": '#include "settings/app_settings.h"\n', "settings/app_settings.h": ""},
         ["model/scan.inc: model may not include settings/"]),
        ({"text/a.h": "#include <QString>\n", "text/b.h": "#include <QtCore/QString>\n",
          "text/c.h": "#include <qstring.h>\n", "cli/d.cpp": '#  include "QtCore"\n', "ui/e.h": "#include <QString>\n"},
         ["cli/d.cpp: cli never includes Qt", "text/a.h: text never includes Qt", "text/b.h: text never includes Qt",
          "text/c.h: text never includes Qt"]),
        ({"text/a.h": '/*\n#include "ui/pane.h"\n*/\n// #include "ui/pane.h"\n#include <queue>\n'}, []),
        ({"plugin/page.cpp": ""}, ["plugin/page.cpp: folder plugin has no place in the layers"]),
    ]
    failed = 0
    for files, expected in cases:
        with tempfile.TemporaryDirectory() as folder:
            src = pathlib.Path(folder)
            for name, text in files.items():
                (src / name).parent.mkdir(parents=True, exist_ok=True)
                (src / name).write_text(text, encoding="utf-8")
            found = problems(src)
        if found != expected:
            print("the check found", found, "where it must find", expected)
            failed = 1
    graphs = [
        ("base:\ntext: base\nmodel: text\n", []),
        ("base:\ntext: base\nmodel: text base\nsettings: model\n",
         ["the build links settings to ['base', 'model', 'text']; the table says "
          "['base', 'documents', 'model', 'text']"]),
        ("base:\ntext: base\nmodel: text\nui: model\ndesktop: ui\nextract: text\n",
         ["the build links ui to ['base', 'model', 'text']; the table says "
          "['base', 'documents', 'extract', 'model', 'settings', 'text']",
          "the build links desktop to ['base', 'model', 'text', 'ui']; the table says "
          "['base', 'documents', 'extract', 'model', 'settings', 'text', 'ui']",
          "the build links extract to ['base', 'text']; the table says ['base', 'documents', 'text']"]),
        ("base:\ntext: base\nmodel: text settings\nsettings: text\nplugin: model\n",
         ["the build links model to ['base', 'settings', 'text']; the table says ['base', 'text']",
          "the build links settings to ['base', 'text']; the table says ['base', 'documents', 'model', 'text']",
          "the build has a layer plugin that the table lacks"]),
    ]
    for text, expected in graphs:
        with tempfile.TemporaryDirectory() as folder:
            graph = pathlib.Path(folder) / "graph.txt"
            graph.write_text(text, encoding="utf-8")
            found = graph_problems(graph)
        if found != expected:
            print("the graph check found", found, "where it must find", expected)
            failed = 1
    return failed


def main() -> int:
    args = sys.argv[1:]
    if args == ["--self-test"]:
        return self_test()
    if len(args) == 3 and args[1] == "--graph":
        found = problems(pathlib.Path(args[0])) + graph_problems(pathlib.Path(args[2]))
    elif len(args) == 1:
        found = problems(pathlib.Path(args[0]))
    else:
        print(__doc__)
        return 2
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
