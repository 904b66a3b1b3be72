// Ways word lists leave the program: saving either pane as a word file, copying the result
// pane to the clipboard and printing it.
#pragma once

#include <QStringList>

namespace nanakamado::ui {
class CommandHost;

inline constexpr const char* kWordFileFilter = "単語ファイル(*.dat)|*.dat|すべてのファイル(*.*)|*.*";

void SaveWords(CommandHost& host);
void SaveResults(CommandHost& host);
void CopyResults(CommandHost& host);
void PrintResults(CommandHost& host);

// The platform's text-printing command; the file's path is added as the last argument.
QStringList DefaultPrintCommand();

}  // namespace nanakamado::ui
