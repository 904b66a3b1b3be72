// A path from its name in UTF-8, as the command line and the messages hold names.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace nanakamado {

// On Windows a path made from a narrow string is read in the system's code page; UTF-8 says what
// the bytes are on every system (on Linux they are kept as they are).
inline std::filesystem::path Utf8Path(std::string_view utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

}  // namespace nanakamado
