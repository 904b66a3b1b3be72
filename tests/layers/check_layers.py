#!/usr/bin/env python3
"""The layers of src/, checked against their declaration (src/layers.txt): every project include
must point down (or sideways within its own folder), and only the layers marked qt include Qt.
Prints each fault and exits 1.

The build enforces the same with one library a layer, each publishing only its own headers; this
check is the second net, for what a compiler lets through: a header that no file of its own
layer includes, an include by a relative path ("../ui/x.h"), the .inc files, and libraries that
link other layers than the declaration says.

Usage: check_layers.py SRC_FOLDER [--graph GRAPH_FILE]
           check the tree; with the build's layer graph (layers/graph.txt in the build folder:
           one line a layer, "name: the layers its library links"), check that each layer's
           libraries reach exactly the layers that the declaration lets it include
       check_layers.py --self-test
           make small trees with each kind of fault and check that each is found, so that the
           check itself cannot rot
"""
import pathlib
import re
import sys
import tempfile

DECLARATION_LINE = re.compile(r"^([a-z]+):([a-z ]*)(\|\s*qt\s*)?$")


class Layers:
    """The declaration: each layer, the layers it may include (all those below it), and which may
    include Qt."""

    def __init__(self, text: str):
        self.below, self.qt = {}, set()
        for number, line in enumerate(text.splitlines(), 1):
            if not line.strip() or line.startswith("#"):
                continue
            match = DECLARATION_LINE.match(line.strip())
            if not match:
                raise ValueError(f"layers.txt:{number}: cannot read {line!r}")
            name = match.group(1)
            self.below[name] = match.group(2).split()
            if match.group(3):
                self.qt.add(name)
            for layer in self.below[name]:
                if layer not in self.below or layer == name:
                    raise ValueError(f"layers.txt:{number}: {name} stands on {layer}, which is not declared before it")
        self.may_include = {name: reach(self.below, name) for name in self.below}

    @classmethod
    def of(cls, src: pathlib.Path):
        return cls((src / "layers.txt").read_text(encoding="utf-8"))


def reach(links, name):
    """Every layer that name's links reach, directly or further down."""
    reached, todo = set(), list(links.get(name, []))
    while todo:
        layer = todo.pop()
        if layer not in reached:
            reached.add(layer)
            todo.extend(links.get(layer, []))
    return reached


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


def problems(src: pathlib.Path, layers: Layers):
    may_include = layers.may_include
    found = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in SOURCE_SUFFIXES or not path.is_file():
            continue
        name = path.relative_to(src).as_posix()
        folder = path.relative_to(src).parts[0]
        if folder not in may_include:
            found.append(f"{name}: folder {folder} has no place in the layers")
            continue
        text = BLOCK_COMMENT.sub("", path.read_text(encoding="utf-8"))
        for included in QUOTE_INCLUDE.findall(text):
            target, relative = included_folder(src, path, included)
            if relative:
                found.append(f'{name}: includes "{included}" by a relative path; name its folder')
            if target is not None and target in may_include and target != folder and target not in may_include[folder]:
                found.append(f"{name}: {folder} may not include {target}/")
        if folder not in layers.qt and QT_INCLUDE.search(text):
            found.append(f"{name}: {folder} never includes Qt")
    return found


def graph_problems(graph_file: pathlib.Path, layers: Layers):
    """The layers whose libraries reach other layers than the declaration lets them include."""
    links = {}
    for line in graph_file.read_text(encoding="utf-8").splitlines():
        if line.strip():
            name, _, below = line.partition(":")
            links[name.strip()] = below.split()
    found = []
    for name in links:
        if name not in layers.may_include:
            found.append(f"the build has a layer {name} that layers.txt lacks")
            continue
        reached = reach(links, name)
        if reached != layers.may_include[name]:
            found.append(f"the build links {name} to {sorted(reached)}; layers.txt says {sorted(layers.may_include[name])}")
    return found


# The project's layers as a fixture of the self-test, so that its expected findings stay put.
FIXTURE = """# a comment
base:
text: base
documents: text
extract: documents
model: text
settings: documents model
cli: extract settings
web: cli
ui: extract settings | qt
desktop: ui | qt
app: desktop | qt
"""


def self_test() -> int:
    layers = Layers(FIXTURE)
    failed = 0
    for text, expected in [("base:\nmodel: text\n", "layers.txt:2: model stands on text, which is not declared before it"),
                           ("base:\ntext base\n", "layers.txt:2: cannot read 'text base'")]:
        try:
            Layers(text)
            print("the declaration", repr(text), "was taken")
            failed = 1
        except ValueError as error:
            if str(error) != expected:
                print("the declaration check said", error, "where it must say", expected)
                failed = 1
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
    for files, expected in cases:
        with tempfile.TemporaryDirectory() as folder:
            src = pathlib.Path(folder)
            for name, text in files.items():
                (src / name).parent.mkdir(parents=True, exist_ok=True)
                (src / name).write_text(text, encoding="utf-8")
            found = problems(src, layers)
        if found != expected:
            print("the check found", found, "where it must find", expected)
            failed = 1
    graphs = [
        ("base:\ntext: base\nmodel: text\n", []),
        ("base:\ntext: base\nmodel: text base\nsettings: model\n",
         ["the build links settings to ['base', 'model', 'text']; layers.txt says "
          "['base', 'documents', 'model', 'text']"]),
        ("base:\ntext: base\nmodel: text\nui: model\ndesktop: ui\nextract: text\n",
         ["the build links ui to ['base', 'model', 'text']; layers.txt says "
          "['base', 'documents', 'extract', 'model', 'settings', 'text']",
          "the build links desktop to ['base', 'model', 'text', 'ui']; layers.txt says "
          "['base', 'documents', 'extract', 'model', 'settings', 'text', 'ui']",
          "the build links extract to ['base', 'text']; layers.txt says ['base', 'documents', 'text']"]),
        ("base:\ntext: base\nmodel: text settings\nsettings: text\nplugin: model\n",
         ["the build links model to ['base', 'settings', 'text']; layers.txt says ['base', 'text']",
          "the build links settings to ['base', 'text']; layers.txt says ['base', 'documents', 'model', 'text']",
          "the build has a layer plugin that layers.txt lacks"]),
    ]
    for text, expected in graphs:
        with tempfile.TemporaryDirectory() as folder:
            graph = pathlib.Path(folder) / "graph.txt"
            graph.write_text(text, encoding="utf-8")
            found = graph_problems(graph, layers)
        if found != expected:
            print("the graph check found", found, "where it must find", expected)
            failed = 1
    return failed


def main() -> int:
    args = sys.argv[1:]
    if args == ["--self-test"]:
        return self_test()
    if len(args) == 3 and args[1] == "--graph":
        src = pathlib.Path(args[0])
        layers = Layers.of(src)
        found = problems(src, layers) + graph_problems(pathlib.Path(args[2]), layers)
    elif len(args) == 1:
        src = pathlib.Path(args[0])
        found = problems(src, Layers.of(src))
    else:
        print(__doc__)
        return 2
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
