// Bytes read from a stream into one block that grows as they come, for inputs that cannot be
// mapped (pipes, devices, standard input).
#pragma once

#include <cstddef>
#include <string_view>

namespace nanakamado {

// What the machine's memory holds, in bytes (the largest size_t where the system does not say).
std::size_t MachineMemory();

class HeldBytes {
public:
    // limit: the most bytes the block may hold. An input that never ends (a device such as
    // /dev/zero) would otherwise take all the memory there is, and other programs' with it.
    explicit HeldBytes(std::size_t limit = MachineMemory()) : limit_(limit) {}
    HeldBytes(HeldBytes&& other) noexcept;
    HeldBytes& operator=(HeldBytes&& other) noexcept;
    HeldBytes(const HeldBytes&) = delete;
    HeldBytes& operator=(const HeldBytes&) = delete;
    ~HeldBytes();

    // Room for up to n more bytes after those held, to be told with Added; throws std::bad_alloc
    // when memory runs out, or when the bytes held and n would pass the limit (a reader that asks
    // for n before it knows the input has ended refuses one within n bytes of the limit, too).
    char* Room(std::size_t n);
    void Added(std::size_t n) { size_ += n; }

    std::string_view View() const { return {data_, size_}; }

private:
    void Grow(std::size_t capacity);
    void Release();

    char* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
    std::size_t limit_;
};

}  // namespace nanakamado
