#include "documents/file_error.h"

#include <system_error>

namespace nanakamado {

FileError::FileError(std::filesystem::path path, int code) : FileError(std::move(path), SystemReason(code), code) {}

FileError::FileError(std::filesystem::path path, std::string reason, int code)
    : std::runtime_error(path.u8string().empty() ? reason
                                                  : std::string(reinterpret_cast<const char*>(path.u8string().c_str())) +
                                                        ": " + reason),
      path_(std::move(path)),
      reason_(std::move(reason)),
      code_(code) {}

std::string SystemReason(int e) { return std::generic_category().message(e); }

}  // namespace nanakamado
