#include "cli/message.h"

#include <utility>

namespace nanakamado::cli {

Message::Message(std::string text) {
    if (!text.empty()) pieces_.push_back({std::move(text), false});
}

Message::Message(const char* text) : Message(std::string(text)) {}

Message Message::Option(std::string_view name) {
    Message message;
    message.pieces_.push_back({std::string(name), true});
    return message;
}

Message& Message::operator+=(const Message& more) {
    for (const Piece& piece : more.pieces_) {
        if (!piece.option && !pieces_.empty() && !pieces_.back().option) {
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
