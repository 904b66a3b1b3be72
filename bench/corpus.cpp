/*
 * Builds synthetic Japanese text and katakana word lists by drawing from fixed tables with a
 * seeded generator. Words come first: a vocabulary is filled, then lines are put together from
 * random segments until the running count of Shift-JIS bytes reaches the target, and the UTF-16
 * result is encoded at the end. One CorpusRandom is passed by reference through each step, so the
 * output depends on the exact order and number of draws. Reordering a table, changing a percentage
 * or adding a draw changes the text that follows, and earlier measurements no longer compare.
 */
#include "corpus.h"

#include <array>
#include <string_view>

#include "text/codepage.h"

namespace nanakamado::bench {
namespace {

// Common kanji, all in JIS level 1 and so in Shift-JIS.
constexpr std::u16string_view kKanji =
    u"日本人年大中出時会上生自国行見十事分入方同話後前地今来間明気手長学私本子高何家新意作田言心者物通思開力"
    u"実問的金発場動外当市合内理関定期代業員取部道現主題度化全数回社書公体民連立用性法最経選成文特品等米政相"
    u"対表向記制要加決以認利変県務保議持院原重強解英産界感次設活点教報直結治受調勢平示在初戦世画統番口正先機"
    u"組件提約論指真放運府係官各資想引求果団局続駅朝夜昼春夏秋冬雨雪風花山川海空森村町島橋道路車電話店茶飯"
    u"肉魚野菜酒水火木土石色赤青白黒音楽歌声顔目耳足首頭体病薬医者旅館宿港船窓席駅員客料理台所鍋皿味塩砂糖";

// Function words and endings that glue the kanji together.
constexpr std::array<std::u16string_view, 40> kHiraganaPieces = {
    u"の",     u"に",     u"は",     u"を",     u"た",     u"が",     u"で",     u"て",     u"と",     u"し",
    u"も",     u"な",     u"か",     u"へ",     u"から",   u"まで",   u"より",   u"ました", u"です",   u"ません",
    u"ような", u"という", u"こと",   u"もの",   u"ところ", u"そして", u"しかし", u"また",   u"だった", u"ている",
    u"られる", u"でした", u"ながら", u"けれど", u"ばかり", u"だけ",   u"ほど",   u"らしい", u"たち",   u"ずつ"};

constexpr std::u16string_view kHiragana =
    u"あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわをん"
    u"がぎぐげござじずぜぞだでどばびぶべぼぱぴぷぺぽゃゅょっ";

// Plain morae, small-kana syllables (the model counts many of them as one symbol) and ヴ forms.
constexpr std::array<std::u16string_view, 68> kMorae = {
    u"ア", u"イ", u"ウ", u"エ", u"オ", u"カ", u"キ", u"ク", u"ケ", u"コ", u"ガ", u"ギ", u"グ", u"ゲ",
    u"ゴ", u"サ", u"シ", u"ス", u"セ", u"ソ", u"ザ", u"ジ", u"ズ", u"ゼ", u"ゾ", u"タ", u"チ", u"ツ",
    u"テ", u"ト", u"ダ", u"デ", u"ド", u"ナ", u"ニ", u"ヌ", u"ネ", u"ノ", u"ハ", u"ヒ", u"フ", u"ヘ",
    u"ホ", u"バ", u"ビ", u"ブ", u"ベ", u"ボ", u"パ", u"ピ", u"プ", u"ペ", u"ポ", u"マ", u"ミ", u"ム",
    u"メ", u"モ", u"ヤ", u"ユ", u"ヨ", u"ラ", u"リ", u"ル", u"レ", u"ロ", u"ワ", u"ヲ"};

constexpr std::array<std::u16string_view, 44> kSyllables = {
    u"キャ", u"キュ", u"キョ", u"ギャ", u"ギュ", u"シャ", u"シュ", u"ショ", u"ジャ", u"ジュ", u"ジョ",
    u"チャ", u"チュ", u"チョ", u"ニュ", u"ヒュ", u"ビュ", u"ピュ", u"ミュ", u"リュ", u"リョ", u"ファ",
    u"フィ", u"フェ", u"フォ", u"ティ", u"ディ", u"デュ", u"トゥ", u"ドゥ", u"ウィ", u"ウェ", u"ウォ",
    u"ヴァ", u"ヴィ", u"ヴ",   u"ヴェ", u"ヴォ", u"シェ", u"ジェ", u"チェ", u"ツァ", u"クァ", u"グィ"};

// Half-width katakana as old files hold it; ﾞ and ﾟ follow the kana they mark.
constexpr std::u16string_view kHalfKana = u"ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓﾔﾕﾖﾗﾘﾙﾚﾛﾜﾝ";
constexpr std::u16string_view kHalfVoiceable = u"ｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾊﾋﾌﾍﾎ";
// These five also stand in kHalfVoiceable, since they take either mark.
constexpr std::u16string_view kHalfSemiVoiceable = u"ﾊﾋﾌﾍﾎ";

constexpr std::array<std::u16string_view, 24> kAsciiWords = {
    u"USB", u"Wi-Fi", u"PC", u"OK",  u"ID",   u"version", u"Linux", u"data", u"file",  u"CD",    u"DVD",   u"km",
    u"kg",  u"GPS",   u"OS", u"app", u"test", u"mail",    u"Web",   u"NHK",  u"Tokyo", u"Osaka", u"Hello", u"Windows"};

// Must stay in order from 0 to 9, as AppendNumber indexes it by digit value.
constexpr std::u16string_view kFullWidthDigits = u"０１２３４５６７８９";

// Shift-JIS bytes of one UTF-16 unit of this text: ASCII and half-width kana take one.
std::size_t Cp932Size(char16_t c) {
    // Full-width digits (from U+FF10) lie below the half-width range and so count as two.
    return (c < 0x80 || (c >= 0xFF61 && c <= 0xFF9F)) ? 1 : 2;
}

// Appends piece and adds its encoded size to bytes. Text appended to the corpus in any other way
// would be missing from the count that ends the loop in MakeCorpusText.
void AppendCounted(std::u16string& out, std::size_t& bytes, std::u16string_view piece) {
    out += piece;
    for (char16_t c : piece) bytes += Cp932Size(c);
}

// A 1 to 5 mora katakana word, mostly 3 or 4.
std::u16string MakePlainWord(CorpusRandom& random) {
    // Each entry has one chance in ten: 2 morae 20%, 3 and 4 morae 30% each, 5 and 6 morae 10%
    // each. Marks added below come on top of this.
    static constexpr std::array<int, 10> kLengths = {2, 2, 3, 3, 3, 4, 4, 4, 5, 6};
    const int morae = kLengths[random.Below(kLengths.size())];
    std::u16string word;
    for (int i = 0; i < morae; ++i) {
        // Goes between morae only, so a word never begins with ッ.
        if (i > 0 && random.Percent(7)) word += u'ッ';
        if (random.Percent(18)) {
            word += kSyllables[random.Below(kSyllables.size())];
        } else {
            // ヲ is rare in loanwords: keep it to the last place of the mora table and draw it seldom.
            word += kMorae[random.Below(random.Percent(99) ? kMorae.size() - 1 : kMorae.size())];
        }
        // At most one of ー and ン follows a mora. ン is tried only when ー was not drawn, so after
        // the first mora its real chance is 9% of 86%, about 7.7%.
        if (random.Percent(14)) {
            word += u'ー';
        } else if (i > 0 && random.Percent(9)) {
            word += u'ン';
        }
    }
    return word;
}

std::u16string MakeHalfWidthWord(CorpusRandom& random) {
    // 2 to 5 kana, not counting the marks added after them.
    const std::size_t morae = 2 + random.Below(4);
    std::u16string word;
    for (std::size_t i = 0; i < morae; ++i) {
        const char16_t kana = kHalfKana[random.Below(kHalfKana.size())];
        word += kana;
        // Tested before the wider set, which contains these kana too; the other way round ﾟ would
        // be left with what ﾞ did not take. For ﾊ this gives ﾟ in 25% of cases and ﾞ in 30% of the
        // remaining 75%, or 22.5%.
        if (kHalfSemiVoiceable.find(kana) != std::u16string_view::npos && random.Percent(25)) {
            word += u'ﾟ';
        } else if (kHalfVoiceable.find(kana) != std::u16string_view::npos && random.Percent(30)) {
            word += u'ﾞ';
        }
        if (random.Percent(12)) word += u'ｰ';
    }
    return word;
}

// Words repeat in real text: a vocabulary drawn with a steep preference for its first entries.
class Vocabulary {
public:
    // Takes its words from the caller's generator, so building it moves the state on before any
    // line is drawn. Duplicate words are kept.
    explicit Vocabulary(CorpusRandom& random) {
        words_.reserve(kSize);
        for (std::size_t i = 0; i < kSize; ++i) words_.push_back(MakeKatakanaWord(random));
    }
    // The view points into words_, which does not change after construction, and is valid while
    // the Vocabulary lives.
    std::u16string_view Draw(CorpusRandom& random) const {
        // The top 53 bits scaled by 2^-53 give a double from 0 up to but not including 1, so the
        // index stays below kSize. Cubing favours low indexes: u = 0.5 gives 0.125 × 6000 = 750,
        // so half of all draws fall in the first 750 words.
        const double u = static_cast<double>(random.Next() >> 11) * (1.0 / 9007199254740992.0);
        return words_[static_cast<std::size_t>(u * u * u * static_cast<double>(kSize))];
    }

private:
    static constexpr std::size_t kSize = 6000;
    std::vector<std::u16string> words_;
};

void AppendNumber(std::u16string& out, std::size_t& bytes, CorpusRandom& random) {
    // Half the numbers are 0 to 99, the rest 0 to 99999.
    const std::size_t value = random.Below(random.Percent(50) ? 100 : 100000);
    const std::string digits = std::to_string(value);
    std::u16string piece;
    // Drawn once for the whole number, so its digits are all full-width or all ASCII.
    const bool wide = random.Percent(40);
    for (char d : digits)
        piece += wide ? kFullWidthDigits[static_cast<std::size_t>(d - '0')] : static_cast<char16_t>(d);
    AppendCounted(out, bytes, piece);
}

// One piece of a sentence.
void AppendSegment(std::u16string& out, std::size_t& bytes, CorpusRandom& random, const Vocabulary& vocabulary) {
    // The limits are cumulative, in thousandths: a branch's share is its limit less the one
    // before. Katakana words, for example, get 790 − 700 = 90, or 9%. Moving one limit also
    // changes the share of the next branch.
    const std::size_t kind = random.Below(1000);
    if (kind < 330) {
        const std::size_t n = 1 + random.Below(3);
        for (std::size_t i = 0; i < n; ++i) AppendCounted(out, bytes, kKanji.substr(random.Below(kKanji.size()), 1));
    } else if (kind < 620) {
        AppendCounted(out, bytes, kHiraganaPieces[random.Below(kHiraganaPieces.size())]);
    } else if (kind < 700) {
        const std::size_t n = 1 + random.Below(4);
        for (std::size_t i = 0; i < n; ++i) {
            AppendCounted(out, bytes, kHiragana.substr(random.Below(kHiragana.size()), 1));
        }
    } else if (kind < 790) {
        AppendCounted(out, bytes, vocabulary.Draw(random));
    } else if (kind < 805) {
        AppendCounted(out, bytes, u"「");
        AppendCounted(out, bytes, vocabulary.Draw(random));
        AppendCounted(out, bytes, u"」");
    } else if (kind < 880) {
        AppendCounted(out, bytes, random.Percent(70) ? u"、" : u"。");
    } else if (kind < 925) {
        if (random.Percent(60)) AppendCounted(out, bytes, u" ");
        AppendCounted(out, bytes, kAsciiWords[random.Below(kAsciiWords.size())]);
        if (random.Percent(60)) AppendCounted(out, bytes, u" ");
    } else if (kind < 960) {
        AppendNumber(out, bytes, random);
        AppendCounted(out, bytes, random.Percent(50) ? u"年" : (random.Percent(50) ? u"円" : u"%"));
    } else if (kind < 975) {
        AppendCounted(out, bytes, MakeHalfWidthWord(random));
    } else {
        // Each bracket is drawn on its own, so pairs need not match.
        AppendCounted(out, bytes, random.Percent(50) ? u"（" : u"）");
    }
}

void AppendLine(std::u16string& out, std::size_t& bytes, CorpusRandom& random, const Vocabulary& vocabulary) {
    // In percent: 6 blank, 3 a single word, 11 short (3 to 14 characters), 70 medium (20 to 99)
    // and 10 long (200 to 1199).
    const std::size_t kind = random.Below(100);
    std::size_t length = 0;  // characters to aim for
    if (kind < 6) {
        return;  // a blank line
    } else if (kind < 9) {
        // A line that is one katakana word, as in a list or a heading.
        if (random.Percent(20)) AppendCounted(out, bytes, u"　");
        AppendCounted(out, bytes, vocabulary.Draw(random));
        return;
    } else if (kind < 20) {
        length = 3 + random.Below(12);
    } else if (kind < 90) {
        length = 20 + random.Below(80);
    } else {
        length = 200 + random.Below(1000);
    }
    if (random.Percent(15)) AppendCounted(out, bytes, u"　");
    // Measured after the indent, which does not count towards length. The last segment is added
    // whole, so a line can run past its aim.
    const std::size_t start = out.size();
    while (out.size() - start < length) AppendSegment(out, bytes, random, vocabulary);
    if (length >= 20) AppendCounted(out, bytes, u"。");
}

}  // namespace

std::uint64_t CorpusRandom::Next() {
    // The additions and multiplications wrap modulo 2^64 as unsigned arithmetic. The odd step
    // takes the state through all 2^64 values before it repeats, whatever the seed, 0 included.
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

std::u16string MakeKatakanaWord(CorpusRandom& random) {
    // 88% are plain words. Of the other 12%, 15% have three parts, about 1.8% of all words.
    if (!random.Percent(12)) return MakePlainWord(random);
    // A name: given name and family name, now and then with a middle part.
    std::u16string name = MakePlainWord(random);
    const int parts = random.Percent(15) ? 3 : 2;
    for (int i = 1; i < parts; ++i) {
        name += u'・';
        name += MakePlainWord(random);
    }
    return name;
}

std::u16string MakeCorpusText(std::size_t targetBytes, std::uint64_t seed) {
    CorpusRandom random(seed);
    // Must come before the loop: its draws decide where in the random sequence the lines start.
    const Vocabulary vocabulary(random);
    std::u16string text;
    // Only a capacity guess in UTF-16 units: pure two-byte text needs half of targetBytes, and
    // one-byte characters raise that.
    text.reserve(targetBytes * 2 / 3);
    std::size_t bytes = 0;
    // Checked between lines, so the text ends on a complete CR LF and exceeds the target by less
    // than one line. A target of 0 gives empty text.
    while (bytes < targetBytes) {
        AppendLine(text, bytes, random, vocabulary);
        AppendCounted(text, bytes, u"\r\n");
    }
    return text;
}

std::string MakeCorpusCp932(std::size_t targetBytes, std::uint64_t seed) {
    return EncodeCp932(MakeCorpusText(targetBytes, seed));
}

std::vector<std::u16string> MakeKatakanaWordLines(std::size_t count, std::uint64_t seed) {
    // Gives the list a different random sequence from the corpus made with the same seed;
    // otherwise its first draws would be those that fill the vocabulary.
    CorpusRandom random(seed ^ 0x776F72646C697374ULL);
    std::vector<std::u16string> lines;
    lines.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        // About one line in twenty repeats an earlier one, as words met twice in a text do.
        if (!lines.empty() && random.Percent(5)) {
            lines.push_back(lines[random.Below(lines.size())]);
        } else {
            lines.push_back(MakeKatakanaWord(random));
        }
    }
    return lines;
}

}  // namespace nanakamado::bench
