// A file that could not be read or written, with the path and the system's reason.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace nanakamado {

class FileError : public std::runtime_error {
public:
    // code: the errno value (0 when the reason has none).
    FileError(std::filesystem::path path, int code);
    FileError(std::filesystem::path path, std::string reason, int code = 0);
    const std::filesystem::path& Path() const { return path_; }
    const std::string& Reason() const { return reason_; }
    int Code() const { return code_; }

private:
    std::filesystem::path path_;
    std::string reason_;
    int code_ = 0;
};

// The system's wording of errno value e.
std::string SystemReason(int e);

}  // namespace nanakamado
