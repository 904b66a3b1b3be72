// A message of the tool as pieces: its text, the options it names where it names them, and the
// words it repeats of their values, so that a front end whose fields stand for the options names
// its field where the terminal reads the option (the page's 「作る名前の数」 where the tool
// writes --names), and its own choice where the terminal reads the word (est).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace nanakamado::cli {

class Message {
public:
    struct Piece {
        std::string text;     // the text, the option's name as the option table has it, or the word
        bool option = false;  // the piece names an option
        std::string of;       // the option whose value the piece's word is; empty for none
    };

    Message() = default;
    // A message, or a piece of one, that names no option: implicit, as most pieces are text.
    Message(std::string text);
    Message(const char* text);

    // The option named in a message: "--names".
    static Message Option(std::string_view name);
    // A word of an option's value, as given to it: "est" of --max.
    static Message Value(std::string_view option, std::string_view word);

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
