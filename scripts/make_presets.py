#!/usr/bin/env python3
"""Derives the preset word lists in data/presets from the IPA dictionary's source files.

The source is Debian's mecab-ipadic package, whose CSV files (EUC-JP) list proper nouns with
their readings in katakana. Install it (`apt-get install mecab-ipadic`) or unpack it anywhere
(`apt-get download mecab-ipadic && dpkg-deb -x mecab-ipadic_*.deb DIR`), then run

    scripts/make_presets.py [--from DIR/usr/share/mecab/dic/ipadic] [--to data/presets]

Every list is a word a line, UTF-8 with LF, sorted by code point, without repeats: the same
package gives the same files. Only entries spelled wholly in the model's katakana (ァ–ヴ, ー, ・)
are kept. The package's licence asks that its notice go with every modified copy: COPYING in the
same folder holds it, and README says where the lists come from.
"""

import argparse
import csv
import pathlib
import sys

KATAKANA = set(
    "アイウエオァィゥェォカキクケコガギグゲゴサシスセソザジズゼゾタチツテトダヂヅデドナニヌネノ"
    "ハヒフヘホバビブベボパピプペポマミムメモヤユヨャュョラリルレロワヲンヴッ・ーヮヰヱ"
)

# name, description (Japanese, as the tool shows it), CSV file, part-of-speech columns 4-7 to keep,
# and whether the list holds readings of names written in kanji (True) or names spelled in katakana.
LISTS = [
    ("japanese-given", "日本人の名（漢字で書く名の読み）", "Noun.name.csv", ("人名", "名"), True),
    ("japanese-family", "日本人の姓（漢字で書く姓の読み）", "Noun.name.csv", ("人名", "姓"), True),
    ("japanese-places", "日本の地名（漢字で書く地名の読み）", "Noun.place.csv", ("地域", None), True),
    ("foreign-given", "外国人の名（カタカナで書く名）", "Noun.name.csv", ("人名", "名"), False),
    ("foreign-family", "外国人の姓（カタカナで書く姓）", "Noun.name.csv", ("人名", "姓"), False),
    ("foreign-places", "外国の地名と国名（カタカナで書く地名）", "Noun.place.csv", ("地域", None), False),
]


def is_katakana(text):
    return text != "" and all(c in KATAKANA for c in text)


def entries(source, file_name, kind):
    """(surface, reading) of the entries whose third and fourth part-of-speech columns match."""
    with open(source / file_name, encoding="euc-jp", newline="") as f:
        for row in csv.reader(f):
            if len(row) < 13 or row[4] != "名詞" or row[5] != "固有名詞" or row[6] != kind[0]:
                continue
            if kind[1] is not None and row[7] != kind[1]:
                continue
            yield row[0], row[11]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--from", dest="source", default="/usr/share/mecab/dic/ipadic", type=pathlib.Path)
    parser.add_argument("--to", dest="target", default=pathlib.Path(__file__).resolve().parent.parent / "data" / "presets",
                        type=pathlib.Path)
    args = parser.parse_args()
    if not (args.source / "Noun.name.csv").is_file():
        sys.exit(f"make_presets: no Noun.name.csv in {args.source}: install or unpack mecab-ipadic first")

    readings = {}  # (file, kind) -> readings of the entries written in kanji
    lists = {}
    for name, _, file_name, kind, of_kanji in LISTS:
        key = (file_name, kind)
        if key not in readings:
            readings[key] = {r for s, r in entries(args.source, file_name, kind) if not is_katakana(s) and is_katakana(r)}
        if of_kanji:
            lists[name] = readings[key]
        else:
            # A katakana spelling that is also the reading of a kanji name is a Japanese name
            # written in katakana (キヨコ, ハル), not a foreign one.
            lists[name] = {s for s, _ in entries(args.source, file_name, kind) if is_katakana(s)} - readings[key]

    args.target.mkdir(parents=True, exist_ok=True)
    with open(args.target / "index.tsv", "w", encoding="utf-8", newline="\n") as index:
        for name, description, _, _, _ in LISTS:
            words = sorted(lists[name])
            with open(args.target / f"{name}.txt", "w", encoding="utf-8", newline="\n") as out:
                out.writelines(word + "\n" for word in words)
            index.write(f"{name}\t{description}\n")
            print(f"{name}: {len(words)} words")


if __name__ == "__main__":
    main()
