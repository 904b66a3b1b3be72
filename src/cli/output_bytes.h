// The tool's whole output, held until the run has succeeded (a failed run writes nothing).
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

namespace nanakamado::cli {

// A growing byte buffer that neither copies what it holds when it grows nor touches its room
// before it is written: handing out fresh memory a small page at a time can cost more than
// extracting the words that fill it.
class OutputBytes {
public:
    OutputBytes() = default;
    OutputBytes(const OutputBytes&) = delete;
    OutputBytes& operator=(const OutputBytes&) = delete;
    ~OutputBytes();

    void Append(std::string_view bytes) {
        if (capacity_ - size_ < bytes.size()) Grow(bytes.size());
        if (!bytes.empty()) std::memcpy(data_ + size_, bytes.data(), bytes.size());
        size_ += bytes.size();
    }
    void Append(char byte) { Append(std::string_view(&byte, 1)); }
    // Room for `room` more bytes at the end, to be written in place and kept with Keep(n): for
    // text encoded straight into the output, without a copy on the way.
    char* Room(std::size_t room) {
        if (capacity_ - size_ < room) Grow(room);
        return data_ + size_;
    }
    void Keep(std::size_t n) { size_ += n; }
    std::string_view View() const { return {data_, size_}; }
    std::size_t Size() const { return size_; }

private:
    void Grow(std::size_t more);

    char* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;                   // room that may be written now
    [[maybe_unused]] std::size_t reserved_ = 0;  // address space held for growing into (Linux)
};

}  // namespace nanakamado::cli
