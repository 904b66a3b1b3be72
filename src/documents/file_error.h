// A file that could not be read or written, with the path and the system's reason.
#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace nanakamado {

class FileError : public std::runtime_error {
public:
    // code: the errno value, whose wording SystemReason gives; the second form gives a reason of its
    // own (UTF-8), with the errno value when there is one.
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

// What is at path when it exists and is neither a regular file nor a folder (a named pipe, a
// device, a socket): reading or writing it could block, never end or change the device.
std::optional<FileError> NotARegularFile(const std::filesystem::path& path, bool writing);

// The reason for errno value e as the user reads it (UTF-8), in Japanese: its own words for the
// causes a user meets, else a general text with the number.
std::string SystemReason(int e);

}  // namespace nanakamado
