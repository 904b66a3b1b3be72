// A value the user gave (an argument, a file name, a pattern), as a message shows it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace nanakamado::cli {

inline constexpr std::size_t kShownCharacters = 80;
inline constexpr std::size_t kShownEnd = 20;

// A character written as \u{…} with its code point in at least four hex digits (\u{202e}).
std::string CharacterEscape(char32_t c);

// The value with every character a terminal would act on or not show written as an escape: the
// control characters (ESC among them: \x1b; \t, \n, \r), the invisible format and separator
// characters (\u{202E}), and each byte that is no UTF-8 (\xff). A value of more than
// kShownCharacters characters keeps its start and its last kShownEnd characters (where a path
// names its file), with … between, and then says its length: "（全 60000 文字）". Every message
// that echoes a value passes it through here.
std::string ShownValue(std::string_view utf8);

}  // namespace nanakamado::cli
