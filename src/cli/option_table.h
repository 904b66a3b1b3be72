// Every option of nanakamado-cli, declared once in kOptions (option_table.cpp): its name, how it
// reads its value and into which field, the range it takes, the commands it fits and its lines in
// --help. ParseArguments, the check that an option fits its command and the usage text all walk
// this table; only the rules between options (cli_options.cpp) name options again.
//
// Adding an option:
//   1. a field in CliOptions for what it sets;
//   2. one row in kOptions, where it stands in --help: name, parser (Flag, WholeNumber, Choice,
//      or a function of its own), the commands it fits, its help lines;
//   3. the option in the man page (data/man/nanakamado-cli.1) and the README.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "cli/cli_options.h"
#include "cli/message.h"

namespace nanakamado::cli {

// The commands an option fits: a set of extract, analyse, generate and presets.
class Commands {
public:
    consteval Commands(std::initializer_list<Command> commands) {
        for (const Command command : commands) {
            // --help and --version are no commands an option could fit.
            if (command == Command::Help || command == Command::Version) throw "not a command of the tool";
            bits_ |= Bit(command);
        }
    }
    constexpr bool Has(Command command) const { return (bits_ & Bit(command)) != 0; }

private:
    static constexpr unsigned Bit(Command command) { return 1U << static_cast<unsigned>(command); }
    unsigned bits_ = 0;
};

enum class Takes {
    Nothing,  // a flag: a value (--score=yes) is an error
    Value,    // the text after = or the next argument, whatever it is
    Word,     // optional: the text after =, or the next argument when it is valueName ("score")
};

// What an option's value may be, as its parser checks it, for a front end that offers the option
// in a form of its own (the browser page takes its ranges and defaults from here).
enum class ValueKind {
    None,     // a flag
    Whole,    // a whole number from low to high
    Decimal,  // a decimal number from low to high, with at most `places` digits after the point
    Choice,   // one of the words of the value name ("text|tsv|json")
    Length,   // est, none or a whole number from low to high
    Text,     // any text the parser checks itself
};

struct ValueForm {
    ValueKind kind = ValueKind::Text;
    std::uint64_t low = 0;
    std::uint64_t high = 0;
    int places = 0;
    bool aboveLow = false;  // a Decimal must be greater than low
    bool orAuto = false;    // "auto" is taken too
    // The value the tool takes without the option, as the option's text ("10", "est"); null for
    // none (the option's absence means something no value says).
    std::string (*byDefault)() = nullptr;
};

// Reads an option's value into the options: an error message, or nothing when it was taken.
// value is empty for a flag, and for a value the arguments ran out before.
using ReadOption = std::optional<Message> (*)(std::string_view name, const std::optional<std::string>& value,
                                              CliOptions& options);

struct OptionParser {
    Takes takes;
    ReadOption read;
    // As --help shows it ("N", "est|none|N"; a Word in brackets); empty for a flag.
    std::string_view valueName = {};
    bool endsParsing = false;  // --help, --version: the arguments after are not read
    ValueForm form = {};
};

struct OptionRow {
    std::string_view name;  // "--count"
    OptionParser parser;
    Commands fits;
    std::string_view help;        // the help's lines for it, without their indent, '\n' between
    std::string_view alias = {};  // a second name ("-h"); empty for none
};

std::span<const OptionRow> OptionTable();

// The row of an option by its name ("--count", or "-h"); nullptr for none.
const OptionRow* FindOption(std::string_view name);

}  // namespace nanakamado::cli
