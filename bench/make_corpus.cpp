// nanakamado-bench-corpus OUT.txt [MB]: writes the benchmark corpus as a Windows Shift-JIS
// file with CR LF line ends (10 MB unless told).
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "corpus.h"
#include "documents/atomic_file.h"

// Exits with 0 once the file is written, 1 when making or writing it throws, and 2 for wrong
// arguments.
int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: nanakamado-bench-corpus OUT.txt [MB]\n");
        return 2;
    }
    double megabytes = 10;
    if (argc == 3) {
        char* end = nullptr;
        megabytes = std::strtod(argv[2], &end);
        // Rejects an empty argument and trailing text such as 10MB. Written as !(megabytes > 0),
        // the test also catches NaN, and the upper limit catches infinity.
        if (end == argv[2] || *end != '\0' || !(megabytes > 0) || megabytes > 4096) {
            std::fprintf(stderr, "nanakamado-bench-corpus: size must be a number of megabytes above 0\n");
            return 2;
        }
    }
    try {
        // Fractions are allowed: 0.5 gives 524288 bytes. The file may be slightly longer, as it
        // ends with a whole line.
        const auto target = static_cast<std::size_t>(megabytes * static_cast<double>(nanakamado::bench::kMegabyte));
        const std::string bytes = nanakamado::bench::MakeCorpusCp932(target);
        nanakamado::WriteFileAtomically(argv[1], bytes);
        std::printf("%s: %zu bytes\n", argv[1], bytes.size());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "nanakamado-bench-corpus: %s\n", e.what());
        return 1;
    }
    return 0;
}
