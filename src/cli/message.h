// A message of the tool as pieces: its text, and the options it names where it names them, so
// that a front end whose fields stand for the options names its field where the terminal reads
// the option (the page's 「作る名前の数」 where the tool writes --names).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace nanakamado::cli {

class Message {
public:
    struct Piece {
        std::string text;     // the text, or the option's name as the option table has it
        bool option = false;  // the piece names an option
    };

    Message() = default;
    // A message, or a piece of one, that names no option: implicit, as most pieces are text.
    Message(std::string text);
    Message(const char* text);

    // The option named in a message: "--names".
    static Message Option(std::string_view name);

    Message& operator+=(const Message& more);

    // The message as the tool writes it, each option by its name.
    std::string Text() const;
    const std::vector<Piece>& Pieces() const { return pieces_; }
    bool Empty() const { return pieces_.empty(); }

private:
    std::vector<Piece> pieces_;  // never two texts in a row, never an empty text
};

Message operator+(Message message, const Message& more);

}  // namespace nanakamado::cli
