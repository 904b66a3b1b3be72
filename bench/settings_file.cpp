// The settings file when a hostile hand has filled it with sections of one name: erasing them
// before a save must stay linear in the file's length.
#include <benchmark/benchmark.h>

#include <string>

#include "settings/ini_file.h"

namespace nanakamado::bench {
namespace {

void BM_EraseRepeatedSections(benchmark::State& state) {
    std::string bytes = "[PROGRAM]\r\nName=nanakamado\r\n";
    for (int i = 0; i < state.range(0); ++i) bytes += "[MODE]\r\nSaveStatus=1\r\n";
    const IniFile file = IniFile::Parse(bytes);
    for (auto _ : state) {
        IniFile copy = file;
        copy.EraseSection("MODE");
        benchmark::DoNotOptimize(copy);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_EraseRepeatedSections)
    ->RangeMultiplier(2)
    ->Range(25000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
}  // namespace nanakamado::bench
