// Ways word lists leave the program: saving either pane as a word file, copying the result
// pane to the clipboard and printing it.
#pragma once

#include <QStringList>

namespace nanakamado::ui {
class TForm1;

inline constexpr const char* kWordFileFilter = "単語ファイル(*.dat)|*.dat|すべてのファイル(*.*)|*.*";

void Save2Click(TForm1& form);
void Save3Click(TForm1& form);
void ClipP3Click(TForm1& form);
void Print3Click(TForm1& form);

// The platform's text-printing command; the file's path is added as the last argument.
QStringList DefaultPrintCommand();

}  // namespace nanakamado::ui
