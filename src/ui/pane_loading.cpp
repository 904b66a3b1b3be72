#include "ui/pane_loading.h"

#include <QChar>
#include <QEventLoop>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QThread>
#include <exception>
#include <filesystem>

#include "documents/text_reader.h"
#include "ui/pane_text.h"

namespace nanakamado::ui {
namespace {

// A character that belongs to the one before it: the second half of a surrogate pair, a
// combining mark, a variation selector, or anything after a zero-width joiner.
bool ContinuesCharacter(std::u16string_view line, std::size_t at) {
    const char16_t c = line[at];
    if (QChar::isLowSurrogate(c) || c == 0x200D || line[at - 1] == 0x200D) return true;
    if ((c >= 0xFE00 && c <= 0xFE0F) || c == 0x200C) return true;
    switch (QChar::category(c)) {
        case QChar::Mark_NonSpacing:
        case QChar::Mark_SpacingCombining:
        case QChar::Mark_Enclosing: return true;
        default: return false;
    }
}

int loadsRunning = 0;

}  // namespace

PaneLoad::PaneLoad() {
    ++loadsRunning;
}
PaneLoad::~PaneLoad() {
    --loadsRunning;
}
bool PaneLoadRunning() {
    return loadsRunning > 0;
}

void AppendLineInBlocks(QString& text, std::u16string_view line) {
    while (static_cast<qsizetype>(line.size()) > kMaxBlockLength) {
        std::size_t cut = static_cast<std::size_t>(kMaxBlockLength);
        // Back to where a character ends; a run of marks too long for that is cut between
        // marks, but never inside a surrogate pair.
        std::size_t at = cut;
        while (at > cut - 64 && ContinuesCharacter(line, at)) --at;
        if (ContinuesCharacter(line, at)) at = QChar::isLowSurrogate(line[cut]) ? cut - 1 : cut;
        cut = at;
        text.append(reinterpret_cast<const QChar*>(line.data()), static_cast<qsizetype>(cut));
        text += QLatin1Char('\n');
        line.remove_prefix(cut);
    }
    text.append(reinterpret_cast<const QChar*>(line.data()), static_cast<qsizetype>(line.size()));
    text += QLatin1Char('\n');
}

QString ReadPaneTextInBackground(const QString& path) {
    QString text;
    std::exception_ptr failure;
    QThread* worker = QThread::create([&] {
        try {
            const std::string bytes = ReadFileBytes(std::filesystem::path(path.toStdU16String()));
            // At most a character for each byte, and the breaks between blocks.
            text.reserve(static_cast<qsizetype>(bytes.size() + bytes.size() / kMaxBlockLength + 2));
            ForEachTextLine(bytes, [&](std::u16string_view line) { AppendLineInBlocks(text, line); });
        } catch (...) {
            failure = std::current_exception();
        }
    });
    QEventLoop loop;
    QObject::connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    worker->wait();
    delete worker;
    if (failure) std::rethrow_exception(failure);
    return text;
}

bool AppendPaneTextInSlices(QPlainTextEdit* pane, const QString& text, qsizetype sliceLength,
                            const std::function<bool()>& betweenSlices) {
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = std::min(text.size(), start + sliceLength);
        if (end < text.size()) {
            // The slice ends with a line break: after the last one in it, or else the next one.
            const qsizetype back = text.lastIndexOf(QLatin1Char('\n'), end - 1);
            end = back >= start ? back + 1 : text.indexOf(QLatin1Char('\n'), end) + 1;
            if (end <= 0) end = text.size();
        }
        {
            const QSignalBlocker noChangeHandling(pane);
            AppendPaneText(pane, QStringView(text).mid(start, end - start).toString());
        }
        start = end;
        if (start < text.size() && !betweenSlices()) return false;
    }
    return true;
}

}  // namespace nanakamado::ui
