// Routes by which text files enter the input pane: the append read, the new read, a file
// dropped on the window, and the files named on the command line.
#pragma once

#include <QStringList>

namespace nanakamado::ui {
class CommandHost;

inline constexpr const char* kOpenFilter =
    "テキストファイル(*.txt)，単語ファイル(*.dat)|*.txt;*.dat|テキストファイル(*.txt)|*.txt|単語ファイル(*.dat)|*.dat|"
    "csvファイル(*.csv)|*.csv|Htmlファイル(*.htm*)|*.htm*|すべてのファイル(*.*)|*.*";

// Appends a file's lines to the input pane as one batch. False, after an error box naming the
// file and the system's reason, when it cannot be read.
bool ReadTextFileIntoPane(CommandHost& host, const QString& path);

void ReadAppend(CommandHost& host);
void ReadNew(CommandHost& host);
void ReadDroppedFiles(CommandHost& host, const QStringList& paths);
void ReadCommandLineFiles(CommandHost& host, const QStringList& arguments);

}  // namespace nanakamado::ui
