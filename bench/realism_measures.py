"""The measures of the realism benchmark (bench/realism.py), each on plain lists of words.

Only the discriminator needs more than Python's standard library (scikit-learn, Debian's
python3-sklearn); it imports it when called, so the rest is tested anywhere
(bench/realism_measures_test.py).
"""
import collections
import math
import random
import statistics

# Kana that never open a katakana word (nor a part of one after ・): the small kana, ッ among
# them, and ー and ン.
NEVER_FIRST = frozenset("ァィゥェォャュョヮヵヶッーン")
# What never follows ッ: a vowel, ン, ー (and the end of the word or of its part).
NEVER_AFTER_SOKUON = frozenset("アイウエオァィゥェォンー")
# What ー never follows.
NEVER_BEFORE_LONG_MARK = frozenset("ッンー")
# The small kana that make one syllable with the kana before them (キャ, ファ, クヮ).
SYLLABLE_ENDS = frozenset("ァィゥェォャュョヮ")

# The floor of the held-out log-probability: every model's chance of a word is mixed with this
# share of a chance that knows nothing, each of the 86 word characters (ァ … ヴ, ・, ー) or the
# end drawn evenly at every step; so a word a model cannot make counts, at about
# log(FLOOR_SHARE) + (n + 1) log(1/87) for n characters, instead of being left out.
FLOOR_SHARE = 1e-3
FLOOR_ALPHABET = 86


def odd_spellings(word):
    """The spellings of word that no katakana word has, as (position, reason) pairs.

    Each part of a word between ・ is judged as a word; an empty part (・ first, last or twice
    in a row) is odd too.
    """
    faults = []
    start = 0
    for part in word.split("・"):
        if not part:
            faults.append((start, "empty part"))
        for i, c in enumerate(part):
            if i == 0 and c in NEVER_FIRST:
                faults.append((start + i, c + " first"))
            if c == "ッ" and (i + 1 == len(part) or part[i + 1] in NEVER_AFTER_SOKUON):
                faults.append((start + i, "ッ before " + (part[i + 1] if i + 1 < len(part) else "the end")))
            if c == "ー" and i > 0 and part[i - 1] in NEVER_BEFORE_LONG_MARK:
                faults.append((start + i, "ー after " + part[i - 1]))
        start += len(part) + 1
    return faults


def odd_share(words):
    """The share of words with a spelling no katakana word has."""
    return sum(1 for w in words if odd_spellings(w)) / len(words) if words else None


def halves(words, seed):
    """The list's distinct words dealt at random into a training half and a held-out half.

    Duplicates are dropped first, so no held-out word is a training word.
    """
    distinct = sorted(set(w for w in words if w))
    random.Random(seed).shuffle(distinct)
    half = len(distinct) // 2
    return distinct[:half], distinct[half:]


def length_histogram(words):
    counts = collections.Counter(len(w) for w in words)
    return {length: n / len(words) for length, n in counts.items()}


def length_distance(names, real):
    """Total variation distance between the histograms of the names' and the real words' lengths."""
    p, q = length_histogram(names), length_histogram(real)
    return sum(abs(p.get(k, 0) - q.get(k, 0)) for k in p.keys() | q.keys()) / 2


def mean_length(words):
    return sum(len(w) for w in words) / len(words)


def entropy_bits(items):
    counts = collections.Counter(items)
    total = sum(counts.values())
    return -sum(n / total * math.log2(n / total) for n in counts.values())


def opening_entropy(words):
    """Entropy in bits of the words' first two characters (the whole word when shorter)."""
    return entropy_bits(w[:2] for w in words)


def first_syllable(word):
    """The first kana of word, with the small kana after it that make one syllable with it."""
    return word[:2] if len(word) > 1 and word[1] in SYLLABLE_ENDS else word[:1]


def distinct_first_syllables(words):
    return len(set(first_syllable(w) for w in words))


def rediscovery(names, heldout):
    """The share of the names that are held-out words."""
    held = set(heldout)
    return sum(1 for n in names if n in held) / len(names) if names else None


def coverage(names, heldout):
    """The share of the distinct held-out words that are among the names."""
    held = set(heldout)
    return len(held & set(names)) / len(held)


def floored_log_chance(log_chance, length):
    """A word's natural-log chance under a model, mixed with FLOOR_SHARE of the floor's chance."""
    floor = math.log(FLOOR_SHARE) - (length + 1) * math.log(FLOOR_ALPHABET + 1)
    if log_chance == -math.inf:
        return floor
    kept = math.log1p(-FLOOR_SHARE) + log_chance
    high, low = max(kept, floor), min(kept, floor)
    return high + math.log1p(math.exp(low - high))


def log_prob_per_character(words, log_chances):
    """The held-out words' floored natural-log chances over their characters, each word's end
    counted as one; and the share of the words the model cannot make at all."""
    total = sum(floored_log_chance(lc, len(w)) for w, lc in zip(words, log_chances, strict=True))
    characters = sum(len(w) + 1 for w in words)
    impossible = sum(1 for lc in log_chances if lc == -math.inf)
    return total / characters, impossible / len(words)


# The groups of n-grams the discriminator can be held to (char_ngrams), to see which it tells by.
NGRAM_GROUPS = ("all", "length", "unigrams", "start", "end", "inside")


def char_ngrams(word, group="all"):
    """The character 1–3-grams the discriminator counts in word (scikit-learn's "char_wb": the word
    framed by a space at each end), or one group of them: "length" (the word's length alone),
    "unigrams" (its characters), "start" and "end" (the 2- and 3-grams at its first or last
    character, framing space and all), "inside" (the 2- and 3-grams within it)."""
    if group == "length":
        return [f"length {len(word)}"]
    framed = f" {word} "
    grams = [framed[i:i + n] for n in (1, 2, 3) for i in range(len(framed) - n + 1)]
    keep = {
        "all": lambda g: True,
        "unigrams": lambda g: len(g) == 1 and g != " ",
        "start": lambda g: len(g) > 1 and g[0] == " ",
        "end": lambda g: len(g) > 1 and g[-1] == " ",
        "inside": lambda g: len(g) > 1 and " " not in g,
    }[group]
    return [g for g in grams if keep(g)]


def discriminate(names, real, seed, folds=5, group="all"):
    """How well a classifier tells the names from the real words: equal numbers of each, character
    1–3-gram counts (with the word's ends marked) and logistic regression, cross-validated in
    `folds` folds; the accuracy and the area under the ROC curve of the held-out predictions.
    0.5 is a classifier that cannot tell them apart. group holds it to one group of the n-grams
    (char_ngrams)."""
    from sklearn.feature_extraction.text import CountVectorizer
    from sklearn.linear_model import LogisticRegression
    from sklearn.metrics import roc_auc_score
    from sklearn.model_selection import StratifiedKFold, cross_val_predict
    from sklearn.pipeline import make_pipeline

    n = min(len(names), len(real))
    picker = random.Random(seed)
    sample = picker.sample(list(names), n) + picker.sample(list(real), n)
    labels = [1] * n + [0] * n
    if group == "all":
        vectorizer = CountVectorizer(analyzer="char_wb", ngram_range=(1, 3), lowercase=False)
    else:
        vectorizer = CountVectorizer(analyzer=lambda word: char_ngrams(word, group), lowercase=False)
    classifier = make_pipeline(vectorizer, LogisticRegression(max_iter=2000))
    chance = cross_val_predict(classifier, sample, labels, method="predict_proba",
                               cv=StratifiedKFold(folds, shuffle=True, random_state=seed))[:, 1]
    accuracy = sum(1 for p, y in zip(chance, labels) if (p > 0.5) == (y == 1)) / len(labels)
    return accuracy, roc_auc_score(labels, chance)


def mean_and_spread(values):
    """The mean and the sample standard deviation of the values that are not None."""
    values = [v for v in values if v is not None]
    if not values:
        return None, None
    return statistics.fmean(values), statistics.stdev(values) if len(values) > 1 else 0.0
