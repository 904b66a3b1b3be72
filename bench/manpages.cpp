// The byte scan on real text: the Japanese manual pages that bench/manpages-corpus.sh concatenates
// (manja.utf8 and manja.sjis), read from the folder named by
// NANAKAMADO_BENCH_MANPAGES. Without it the cases say so and measure nothing.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>

#include "documents/file_error.h"
#include "documents/text_reader.h"
#include "extract/text_extraction.h"
#include "text/byte_blocks.h"
#include "text/codepage.h"

namespace nanakamado::bench {
namespace {

// The file's bytes, or empty when the folder is not set or the file cannot be read.
std::string ManpagesBytes(const char* name) {
    const char* folder = std::getenv("NANAKAMADO_BENCH_MANPAGES");
    if (folder == nullptr) return {};
    try {
        return ReadFileBytes(std::filesystem::path(folder) / name);
    } catch (const FileError&) {
        return {};
    }
}

// ExtractWordsFromBytes over the whole file in memory, the words counted and dropped: with the
// encoding given (the scan alone), or detected first (as the tool reads a file).
void ScanManpages(benchmark::State& state, const char* name, TextEncoding encoding, bool detect) {
    const std::string bytes = ManpagesBytes(name);
    if (bytes.empty()) {
        state.SkipWithError("set NANAKAMADO_BENCH_MANPAGES to the folder that manpages-corpus.sh made");
        return;
    }
    std::size_t words = 0;
    const auto count = [&words](auto) { ++words; };  // in the form the scan hands them on, as the tool takes them
    for (auto _ : state) {
        words = 0;
        const std::optional<TextEncoding> chosen = detect ? std::nullopt : std::optional<TextEncoding>(encoding);
        benchmark::DoNotOptimize(ExtractWordsFromBytes(bytes, chosen, count));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes.size()));
    state.counters["words"] = static_cast<double>(words);
}

// The scans with the block tests in each kind of vectors this processor runs, named after them
// (BM_ScanManpagesUtf8/AVX2, …); the cases above use the widest.
[[maybe_unused]] const bool kEachVectors = [] {
    for (const byte_blocks::Vectors vectors : byte_blocks::RunnableVectors()) {
        for (const auto& [name, file, encoding] : {std::tuple("Sjis", "manja.sjis", TextEncoding::Cp932),
                                                   std::tuple("Utf8", "manja.utf8", TextEncoding::Utf8)}) {
            benchmark::RegisterBenchmark(
                (std::string("BM_ScanManpages") + name + "/" + byte_blocks::VectorsName(vectors)).c_str(),
                [vectors, file = file, encoding = encoding](benchmark::State& state) {
                    const byte_blocks::Vectors chosen = byte_blocks::ChosenVectors();
                    byte_blocks::UseVectors(vectors);
                    ScanManpages(state, file, encoding, false);
                    byte_blocks::UseVectors(chosen);
                })
                ->Unit(benchmark::kMillisecond);
        }
    }
    return true;
}();

void BM_ScanManpagesSjis(benchmark::State& state) {
    ScanManpages(state, "manja.sjis", TextEncoding::Cp932, false);
}
BENCHMARK(BM_ScanManpagesSjis)->Unit(benchmark::kMillisecond);

void BM_ScanManpagesUtf8(benchmark::State& state) {
    ScanManpages(state, "manja.utf8", TextEncoding::Utf8, false);
}
BENCHMARK(BM_ScanManpagesUtf8)->Unit(benchmark::kMillisecond);

void BM_DetectAndScanManpagesSjis(benchmark::State& state) {
    ScanManpages(state, "manja.sjis", TextEncoding::Cp932, true);
}
BENCHMARK(BM_DetectAndScanManpagesSjis)->Unit(benchmark::kMillisecond);

void BM_DetectAndScanManpagesUtf8(benchmark::State& state) {
    ScanManpages(state, "manja.utf8", TextEncoding::Utf8, true);
}
BENCHMARK(BM_DetectAndScanManpagesUtf8)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nanakamado::bench
