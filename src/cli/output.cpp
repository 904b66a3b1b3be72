/*
 * Turns lines of UTF-16 or UTF-8 text into output bytes and hands them to a stream. UTF-8 output
 * goes straight into the OutputBytes buffer, while other output gathers in a batch that
 * EncodeWordFile converts, so a caller must end with Flush or lose the last partial batch. Nothing
 * reaches the stream before Write, and FinishOutput then decides the exit status.
 */
#include "cli/output.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <ostream>

#include "cli/cli.h"
#include "cli/fd_stream.h"
#include "documents/word_file.h"
#include "text/codepage.h"

namespace nanakamado::cli {
namespace {

// The last two UTF-8 bytes of U+30A0 … U+30FF, the katakana of every word, after E3.
constexpr std::array<std::array<char, 2>, 0x60> kKanaTails = [] {
    std::array<std::array<char, 2>, 0x60> tails{};
    for (unsigned i = 0; i < tails.size(); ++i) {
        const unsigned c = 0x30A0 + i;
        // U+30AB gives 0x82 and 0xAB, so the whole character is E3 82 AB.
        tails[i] = {static_cast<char>(0x80 | ((c >> 6) & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))};
    }
    return tails;
}();

}  // namespace

void AppendUtf8Line(std::u16string_view line, OutputBytes& bytes) {
    // Three bytes at most for each UTF-16 unit, and the line feed.
    char* const out = bytes.Room(line.size() * 3 + 1);
    char* o = out;
    std::size_t i = 0;
    for (; i < line.size(); ++i) {
        // Unsigned, so a unit below U+30A0 wraps to a huge number and the one comparison below
        // rejects both sides of the range.
        const unsigned kana = static_cast<unsigned>(line[i]) - 0x30A0;
        if (kana >= kKanaTails.size()) break;
        o[0] = '\xE3';
        o[1] = kKanaTails[kana][0];
        o[2] = kKanaTails[kana][1];
        o += 3;
    }
    // From the first unit outside the table on, the whole rest goes through the general encoder,
    // later katakana included.
    if (i < line.size()) o += EncodeUtf8Into(line.substr(i), o);
    *o++ = '\n';
    bytes.Keep(static_cast<std::size_t>(o - out));
}

void WordWriter::operator()(std::u16string_view word) {
    if (encoding_ == OutputEncoding::Utf8) {
        AppendUtf8Line(word, bytes_);
        return;
    }
    batch_.emplace_back(word);
    if (batch_.size() >= kBatch) Flush();
}

void WordWriter::operator()(Utf8Word word) {
    if (encoding_ == OutputEncoding::Utf8) {
        const std::size_t size = word.bytes.size();
        char* const out = bytes_.Room(size + 1);
        std::memcpy(out, word.bytes.data(), size);
        out[size] = '\n';
        bytes_.Keep(size + 1);
        return;
    }
    // The UTF-16 overload takes the converted word and, as the encoding is not UTF-8 here, batches
    // it.
    CallWithUtf16(word, this,
                  [](void* writer, std::u16string_view each) { (*static_cast<WordWriter*>(writer))(each); });
}

void WordWriter::Flush() {
    try {
        bytes_.Append(EncodeWordFile(batch_, true));
    } catch (const WordFileEncodingError& e) {
        throw WordFileEncodingError(e.Line() + written_, e.Character());  // counted over the whole output
    }
    written_ += batch_.size();
    batch_.clear();
}

void Write(std::ostream& out, const OutputBytes& bytes) {
    out.write(bytes.View().data(), static_cast<std::streamsize>(bytes.Size()));
}

void WriteLines(std::ostream& out, const std::vector<std::u16string>& lines, OutputEncoding encoding) {
    OutputBytes bytes;
    if (encoding == OutputEncoding::Cp932) {
        bytes.Append(EncodeWordFile(lines, true));
    } else {
        for (const auto& line : lines) AppendUtf8Line(line, bytes);
    }
    Write(out, bytes);
}

int FinishOutput(int status, std::ostream& out, std::ostream& err) {
    out.flush();
    if (out) return status;
    // The reader closed the pipe: no message, but still status 1.
    if (StreamErrno(out) == EPIPE) return 1;
    err << kProgram << ": 出力を書き込めません: " << StreamReason(out, "書き込みに失敗しました") << '\n';
    return 1;
}

}  // namespace nanakamado::cli
