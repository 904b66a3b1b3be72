// Routes by which text files enter the input pane: the append read, the new read, a file
// dropped on the window, and the files named on the command line.
#pragma once

#include <QStringList>

namespace nanakamado::ui {
class TForm1;

inline constexpr const char* kOpenFilter =
    "テキストファイル(*.txt)，単語ファイル(*.dat)|*.txt;*.dat|テキストファイル(*.txt)|*.txt|単語ファイル(*.dat)|*.dat|"
    "csvファイル(*.csv)|*.csv|Htmlファイル(*.htm*)|*.htm*|すべてのファイル(*.*)|*.*";

// Appends a file's lines to the input pane as one batch. False, after an error box naming the
// file and the system's reason, when it cannot be read.
bool ReadTextFileIntoPane(TForm1& form, const QString& path);

void OpenTxt1Click(TForm1& form);
void Read1Click(TForm1& form);
void FormDropFiles(TForm1& form, const QStringList& paths);
void FormShow(TForm1& form, const QStringList& arguments);

}  // namespace nanakamado::ui
