// Case folding for the "same line, letter case ignored" comparisons of the panes.
#pragma once

#include <string>
#include <string_view>

namespace nanakamado {

// Full Unicode case folding (ICU); text without letters that fold is returned as it is, cheaply.
// Ill-formed text that ICU refuses is returned as it is too, so it compares as it stands.
std::u16string FoldCase(std::u16string_view text);

// FoldCase without a new string for every call: returns text itself when no unit of it can change
// (out untouched), else folds into out, reusing its storage, and returns a view of out.
std::u16string_view FoldCaseView(std::u16string_view text, std::u16string& out);

}  // namespace nanakamado
