#include "cli/fd_stream.h"

#include <unistd.h>

#include <cerrno>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#endif

#include "documents/file_error.h"

namespace nanakamado::cli {
namespace {
constexpr std::size_t kBufferSize = 1 << 16;

// errno of the write to fd that just failed. Writing to a pipe whose reader went away, Windows'
// C library sets EINVAL (for the system's ERROR_NO_DATA, and under wine for a write that ended part
// way); on a pipe nothing else sets it.
int WriteErrno([[maybe_unused]] int fd) {
#ifdef _WIN32
    if (errno == EINVAL && GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(fd))) == FILE_TYPE_PIPE) return EPIPE;
#endif
    return errno;
}
}  // namespace

FdStreamBuffer::FdStreamBuffer(int fd) : fd_(fd), in_(kBufferSize), out_(kBufferSize) {
    // The read area is left unset, so the first read goes to underflow.
    setp(out_.data(), out_.data() + out_.size());
}

FdStreamBuffer::~FdStreamBuffer() {
    FlushPending();
}

FdStreamBuffer::int_type FdStreamBuffer::underflow() {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    // The failure is thrown once; later reads just see the end.
    if (error_ != 0) return traits_type::eof();
    for (;;) {
        const ssize_t n = ::read(fd_, in_.data(), in_.size());
        if (n > 0) {
            setg(in_.data(), in_.data(), in_.data() + n);
            return traits_type::to_int_type(in_[0]);
        }
        if (n == 0) return traits_type::eof();
        if (errno == EINTR) continue;
        error_ = errno;
        // The standard streams only set badbit when the buffer throws: end of input is all
        // they would see otherwise.
        throw std::ios_base::failure("read failed");
    }
}

bool FdStreamBuffer::WriteAll(const char* data, std::size_t size) {
    if (error_ != 0) return false;
    while (size > 0) {
        const ssize_t n = ::write(fd_, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            error_ = WriteErrno(fd_);
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool FdStreamBuffer::FlushPending() {
    const bool written = WriteAll(pbase(), static_cast<std::size_t>(pptr() - pbase()));
    // The buffer is emptied even after a failure, so those bytes are dropped, not retried.
    setp(out_.data(), out_.data() + out_.size());
    return written;
}

FdStreamBuffer::int_type FdStreamBuffer::overflow(int_type c) {
    if (!FlushPending()) return traits_type::eof();
    // An eof argument asks only for a flush; there is no character to store.
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    return c;
}

std::streamsize FdStreamBuffer::xsputn(const char* s, std::streamsize n) {
    const auto size = static_cast<std::size_t>(n);
    // An exact fit is still copied; the next character then triggers overflow.
    if (size <= static_cast<std::size_t>(epptr() - pptr())) {
        traits_type::copy(pptr(), s, size);
        pbump(static_cast<int>(n));
        return n;
    }
    // Larger than the room left: written through, without a copy.
    if (!FlushPending() || !WriteAll(s, size)) return 0;
    return n;
}

int FdStreamBuffer::sync() {
    // The -1 makes the stream's flush set badbit.
    return FlushPending() ? 0 : -1;
}

// Zero means no stored error, or a stream with another kind of buffer.
int StreamErrno(const std::ios& stream) {
    const auto* buffer = dynamic_cast<const FdStreamBuffer*>(stream.rdbuf());
    return buffer != nullptr ? buffer->Error() : 0;
}

std::string StreamReason(const std::ios& stream, const char* plain) {
    const int error = StreamErrno(stream);
    return error != 0 ? SystemReason(error) : plain;
}

}  // namespace nanakamado::cli
