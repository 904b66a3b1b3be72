/*
 * Builds messages as lists of pieces and joins them so that neighbouring plain texts merge, while
 * option names and option values stay pieces of their own.
 */
#include "cli/message.h"

#include <utility>

namespace nanakamado::cli {

Message::Message(std::string text) {
    // An empty text leaves the message without pieces, so Empty() holds for it.
    if (!text.empty()) pieces_.push_back({std::move(text), false, {}});
}

Message::Message(const char* text) : Message(std::string(text)) {}

Message Message::Option(std::string_view name) {
    Message message;
    message.pieces_.push_back({std::string(name), true, {}});
    return message;
}

Message Message::Value(std::string_view option, std::string_view word) {
    Message message;
    message.pieces_.push_back({std::string(word), false, std::string(option)});
    return message;
}

Message& Message::operator+=(const Message& more) {
    const auto plain = [](const Piece& piece) { return !piece.option && piece.of.empty(); };
    for (const Piece& piece : more.pieces_) {
        // Both sides must be plain to merge: "a" and "b" become the one piece "ab", but with
        // Option("--match") between them there are three pieces.
        if (plain(piece) && !pieces_.empty() && plain(pieces_.back())) {
            pieces_.back().text += piece.text;
        } else {
            pieces_.push_back(piece);
        }
    }
    return *this;
}

std::string Message::Text() const {
    std::string text;
    for (const Piece& piece : pieces_) text += piece.text;
    return text;
}

Message operator+(Message message, const Message& more) {
    message += more;
    return message;
}

}  // namespace nanakamado::cli
