// A whole file's bytes for one pass of reading, without copying them where the system can map
// the file into memory.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "documents/held_bytes.h"

namespace nanakamado {

class FileBytes {
public:
    // Maps a regular file read-only, or reads it whole (pipes, devices, systems or file systems
    // without mapping) into HeldBytes of at most heldLimit bytes; throws FileError (path and system
    // reason) when it cannot be read, ENOMEM when it does not fit in memory.
    // A mapped file that another program shortens while it is read raises SIGBUS on the pages
    // past its new end: a program that maps files handles that signal (see the tool's main).
    static FileBytes Read(const std::filesystem::path& path, std::size_t heldLimit = MachineMemory());
    // Bytes already in memory (standard input, say).
    static FileBytes Hold(HeldBytes bytes);
    static FileBytes Hold(std::string_view bytes);

    FileBytes() = default;
    FileBytes(FileBytes&& other) noexcept;
    FileBytes& operator=(FileBytes&& other) noexcept;
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;
    ~FileBytes();

    std::string_view View() const { return mapped_ != nullptr ? std::string_view(mapped_, size_) : held_.View(); }
    bool Mapped() const { return mapped_ != nullptr; }

private:
    void Unmap();

    const char* mapped_ = nullptr;
    std::size_t size_ = 0;
    HeldBytes held_;
};

}  // namespace nanakamado
