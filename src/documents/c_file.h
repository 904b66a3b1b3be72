// A file of the C library opened by its path, closed when the handle goes.
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>

namespace nanakamado {

struct CFileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using CFile = std::unique_ptr<std::FILE, CFileCloser>;

// Opens path for reading bytes; null with errno set when it cannot. On Windows by the path's wide
// form, so that a name in any script opens, whatever the system's code page.
inline CFile OpenForReading(const std::filesystem::path& path) {
#ifdef _WIN32
    return CFile(::_wfopen(path.c_str(), L"rb"));
#else
    return CFile(std::fopen(path.c_str(), "rb"));
#endif
}

}  // namespace nanakamado
