// Figures for the core: extraction throughput on Shift-JIS text, analysis, generation and
// sorting. Not timed tests: bench/README.md records what they measure on a given machine.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "corpus.h"
#include "documents/atomic_file.h"
#include "documents/text_reader.h"
#include "extract/katakana_extractor.h"
#include "model/context_model.h"
#include "model/folded_line_set.h"
#include "model/name_generator.h"
#include "model/name_model.h"
#include "model/random_source.h"
#include "text/codepage.h"
#include "text/collation.h"

namespace nanakamado::bench {
namespace {

constexpr std::size_t kWordCount = 100'000;
constexpr std::uint64_t kWalks = 10'000;
constexpr std::uint64_t kWalkSeed = 20240601;

// Built once, on first use, outside every timed loop.
const std::string& CorpusBytes() {
    static const std::string bytes = MakeCorpusCp932();
    return bytes;
}

const std::vector<std::u16string>& CorpusLines() {
    static const std::vector<std::u16string> lines = DecodeTextLines(CorpusBytes()).lines;
    return lines;
}

const std::vector<std::u16string>& WordLines() {
    static const std::vector<std::u16string> words = MakeKatakanaWordLines(kWordCount);
    return words;
}

std::shared_ptr<const NameModel> WordModel() {
    static const std::shared_ptr<const NameModel> model = [] {
        auto built = std::make_shared<NameModel>();
        BuildNameModel(WordLines(), LengthLimits{}, *built);
        return built;
    }();
    return model;
}

// The corpus as a file in the temporary folder, removed at exit.
class CorpusFile {
public:
    CorpusFile() : path_(std::filesystem::temp_directory_path() / "nanakamado-bench-corpus.txt") {
        WriteFileAtomically(path_, CorpusBytes());
    }
    ~CorpusFile() {
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

std::vector<std::u16string> ScanLines(const std::vector<std::u16string>& lines) {
    KatakanaExtractor extractor;
    std::vector<std::u16string> words;
    for (const auto& line : lines) extractor.AddLine(line, words);
    extractor.Finish(words);
    return words;
}

void SetCorpusBytes(benchmark::State& state) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(CorpusBytes().size()));
}

// Detect, decode, split and scan: what extraction of a file costs once its bytes are in memory.
void BM_ExtractEndToEnd(benchmark::State& state) {
    const std::string& bytes = CorpusBytes();
    std::size_t found = 0;
    for (auto _ : state) {
        const TextLines text = DecodeTextLines(bytes);
        const std::vector<std::u16string> words = ScanLines(text.lines);
        found = words.size();
        benchmark::DoNotOptimize(words.data());
    }
    SetCorpusBytes(state);
    state.counters["words"] = static_cast<double>(found);
}
BENCHMARK(BM_ExtractEndToEnd)->Unit(benchmark::kMillisecond);

// The same, reading the file first (as the command-line tool does).
void BM_ExtractFromFile(benchmark::State& state) {
    const CorpusFile file;
    for (auto _ : state) {
        const TextLines text = ReadTextFile(file.Path());
        const std::vector<std::u16string> words = ScanLines(text.lines);
        benchmark::DoNotOptimize(words.data());
    }
    SetCorpusBytes(state);
}
BENCHMARK(BM_ExtractFromFile)->Unit(benchmark::kMillisecond);

// Decoding only: encoding detection, Shift-JIS to UTF-16 and the split into lines.
void BM_DecodeTextLines(benchmark::State& state) {
    const std::string& bytes = CorpusBytes();
    for (auto _ : state) {
        const TextLines text = DecodeTextLines(bytes);
        benchmark::DoNotOptimize(text.lines.data());
    }
    SetCorpusBytes(state);
}
BENCHMARK(BM_DecodeTextLines)->Unit(benchmark::kMillisecond);

// The parts of decoding, to see where its time goes.
void BM_DetectEncoding(benchmark::State& state) {
    const std::string& bytes = CorpusBytes();
    for (auto _ : state) benchmark::DoNotOptimize(DetectEncoding(bytes));
    SetCorpusBytes(state);
}
BENCHMARK(BM_DetectEncoding)->Unit(benchmark::kMillisecond);

void BM_DecodeCp932(benchmark::State& state) {
    const std::string& bytes = CorpusBytes();
    for (auto _ : state) {
        const std::u16string text = DecodeCp932(bytes);
        benchmark::DoNotOptimize(text.data());
    }
    SetCorpusBytes(state);
}
BENCHMARK(BM_DecodeCp932)->Unit(benchmark::kMillisecond);

void BM_SplitLines(benchmark::State& state) {
    const std::u16string text = DecodeCp932(CorpusBytes());
    for (auto _ : state) {
        const std::vector<std::u16string> lines = SplitLines(text);
        benchmark::DoNotOptimize(lines.data());
    }
    SetCorpusBytes(state);
}
BENCHMARK(BM_SplitLines)->Unit(benchmark::kMillisecond);

// Scanning only: normalisation and the extraction state machine over the decoded lines.
// Bytes are those of the Shift-JIS input, to compare with decoding.
void BM_ScanLines(benchmark::State& state) {
    const std::vector<std::u16string>& lines = CorpusLines();
    for (auto _ : state) {
        const std::vector<std::u16string> words = ScanLines(lines);
        benchmark::DoNotOptimize(words.data());
    }
    SetCorpusBytes(state);
}
BENCHMARK(BM_ScanLines)->Unit(benchmark::kMillisecond);

// Analysis of 100,000 word lines.
void BM_AnalyseWords(benchmark::State& state) {
    const std::vector<std::u16string>& words = WordLines();
    NameModel model;
    for (auto _ : state) {
        BuildNameModel(words, LengthLimits{}, model);
        benchmark::DoNotOptimize(model.Parts);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * words.size()));
}
BENCHMARK(BM_AnalyseWords)->Unit(benchmark::kMillisecond);

// kWalks walks of model with the novelty test against words, whose set is built beforehand (the
// window keeps it as the word pane changes).
template <typename Model>
void TimeWalks(benchmark::State& state, const Model& model, const FoldedLineSet& words) {
    std::size_t accepted = 0;
    for (auto _ : state) {
        RandomSource random(kWalkSeed);
        FoldedLineSet results;
        std::vector<std::u16string> names;
        GenerateNames(
            model, kWalks, random,
            [&](std::u16string_view candidate) { return words.Contains(candidate) || results.Contains(candidate); },
            [&](std::u16string name) {
                results.Add(name);
                names.push_back(std::move(name));
            });
        accepted = names.size();
        benchmark::DoNotOptimize(names.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kWalks));
    state.counters["accepted"] = static_cast<double>(accepted);
}

// 10,000 walks of the bigram model against the 100,000-word list.
void BM_GenerateWalks(benchmark::State& state) {
    const auto model = WordModel();
    TimeWalks(state, model, FoldedLineSet(WordLines()));
}
BENCHMARK(BM_GenerateWalks)->Unit(benchmark::kMillisecond);

// Building the word list's set of case-folded lines.
void BM_BuildFoldedLineSet(benchmark::State& state) {
    const std::vector<std::u16string>& words = WordLines();
    for (auto _ : state) {
        const FoldedLineSet set(words);
        benchmark::DoNotOptimize(set.DistinctSize());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * words.size()));
}
BENCHMARK(BM_BuildFoldedLineSet)->Unit(benchmark::kMillisecond);

// The same set built one line at a time, as a reader that decodes line by line builds it.
void BM_BuildFoldedLineSetLineByLine(benchmark::State& state) {
    const std::vector<std::u16string>& words = WordLines();
    for (auto _ : state) {
        FoldedLineSet set;
        for (const auto& word : words) set.Add(word);
        benchmark::DoNotOptimize(set.DistinctSize());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * words.size()));
}
BENCHMARK(BM_BuildFoldedLineSetLineByLine)->Unit(benchmark::kMillisecond);

// The whole-run form the command-line tool uses: set building and the walks together.
void BM_GenerateNamesWholeRun(benchmark::State& state) {
    const auto model = WordModel();
    const std::vector<std::u16string>& words = WordLines();
    for (auto _ : state) {
        RandomSource random(kWalkSeed);
        const std::vector<std::u16string> names = GenerateNames(model, kWalks, random, words);
        benchmark::DoNotOptimize(names.data());
    }
}
BENCHMARK(BM_GenerateNamesWholeRun)->Unit(benchmark::kMillisecond);

// Counting the contexts of two and three symbols of 100,000 word lines (--order 3).
void BM_CountContexts(benchmark::State& state) {
    const std::vector<std::u16string>& words = WordLines();
    std::size_t contexts = 0;
    for (auto _ : state) {
        ContextCounter counter(3);
        for (const auto& word : words) counter.AddLine(word);
        const ContextModel model(WordModel(), counter, 0);
        contexts = model.ContextCount();
        benchmark::DoNotOptimize(contexts);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * words.size()));
    state.counters["contexts"] = static_cast<double>(contexts);
}
BENCHMARK(BM_CountContexts)->Unit(benchmark::kMillisecond);

// 10,000 walks of order 3 (with the novelty test, as BM_GenerateWalks), with and without a prior.
void BM_GenerateOrder3Walks(benchmark::State& state) {
    ContextCounter counter(3);
    for (const auto& word : WordLines()) counter.AddLine(word);
    const auto model =
        std::make_shared<const ContextModel>(WordModel(), counter, static_cast<std::uint64_t>(state.range(0)));
    TimeWalks(state, model, FoldedLineSet(WordLines()));
}
BENCHMARK(BM_GenerateOrder3Walks)->Arg(0)->Arg(10'000)->Unit(benchmark::kMillisecond);

// SortLines of 100,000 words (the copy to sort is made outside the timing).
void BM_SortLines(benchmark::State& state) {
    const std::vector<std::u16string>& words = WordLines();
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<std::u16string> lines = words;
        state.ResumeTiming();
        SortLines(lines);
        benchmark::DoNotOptimize(lines.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * words.size()));
}
BENCHMARK(BM_SortLines)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nanakamado::bench
