"""The realism benchmark's measures, on cases worked out by hand.

    python3 bench/realism_measures_test.py      (CTest: Bench.RealismMeasures)

The discriminator's cases need scikit-learn (Debian's python3-sklearn, which bench/realism.sh
installs) and are skipped without it.
"""
import importlib.util
import math
import os
import random
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import realism_measures as m  # noqa: E402


class OddSpellingTest(unittest.TestCase):
    def test_the_spellings_no_katakana_word_has(self):
        cases = [
            # (word, the faults as positions and reasons)
            ("カタカナ", []),
            ("キャット", []),  # ッ before a consonant
            ("スーパー", []),
            ("コンピューター", []),
            ("ローマ・カトリック", []),
            ("ーリー", [(0, "ー first")]),
            ("ックン", [(0, "ッ first")]),
            ("ンター", [(0, "ン first")]),
            ("ャマ", [(0, "ャ first")]),
            ("ァイ", [(0, "ァ first")]),
            ("ヮタ", [(0, "ヮ first")]),
            ("カッア", [(1, "ッ before ア")]),
            ("カッォ", [(1, "ッ before ォ")]),
            ("カッン", [(1, "ッ before ン")]),
            ("カッー", [(1, "ッ before ー"), (2, "ー after ッ")]),
            ("カッ", [(1, "ッ before the end")]),
            ("カンー", [(2, "ー after ン")]),
            ("カーー", [(2, "ー after ー")]),
            # each part after ・ is a word of its own
            ("ニュー・ーク", [(4, "ー first")]),
            ("カッ・タ", [(1, "ッ before the end")]),
            ("・カタ", [(0, "empty part")]),
            ("カタ・", [(3, "empty part")]),
            ("カ・・タ", [(2, "empty part")]),
        ]
        for word, faults in cases:
            with self.subTest(word=word):
                self.assertEqual(m.odd_spellings(word), faults)

    def test_the_share_counts_words_not_faults(self):
        self.assertEqual(m.odd_share(["カッー", "カタ", "ンー", "アイ"]), 0.5)


class HalvesTest(unittest.TestCase):
    def test_no_held_out_word_is_a_training_word(self):
        words = ["ア", "イ", "ウ", "エ", "オ", "カ", "キ"] * 3 + ["ク", ""]
        for seed in range(1, 6):
            train, heldout = m.halves(words, seed)
            self.assertFalse(set(train) & set(heldout))
            self.assertEqual(sorted(train + heldout), ["ア", "イ", "ウ", "エ", "オ", "カ", "キ", "ク"])
            self.assertEqual((len(train), len(heldout)), (4, 4))

    def test_a_seed_deals_alike_and_seeds_deal_differently(self):
        words = [chr(0x30A2 + i) for i in range(40)]
        self.assertEqual(m.halves(words, 3), m.halves(list(reversed(words)), 3))
        self.assertNotEqual(m.halves(words, 3)[0], m.halves(words, 4)[0])


class DistributionTest(unittest.TestCase):
    def test_length_distance(self):
        cases = [
            (["アイ", "アイウ"], ["カキ", "カキク"], 0.0),
            (["アイ"], ["カキク"], 1.0),
            # names: lengths 2, 2, 3, 4; real: 2, 3, 3, 3 → |1/2 - 1/4| + |1/4 - 3/4| + |1/4 - 0|, halved
            (["アイ", "アイ", "アイウ", "アイウエ"], ["カキ", "カキク", "サシス", "タチツ"], 0.5),
        ]
        for names, real, distance in cases:
            with self.subTest(names=names):
                self.assertAlmostEqual(m.length_distance(names, real), distance)
                self.assertAlmostEqual(m.length_distance(real, names), distance)

    def test_mean_length(self):
        self.assertEqual(m.mean_length(["ア", "アイウ", "キャット"]), 8 / 3)

    def test_opening_entropy(self):
        cases = [
            (["アイ", "アイウ", "アイエ", "アイオ"], 0.0),
            (["アイ", "カキ"], 1.0),
            (["アイウ", "アイエ", "カキ", "サ"], 1.5),  # アイ 1/2, カキ 1/4, サ 1/4
        ]
        for words, bits in cases:
            with self.subTest(words=words):
                self.assertAlmostEqual(m.opening_entropy(words), bits)

    def test_first_syllables(self):
        cases = [("キャット", "キャ"), ("キット", "キ"), ("ファイル", "ファ"), ("クヮ", "クヮ"),
                 ("カッ", "カ"), ("ア", "ア")]
        for word, syllable in cases:
            with self.subTest(word=word):
                self.assertEqual(m.first_syllable(word), syllable)
        self.assertEqual(m.distinct_first_syllables(["キャット", "キット", "キャベツ", "カ"]), 3)


class FoundWordsTest(unittest.TestCase):
    def test_rediscovery_is_a_share_of_the_names(self):
        self.assertEqual(m.rediscovery(["アイ", "カキ", "サシ", "タチ"], ["カキ", "タチ", "ナニ"]), 0.5)
        self.assertIsNone(m.rediscovery([], ["カキ"]))

    def test_coverage_is_a_share_of_the_held_out_words(self):
        # five held-out words, two of them among the names, one of those twice
        heldout = ["ア", "イ", "ウ", "エ", "オ"]
        self.assertEqual(m.coverage(["ア", "ア", "イ", "カ"], heldout), 0.4)


class LogProbTest(unittest.TestCase):
    def test_a_word_the_model_cannot_make_counts_at_the_floor(self):
        # one character and the end, each at 1/87, times the floor's share
        self.assertAlmostEqual(m.floored_log_chance(-math.inf, 1), math.log(1e-3) + 2 * math.log(1 / 87))
        # a likely word keeps its chance, less the floor's share
        self.assertAlmostEqual(m.floored_log_chance(math.log(0.5), 3),
                               math.log(0.999 * 0.5 + 1e-3 * 87 ** -4), places=12)

    def test_per_character_over_every_word(self):
        # アイ at chance 1/2 and ウ impossible: (log(0.999/2 + 1e-3/87^3) + log(1e-3/87^2)) / (3 + 2)
        perchar, impossible = m.log_prob_per_character(["アイ", "ウ"], [math.log(0.5), -math.inf])
        expected = (math.log(0.999 * 0.5 + 1e-3 / 87 ** 3) + math.log(1e-3 / 87 ** 2)) / 5
        self.assertAlmostEqual(perchar, expected)
        self.assertEqual(impossible, 0.5)

    def test_a_model_that_cannot_make_a_word_scores_below_one_that_can(self):
        words = ["アイ", "ウエオ"]
        sharp = m.log_prob_per_character(words, [math.log(0.4), -math.inf])[0]
        smooth = m.log_prob_per_character(words, [math.log(0.2), math.log(1e-4)])[0]
        self.assertLess(sharp, smooth)


class SpreadTest(unittest.TestCase):
    def test_mean_and_sample_spread(self):
        self.assertEqual(m.mean_and_spread([1.0, 2.0, None, 3.0]), (2.0, 1.0))
        self.assertEqual(m.mean_and_spread([4.0]), (4.0, 0.0))
        self.assertEqual(m.mean_and_spread([None]), (None, None))


class NgramGroupTest(unittest.TestCase):
    def test_each_group_of_a_words_ngrams(self):
        cases = [
            # (word, group, its n-grams)
            ("アイ", "all", [" ", "ア", "イ", " ", " ア", "アイ", "イ ", " アイ", "アイ "]),
            ("アイ", "length", ["length 2"]),
            ("アイ", "unigrams", ["ア", "イ"]),
            ("アイ", "start", [" ア", " アイ"]),
            ("アイ", "end", ["イ ", "アイ "]),
            ("アイ", "inside", ["アイ"]),
            ("カタナ", "inside", ["カタ", "タナ", "カタナ"]),
            ("カタナ", "start", [" カ", " カタ"]),
            # a word of one character: its 3-gram is at both ends, nothing is inside
            ("ア", "start", [" ア", " ア "]),
            ("ア", "end", ["ア ", " ア "]),
            ("ア", "inside", []),
        ]
        for word, group, grams in cases:
            with self.subTest(word=word, group=group):
                self.assertEqual(m.char_ngrams(word, group), grams)

    @unittest.skipUnless(importlib.util.find_spec("sklearn"), "needs scikit-learn (python3-sklearn)")
    def test_all_of_them_are_what_the_discriminator_counts(self):
        from sklearn.feature_extraction.text import CountVectorizer
        counted = CountVectorizer(analyzer="char_wb", ngram_range=(1, 3), lowercase=False).build_analyzer()
        for word in ("ア", "アイ", "キャット", "ローマ・カトリック"):
            with self.subTest(word=word):
                self.assertEqual(sorted(m.char_ngrams(word)), sorted(counted(word)))


@unittest.skipUnless(importlib.util.find_spec("sklearn"), "needs scikit-learn (python3-sklearn)")
class DiscriminatorTest(unittest.TestCase):
    @staticmethod
    def words(rng, letters, count):
        return ["".join(rng.choice(letters) for _ in range(rng.randint(2, 6))) for _ in range(count)]

    def test_names_from_the_real_words_own_source_cannot_be_told_apart(self):
        rng = random.Random(5)
        pool = list(dict.fromkeys(self.words(rng, "アイウカキクサシス", 1200)))
        accuracy, auc = m.discriminate(pool[:500], pool[500:1000], seed=1)
        self.assertLess(abs(accuracy - 0.5), 0.06)
        self.assertLess(abs(auc - 0.5), 0.06)

    def test_names_of_other_letters_are_told_apart(self):
        rng = random.Random(6)
        accuracy, auc = m.discriminate(self.words(rng, "アイウカキ", 300), self.words(rng, "クサシスセ", 300), seed=1)
        self.assertGreater(accuracy, 0.95)
        self.assertGreater(auc, 0.95)

    def test_equal_numbers_of_each(self):
        # 50 names against 400 real words: were all 400 taken, "real" alone would be right 8 in 9
        rng = random.Random(7)
        pool = list(dict.fromkeys(self.words(rng, "アイウカキクサシス", 600)))
        accuracy, _ = m.discriminate(pool[:50], pool[50:450], seed=2)
        self.assertLess(accuracy, 0.7)

    def test_a_group_sees_only_its_ngrams(self):
        # the names open with ア or イ and the real words with カ or キ, alike after that: the
        # openings tell them apart, their insides and ends cannot
        rng = random.Random(8)
        def words(openings, count):
            return [rng.choice(openings) + "".join(rng.choice("クサシスセ") for _ in range(rng.randint(2, 5)))
                    for _ in range(count)]
        names, real = words("アイ", 400), words("カキ", 400)
        self.assertGreater(m.discriminate(names, real, seed=3, group="start")[0], 0.95)
        self.assertLess(abs(m.discriminate(names, real, seed=3, group="end")[0] - 0.5), 0.08)
        self.assertLess(abs(m.discriminate(names, real, seed=3, group="length")[0] - 0.5), 0.08)


if __name__ == "__main__":
    unittest.main()
