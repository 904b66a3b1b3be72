#!/usr/bin/python3
"""How real the names sound, by measures that one trick cannot raise (bench/README.md).

Each list (every preset, and the manual pages' distinct katakana words) is dealt into a
training half and a held-out half at random, HALVINGS times (seeds 1, 2, …). On each halving,
every setting of the tool and every peer learns from the training half and makes up to 50,000
new names (seed of the halving, at most 100 walks a name), and is measured against the held-out
half; the tables give the mean and the spread (sample standard deviation) over the halvings.
Run through bench/realism.sh, which installs what it needs:

    bench/realism.sh [--build DIR] [--corpus DIR] [--lists L,...] [--halvings N] [--rows R,...]
                     [--jobs N] [--json FILE]
"""
import argparse
import concurrent.futures
import dataclasses
import json
import math
import os
import subprocess
import sys
import tempfile
import time
from pathlib import Path

# one thread each: the jobs run side by side
for variable in ("OMP_NUM_THREADS", "OPENBLAS_NUM_THREADS", "MKL_NUM_THREADS"):
    os.environ.setdefault(variable, "1")

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import realism_measures as m  # noqa: E402

HERE = Path(__file__).resolve().parent
NAMES = 5000  # the names most measures are taken on: the first found
MORE_NAMES = 50000  # the names of the second coverage figure
WALKS_A_NAME = 100
VARIETY_WORDS = 2000  # names and real words the variety is counted on (fewer on smaller lists)
FEWEST_NAMES = 100  # fewer names than this get no figures of their spelling, length or classifier
MANUAL_PAGES = "manual-pages"


@dataclasses.dataclass(frozen=True)
class Row:
    key: str
    label: str
    options: tuple = ()  # of nanakamado-cli generate and score, for the tool's settings
    order: int = 0  # foswig's order, for a peer
    rule: str = ""  # foswig_names.cjs's rule for new names

    @property
    def peer(self):
        return self.order > 0


ROWS = [
    Row("default", "default (bigram)"),
    Row("order2", "`--order 2`", ("--order", "2")),
    Row("order3", "`--order 3`", ("--order", "3")),
    Row("kn3", "`--smoothing kn --order 3`", ("--smoothing", "kn", "--order", "3")),
    Row("auto", "`--auto` (the page's)", ("--auto",)),
    Row("foswig2", "foswig, order 2", order=2, rule="exact"),
    Row("foswig3", "foswig, order 3", order=3, rule="exact"),
    Row("foswig2-substring", "foswig, order 2, its substring rule", order=2, rule="substring"),
    Row("foswig3-substring", "foswig, order 3, its substring rule", order=3, rule="substring"),
]
REAL = Row("real", "real words (the training half)")


def run(command, ok=(0,)):
    done = subprocess.run(command, capture_output=True, text=True)
    if done.returncode not in ok:
        raise RuntimeError(f"{' '.join(map(str, command))}: status {done.returncode}: {done.stderr.strip()}")
    return done.stdout


def lines(text):
    return [line for line in text.split("\n") if line]


@dataclasses.dataclass(frozen=True)
class Halving:
    list_name: str
    seed: int
    train: str
    heldout: str
    min_length: int
    max_length: int


@dataclasses.dataclass(frozen=True)
class Tools:
    cli: str
    foswig: str  # the node_modules folder foswig is installed in


def names_of(row, halving, tools):
    walks = str(MORE_NAMES * WALKS_A_NAME)
    if row.peer:
        command = ["node", str(HERE / "foswig_names.cjs"), "names", halving.train, str(row.order), str(MORE_NAMES),
                   str(halving.min_length), str(halving.max_length), str(halving.seed), row.rule, walks]
        return lines(run(command))
    # status 3: fewer names than asked within the walks
    command = [tools.cli, "generate", "--words", "--names", str(MORE_NAMES), "--max-walks", walks,
               "--seed", str(halving.seed), *row.options, halving.train]
    return lines(run(command, ok=(0, 3)))


def log_chances_of(row, halving, tools):
    if row.peer:
        out = lines(run(["node", str(HERE / "foswig_names.cjs"), "score", halving.train, str(row.order),
                         halving.heldout]))
    else:
        # word, logprob, score, steps; a header line first
        rows = [line.split("\t") for line in lines(run(
            [tools.cli, "score", "--words", "--format", "tsv", "--learn", halving.train, *row.options,
             halving.heldout]))[1:]]
        if [r[0] for r in rows] != lines(Path(halving.heldout).read_text(encoding="utf-8")):
            raise RuntimeError(f"score did not weigh the words of {halving.heldout} one a line")
        out = [r[1] for r in rows]
    return [-math.inf if value in ("-inf", "-Infinity") else float(value) for value in out]


def measure(row, halving, tools):
    """Every figure of one row on one halving."""
    if tools.foswig:
        os.environ["NODE_PATH"] = tools.foswig
    train = lines(Path(halving.train).read_text(encoding="utf-8"))
    heldout = lines(Path(halving.heldout).read_text(encoding="utf-8"))
    names = train if row.key == REAL.key else names_of(row, halving, tools)
    first = names[:NAMES]
    known = set(train) | set(heldout)
    new = [n for n in first if n not in known] if row.key != REAL.key else first
    variety_words = min(VARIETY_WORDS, len(train), len(heldout))
    enough = len(first) >= FEWEST_NAMES
    figures = {
        "names": len(names),
        "odd": m.odd_share(first) if enough else None,
        "length_distance": m.length_distance(first, heldout) if enough else None,
        "mean_length": m.mean_length(first) if enough else None,
        "opening_entropy": m.opening_entropy(names[:variety_words]) if len(names) >= variety_words else None,
        "first_syllables": m.distinct_first_syllables(names[:variety_words]) if len(names) >= variety_words else None,
        "accuracy": None,
        "auc": None,
    }
    if len(new) >= FEWEST_NAMES:
        figures["accuracy"], figures["auc"] = m.discriminate(new, heldout, seed=halving.seed)
    if row.key != REAL.key:
        figures["rediscovery"] = m.rediscovery(first, heldout)
        figures["coverage"] = m.coverage(first, heldout)
        figures["coverage_more"] = m.coverage(names, heldout)
        log_chances = log_chances_of(row, halving, tools)
        figures["log_prob"], figures["impossible"] = m.log_prob_per_character(heldout, log_chances)
    return figures


def list_words(name, args, cli):
    if name == MANUAL_PAGES:
        run(["bash", str(HERE / "manpages-corpus.sh"), args.corpus])
        return sorted(set(lines(run([cli, "extract", str(Path(args.corpus) / "manja.utf8")]))))
    path = HERE.parent / "data" / "presets" / f"{name}.txt"
    if not path.is_file():
        raise SystemExit(f"realism: no preset {name} ({path})")
    return lines(path.read_text(encoding="utf-8"))


def make_halving(name, words, seed, cli, work):
    train, heldout = m.halves(words, seed)
    folder = Path(work) / name / str(seed)
    folder.mkdir(parents=True)
    paths = []
    for part, part_words in (("train", train), ("heldout", heldout)):
        path = folder / f"{part}.txt"
        path.write_text("".join(w + "\n" for w in part_words), encoding="utf-8")
        paths.append(str(path))
    limits = {}
    for line in lines(run([cli, "analyse", "--words", paths[0]])):
        key, _, value = line.partition(": ")
        limits[key] = value
    return Halving(name, seed, paths[0], paths[1], int(limits["MinLength"]), int(limits["MaxLength"]))


# (figure, heading, how a value is shown)
def percent(digits):
    return lambda v: f"{100 * v:.{digits}f}"


def fixed(digits):
    return lambda v: f"{v:.{digits}f}"


TABLES = [
    [("names", "names", fixed(0)), ("accuracy", "discriminator accuracy", fixed(3)), ("auc", "AUC", fixed(3)),
     ("odd", "odd spellings %", percent(2)), ("length_distance", "length TVD", fixed(3)),
     ("mean_length", "mean length", fixed(2))],
    [("opening_entropy", "opening entropy (bits)", fixed(2)), ("first_syllables", "first syllables", fixed(1)),
     ("rediscovery", "rediscovery %", percent(1)), ("coverage", "coverage % of 5,000", percent(1)),
     ("coverage_more", "coverage % of 50,000", percent(1)), ("log_prob", "log-prob per character", fixed(3)),
     ("impossible", "cannot make %", percent(1))],
]


def cell(values, show):
    """The mean and, over more than one halving, the spread; and over how many halvings, when the
    figure was not taken on all (too few names on some)."""
    mean, spread = m.mean_and_spread(values)
    if mean is None:
        return "—"
    taken = len([v for v in values if v is not None])
    text = show(mean) if taken < 2 else f"{show(mean)} ± {show(spread)}"
    return text if taken == len(values) else f"{text} ({taken} of {len(values)})"


def report(name, words, halvings, rows, results):
    train, heldout = m.halves(words, 1)
    print(f"\n### {name} ({len(set(words)):,} words; halves of {len(train):,} and {len(heldout):,}; "
          f"{len(halvings)} halvings)\n")
    for table in TABLES:
        print("| setting | " + " | ".join(heading for _, heading, _ in table) + " |")
        print("| --- |" + " ---: |" * len(table))
        for row in rows + [REAL]:
            cells = []
            for figure, _, show in table:
                values = [results[(row.key, h.seed)].get(figure) for h in halvings]
                cells.append(cell(values, show))
            print(f"| {row.label} | " + " | ".join(cells) + " |")
        print()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", default="build/bench", help="holds src/nanakamado-cli")
    parser.add_argument("--corpus", default="/tmp/corpus", help="the manual pages' corpus (bench/manpages-corpus.sh)")
    presets = sorted(p.stem for p in (HERE.parent / "data" / "presets").glob("*.txt"))
    parser.add_argument("--lists", default=",".join(presets + [MANUAL_PAGES]),
                        help=f"comma-separated: presets and {MANUAL_PAGES} (default: all)")
    parser.add_argument("--halvings", type=int, default=5)
    parser.add_argument("--rows", default=",".join(r.key for r in ROWS), help="comma-separated settings and peers")
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--json", help="write every halving's figures here")
    parser.add_argument("--foswig", default=os.environ.get("NODE_PATH", ""), help="node_modules holding foswig")
    args = parser.parse_args()

    started = time.monotonic()
    by_key = {r.key: r for r in ROWS}
    unknown = [k for k in args.rows.split(",") if k not in by_key]
    if unknown:
        raise SystemExit(f"realism: unknown rows {unknown}; known: {', '.join(by_key)}")
    rows = [by_key[k] for k in args.rows.split(",")]
    tools = Tools(str(Path(args.build) / "src" / "nanakamado-cli"), args.foswig)
    if not os.access(tools.cli, os.X_OK):
        raise SystemExit(f"realism: {tools.cli} not found; build nanakamado-cli")
    if any(r.peer for r in rows) and not (Path(tools.foswig) / "foswig").is_dir():
        raise SystemExit("realism: foswig not found; run through bench/realism.sh, or give --foswig")

    with tempfile.TemporaryDirectory() as work, concurrent.futures.ProcessPoolExecutor(args.jobs) as pool:
        lists = {name: list_words(name, args, tools.cli) for name in args.lists.split(",")}
        halvings = {name: [make_halving(name, words, seed, tools.cli, work) for seed in range(1, args.halvings + 1)]
                    for name, words in lists.items()}
        futures = {(name, row.key, h.seed): pool.submit(measure, row, h, tools)
                   for name in lists for h in halvings[name] for row in rows + [REAL]}
        results = {key: future.result() for key, future in futures.items()}

    for name, words in lists.items():
        report(name, words, halvings[name], rows,
               {(row, seed): figures for (n, row, seed), figures in results.items() if n == name})
    if args.json:
        Path(args.json).write_text(json.dumps([{"list": n, "row": r, "halving": s, **f}
                                               for (n, r, s), f in results.items()], indent=1, ensure_ascii=False))
    print(f"{len(futures)} measurements in {time.monotonic() - started:.0f} s ({args.jobs} jobs)")


if __name__ == "__main__":
    main()
