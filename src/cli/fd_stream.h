// Stream buffers over file descriptors that keep the system's reason for a failed read or write,
// which the standard streams drop: the tool must tell a full disk from a closed pipe.
#pragma once

#include <ios>
#include <streambuf>
#include <string>
#include <vector>

namespace nanakamado::cli {

class FdStreamBuffer : public std::streambuf {
public:
    explicit FdStreamBuffer(int fd);
    ~FdStreamBuffer() override;
    FdStreamBuffer(const FdStreamBuffer&) = delete;
    FdStreamBuffer& operator=(const FdStreamBuffer&) = delete;

    // errno of the first read or write that failed; 0 while none has.
    int Error() const { return error_; }

protected:
    int_type underflow() override;
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;

private:
    bool WriteAll(const char* data, std::size_t size);
    bool FlushPending();

    int fd_;
    int error_ = 0;
    std::vector<char> in_;
    std::vector<char> out_;
};

// The errno of a stream's failed read or write when it runs over an FdStreamBuffer; else 0.
int StreamErrno(const std::ios& stream);

// The system's reason for a stream's failed read or write, or plain when it has none.
std::string StreamReason(const std::ios& stream, const char* plain);

}  // namespace nanakamado::cli
