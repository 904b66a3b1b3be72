// Case folding for the "same line, letter case ignored" comparisons of the panes.
#pragma once

#include <string>
#include <string_view>

namespace nanakamado {

// Full Unicode case folding (ICU); text without letters that fold is returned as it is, cheaply.
std::u16string FoldCase(std::u16string_view text);

}  // namespace nanakamado
