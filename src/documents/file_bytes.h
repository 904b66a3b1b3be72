// A whole file's bytes for one pass of reading, without copying them where the system can map
// the file into memory.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace nanakamado {

class FileBytes {
public:
    // Maps a regular file read-only, or reads it whole (pipes, devices, systems or file systems
    // without mapping); throws FileError (path and system reason) when it cannot be read.
    // A mapped file that another program shortens while it is read raises SIGBUS on the pages
    // past its new end: a program that maps files handles that signal (see the tool's main).
    static FileBytes Read(const std::filesystem::path& path);
    // Bytes already in memory (standard input, say).
    static FileBytes Hold(std::string bytes);

    FileBytes() = default;
    FileBytes(FileBytes&& other) noexcept;
    FileBytes& operator=(FileBytes&& other) noexcept;
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;
    ~FileBytes();

    std::string_view View() const { return mapped_ != nullptr ? std::string_view(mapped_, size_) : held_; }
    bool Mapped() const { return mapped_ != nullptr; }

private:
    void Unmap();

    const char* mapped_ = nullptr;
    std::size_t size_ = 0;
    std::string held_;
};

}  // namespace nanakamado
