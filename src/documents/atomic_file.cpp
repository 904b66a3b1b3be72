#include "documents/atomic_file.h"

#include <cerrno>
#include <cstdio>
#include <random>
#include <string>
#include <system_error>

namespace nanakamado {
namespace {

std::filesystem::path TemporarySibling(const std::filesystem::path& target, unsigned attempt) {
    static std::random_device device;
    std::filesystem::path temporary = target;
    temporary += ".tmp" + std::to_string(device() ^ attempt);
    return temporary;
}

}  // namespace

void WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes) {
    std::filesystem::path temporary;
    std::FILE* file = nullptr;
    for (unsigned attempt = 0; file == nullptr; ++attempt) {
        temporary = TemporarySibling(target, attempt);
        errno = 0;
        file = std::fopen(temporary.c_str(), "wbx");  // x: never an existing file
        if (file == nullptr && (errno != EEXIST || attempt > 100)) throw FileError(target, errno);
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0;
    const int writeError = errno;
    const bool closed = std::fclose(file) == 0;
    std::error_code ignored;
    if (!written || !closed) {
        std::filesystem::remove(temporary, ignored);
        throw FileError(target, written ? errno : writeError);
    }
    // Keep the permissions of a file being replaced.
    const auto status = std::filesystem::status(target, ignored);
    if (!ignored && std::filesystem::exists(status)) {
        std::filesystem::permissions(temporary, status.permissions(), ignored);
    }
    std::error_code renameError;
    std::filesystem::rename(temporary, target, renameError);
    if (renameError) {
        std::filesystem::remove(temporary, ignored);
        throw FileError(target, renameError.message(), renameError.value());
    }
}

}  // namespace nanakamado
