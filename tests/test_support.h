// Small helpers shared by the tests: UTF-8 ↔ UTF-16 for readable tables, and scratch folders.
#pragma once

#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "text/byte_blocks.h"
#include "text/codepage.h"

namespace nanakamado::test {

// Test tables are written in UTF-8 (this file's encoding); the core works in UTF-16.
inline std::u16string U16(std::string_view utf8) {
    return DecodeUtf8(utf8);
}
inline std::string Utf8(std::u16string_view text) {
    return EncodeUtf8(text);
}

inline std::vector<std::u16string> U16Lines(const std::vector<std::string>& lines) {
    std::vector<std::u16string> out;
    out.reserve(lines.size());
    for (const auto& line : lines) out.push_back(U16(line));
    return out;
}

inline std::vector<std::string> Utf8Lines(const std::vector<std::u16string>& lines) {
    std::vector<std::string> out;
    out.reserve(lines.size());
    for (const auto& line : lines) out.push_back(Utf8(line));
    return out;
}

// A fresh, empty folder that is removed with everything in it when the object goes.
// A small deterministic generator for generated test texts (a 64-bit LCG): the same seed gives
// the same text on every platform.
class TextRandom {
public:
    explicit TextRandom(std::uint64_t seed) : state_(seed) {}
    // A number from 0 to n - 1.
    std::uint64_t Below(std::uint64_t n) {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return (state_ >> 33) % n;
    }

private:
    std::uint64_t state_;
};

class ScratchDir {
public:
    ScratchDir() {
#ifdef _WIN32
        // The folder is private to the user there already; a name nobody has made yet will do.
        std::random_device random;
        for (int attempt = 0; path_.empty(); ++attempt) {
            const auto path = std::filesystem::temp_directory_path() / ("nanakamado-test-" + std::to_string(random()));
            if (std::filesystem::create_directory(path)) path_ = path;
            if (attempt == 100) throw std::runtime_error("cannot create a scratch folder");
        }
#else
        std::string pattern = (std::filesystem::temp_directory_path() / "nanakamado-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a scratch folder");
        path_ = pattern;
#endif
    }
    ~ScratchDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& Path() const {
        return path_;
    }
    std::filesystem::path operator/(std::string_view name) const {
        return path_ / name;
    }

    // Names of the entries in the folder, sorted.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path_))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::filesystem::path path_;
};

inline void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::filesystem::path ExamplePath(std::string_view name) {
    return std::filesystem::path(NANAKAMADO_EXAMPLES_DIR) / name;
}

// For tests that run the block tests in each kind of vectors this machine runs, in turn: puts back,
// when it goes, the kind chosen when it was made.
class EachVectors {
public:
    EachVectors() : before_(byte_blocks::ChosenVectors()) {}
    EachVectors(const EachVectors&) = delete;
    EachVectors& operator=(const EachVectors&) = delete;
    ~EachVectors() { byte_blocks::UseVectors(before_); }
    std::vector<byte_blocks::Vectors> All() const { return byte_blocks::RunnableVectors(); }

private:
    byte_blocks::Vectors before_;
};

}  // namespace nanakamado::test
