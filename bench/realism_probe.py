#!/usr/bin/python3
"""What the discriminator of bench/realism.py tells a setting's names from real words by
(bench/README.md): on random halvings of each list, as realism.py deals them,

- the classifier held to one group of the n-grams at a time (the word's length, its characters,
  its start, its end, its inside);
- how many training words hold the 3- and 4-grams of the new names and of the held-out words;
- the classifier when the setting learns from a quarter or a half of the training half only;
- the share of held-out words outside the length limits the tool estimates, below which no
  setting's length distance can go;
- the n-grams the names use more or less often than the held-out words, over the halvings.

    bench/realism.sh --self-test        (once: installs scikit-learn when it is missing)
    /usr/bin/python3 bench/realism_probe.py [--build DIR] [--lists L,...] [--halvings N]
                                            [--options OPTS] [--jobs N]
"""
import argparse
import collections
import concurrent.futures
import math
import os
import random
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import realism as r  # noqa: E402
import realism_measures as m  # noqa: E402

SHARES = (0.25, 0.5, 1.0)  # of the training half, for the learning curve
HOLDERS = ((0, 0), (1, 1), (2, 3), (4, 15), (16, math.inf))  # training words holding an n-gram
SHOWN_NGRAMS = 12


def names_of(cli, options, train_path, seed):
    # the first 5,000 new names, as realism.py measures them
    return r.lines(r.run([cli, "generate", "--words", "--names", str(r.NAMES), "--max-walks",
                          str(r.MORE_NAMES * r.WALKS_A_NAME), "--seed", str(seed), *options, train_path], ok=(0, 3)))


def framed_ngrams(word, n):
    framed = f" {word} "
    return [framed[i:i + n] for i in range(len(framed) - n + 1)]


def holder_shares(words, holders, n):
    """The shares of the words' n-grams held by as many training words as each class of HOLDERS."""
    counts = [0] * len(HOLDERS)
    for word in words:
        for gram in framed_ngrams(word, n):
            held = holders.get(gram, 0)
            counts[next(i for i, (low, high) in enumerate(HOLDERS) if low <= held <= high)] += 1
    total = sum(counts)
    return [c / total for c in counts]


def probe(halving, cli, options):
    train = r.lines(Path(halving.train).read_text(encoding="utf-8"))
    heldout = r.lines(Path(halving.heldout).read_text(encoding="utf-8"))
    known = set(train) | set(heldout)
    figures = {"floor": sum(1 for w in heldout if not halving.min_length <= len(w) <= halving.max_length) / len(heldout)}
    new = [w for w in names_of(cli, options, halving.train, halving.seed) if w not in known]
    for group in m.NGRAM_GROUPS:
        figures[group] = m.discriminate(new, heldout, seed=halving.seed, group=group)[0]
    for n in (3, 4):
        holders = collections.Counter(g for w in train for g in set(framed_ngrams(w, n)))
        figures[f"names {n}"] = holder_shares(new, holders, n)
        figures[f"held-out {n}"] = holder_shares(heldout, holders, n)
    shuffled = train[:]
    random.Random(halving.seed).shuffle(shuffled)
    for share in SHARES[:-1]:
        path = f"{halving.train}.{share}"
        Path(path).write_text("".join(w + "\n" for w in shuffled[:int(len(train) * share)]), encoding="utf-8")
        fewer = [w for w in names_of(cli, options, path, halving.seed) if w not in known]
        figures[share] = m.discriminate(fewer, heldout, seed=halving.seed)[0]
    figures[SHARES[-1]] = figures["all"]
    # how much more often the names hold each n-gram than the held-out words, in standard errors
    names_df = collections.Counter(g for w in new for g in set(m.char_ngrams(w)) if g.strip())
    real_df = collections.Counter(g for w in heldout for g in set(m.char_ngrams(w)) if g.strip())
    figures["z"] = {}
    for gram in names_df.keys() | real_df.keys():
        p, q = names_df[gram] / len(new), real_df[gram] / len(heldout)
        pooled = (names_df[gram] + real_df[gram]) / (len(new) + len(heldout))
        figures["z"][gram] = ((p - q) / math.sqrt(pooled * (1 - pooled) * (1 / len(new) + 1 / len(heldout))), p, q)
    return figures


def mean(values):
    return sum(values) / len(values)


def shown_ngrams(ranked):
    return ", ".join(f"`{g.replace(' ', '_')}` {100 * p:.2f}/{100 * q:.2f} %" for g, (_, p, q) in ranked)


def report(results, lists):
    print("| list | held-out words outside the estimated lengths | " +
          " | ".join(f"classifier: {g}" for g in m.NGRAM_GROUPS) + " |")
    print("| --- |" + " ---: |" * (len(m.NGRAM_GROUPS) + 1))
    for name in lists:
        rows = results[name]
        print(f"| {name} | {100 * mean([f['floor'] for f in rows]):.1f} % | " +
              " | ".join(f"{mean([f[g] for f in rows]):.3f}" for g in m.NGRAM_GROUPS) + " |")
    print("\n| list | n-grams | held by 0 training words | 1 | 2–3 | 4–15 | 16 or more |")
    print("| --- | --- |" + " ---: |" * len(HOLDERS))
    for name in lists:
        rows = results[name]
        for n in (3, 4):
            for who in ("names", "held-out"):
                shares = [mean([f[f"{who} {n}"][i] for f in rows]) for i in range(len(HOLDERS))]
                print(f"| {name} | {n}-grams of the {who} | " + " | ".join(f"{100 * s:.1f} %" for s in shares) + " |")
    print("\n| list | classifier, the setting learning from " +
          " | ".join(f"{s:g} of the training half" for s in SHARES) + " |")
    print("| --- |" + " ---: |" * len(SHARES))
    for name in lists:
        print(f"| {name} | " + " | ".join(f"{mean([f[s] for f in results[name]]):.3f}" for s in SHARES) + " |")
    for name in lists:
        rows = results[name]
        z = collections.defaultdict(list)
        for f in rows:
            for gram, value in f["z"].items():
                z[gram].append(value)
        # a mean over the halvings, a halving without the n-gram counting as no difference
        mean_z = {g: (sum(v[0] for v in vs) / len(rows), mean([v[1] for v in vs]), mean([v[2] for v in vs]))
                  for g, vs in z.items()}
        ranked = sorted(mean_z.items(), key=lambda item: item[1][0])
        print(f"\n{name}, more often in the names (share of names / of held-out words holding it; _ marks the "
              f"word's start or end): {shown_ngrams(reversed(ranked[-SHOWN_NGRAMS:]))}")
        print(f"{name}, less often: {shown_ngrams(ranked[:SHOWN_NGRAMS])}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", default="build/bench", help="holds src/nanakamado-cli")
    parser.add_argument("--corpus", default="/tmp/corpus", help="the manual pages' corpus (bench/manpages-corpus.sh)")
    parser.add_argument("--lists", default="japanese-given,japanese-places,foreign-given,foreign-family,foreign-places")
    parser.add_argument("--halvings", type=int, default=3)
    parser.add_argument("--options", default="--auto", help="the setting's options of generate")
    parser.add_argument("--jobs", type=int, default=4)
    args = parser.parse_args()
    cli = str(Path(args.build) / "src" / "nanakamado-cli")
    if not os.access(cli, os.X_OK):
        raise SystemExit(f"realism_probe: {cli} not found; build nanakamado-cli")
    lists = args.lists.split(",")
    with tempfile.TemporaryDirectory() as work, concurrent.futures.ProcessPoolExecutor(args.jobs) as pool:
        futures = {}
        for name in lists:
            words = r.list_words(name, args, cli)
            for seed in range(1, args.halvings + 1):
                halving = r.make_halving(name, words, seed, cli, work)
                futures[(name, seed)] = pool.submit(probe, halving, cli, args.options.split())
        results = {name: [futures[(name, s)].result() for s in range(1, args.halvings + 1)] for name in lists}
    print(f"`{args.options}`, {args.halvings} halvings\n")
    report(results, lists)


if __name__ == "__main__":
    main()
