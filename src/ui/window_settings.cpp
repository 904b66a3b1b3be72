#include "ui/window_settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QWidget>
#include <QWindow>
#include <filesystem>

#include "documents/file_error.h"
#include "settings/settings_keys.h"
#include "ui/pane_font.h"

namespace nanakamado::ui {
namespace {

std::filesystem::path FsPath(const QString& path) {
    return std::filesystem::path(path.toStdU16String());
}

QRect PrimaryScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->geometry() : QRect(0, 0, 1024, 768);
}

// The frame around the window's client area, as far as the platform knows it yet (nothing before
// the first showing).
QMargins FrameMargins(QWidget* window) {
    return window->windowHandle() != nullptr ? window->windowHandle()->frameMargins() : QMargins();
}

// The window's normal (restored) rectangle with its frame, in screen coordinates.
QRect NormalFrame(QWidget* window) {
    QRect normal = window->normalGeometry();
    if (!normal.isValid()) normal = window->geometry();
    return normal.marginsAdded(FrameMargins(window));
}

// The frame to write: the stored one while it waits to be placed on a window that is not
// normal, so that a window never restored from maximised keeps its rectangle exactly.
QRect FrameToStore(const SettingsTarget& t) {
    const bool unplaced = t.unplacedFrame != nullptr && t.unplacedFrame->isValid();
    return unplaced && t.window->windowState() != Qt::WindowNoState ? *t.unplacedFrame : NormalFrame(t.window);
}

StoredSettings Current(const SettingsTarget& t) {
    StoredSettings s;
    s.Options = *t.options;
    s.Placement = *t.kept;
    const QRect frame = NormalFrame(t.window);
    const QRect screen = PrimaryScreen();
    s.Placement.Left = screen.left() + (screen.width() - frame.width()) / 2;
    s.Placement.Top = screen.top() + (screen.height() - frame.height()) / 2;
    s.Placement.Right = s.Placement.Left + frame.width();
    s.Placement.Bottom = s.Placement.Top + frame.height();
    const Qt::WindowStates state = t.window->windowState();
    s.State = state & Qt::WindowMinimized   ? kStateMinimised
              : state & Qt::WindowMaximized ? kStateMaximised
                                            : kStateNormal;
    for (std::size_t i = 0; i < 3; ++i) s.Fonts[i] = StoredFromChoice(FontOf(t.panes[i]));
    return s;
}

}  // namespace

QString SettingsFilePath(const QString& executable, bool folderWritable, const QString& configFolder) {
    const QFileInfo info(executable);
    QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot > 0) name.truncate(dot);
    name += QStringLiteral(".ini");
    return QDir::toNativeSeparators(QDir(folderWritable ? info.absolutePath() : configFolder).filePath(name));
}

QString DefaultSettingsFilePath() {
    const QString executable = QCoreApplication::applicationFilePath();
    const QString folder = QFileInfo(executable).absolutePath();
#ifdef Q_OS_WIN
    // A folder's attributes there say nothing of who may write in it (Program Files): a file
    // made and removed at once does.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral("nanakamado-XXXXXX.tmp")));
    const bool writable = probe.open();
#else
    const bool writable = QFileInfo(folder).isWritable();
#endif
    return SettingsFilePath(executable, writable, QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
}

ProgramInfo RunningProgramInfo() {
    const QFileInfo info(QCoreApplication::applicationFilePath());
    return {info.fileName().toStdU16String(),
            QDir::toNativeSeparators(info.absolutePath() + QLatin1Char('/')).toStdU16String(), VersionText()};
}

QRect PlacedFrame(const WindowPlacement& stored, QSize designed) {
    // In 64 bits: a hand-edited file may hold any 32-bit values, and QRect's own sums would overflow.
    const std::int64_t width = std::int64_t{stored.Right} - stored.Left;
    const std::int64_t height = std::int64_t{stored.Bottom} - stored.Top;
    QRect desktop;
    for (const QScreen* screen : QGuiApplication::screens()) desktop |= screen->geometry();
    if (desktop.isEmpty()) desktop = PrimaryScreen();
    const QRect primary = PrimaryScreen();
    const auto centred = [&](QSize size) {
        return QRect(QPoint(primary.left() + (primary.width() - size.width()) / 2,
                            primary.top() + (primary.height() - size.height()) / 2),
                     size);
    };
    if (width <= 0 || height <= 0 || width > desktop.width() || height > desktop.height()) return centred(designed);
    const QSize size(static_cast<int>(width), static_cast<int>(height));
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect s = screen->geometry();
        const bool across =
            stored.Left < std::int64_t{s.left()} + s.width() && s.left() < std::int64_t{stored.Left} + width;
        const bool down =
            stored.Top < std::int64_t{s.top()} + s.height() && s.top() < std::int64_t{stored.Top} + height;
        if (across && down) return QRect(QPoint(stored.Left, stored.Top), size);
    }
    return centred(size);
}

LoadedSettings LoadSettings(const QString& path, const SettingsTarget& t) {
    LoadedSettings loaded;
    IniFile file;
    try {
        file = IniFile::Load(FsPath(path));
    } catch (const FileError& e) {
        loaded.unreadable = QString::fromUtf8(e.Reason());
    }
    const StoredSettings current = Current(t);
    const QRect designed = NormalFrame(t.window);
    const StoredSettings s = ReadStoredSettings(file, current, designed.width(), designed.height());

    *t.kept = s.Placement;
    const QRect frame = PlacedFrame(s.Placement, designed.size());
    // Before the first showing the frame is not known: move() places the frame's corner, and the
    // client takes the frame's size until PlaceFrame can take the frame off it.
    t.window->resize(frame.size());
    t.window->move(frame.topLeft());
    if (s.State == kStateMaximised) t.window->setWindowState(Qt::WindowMaximized);
    if (s.State == kStateMinimised) t.window->setWindowState(Qt::WindowMinimized);

    *t.options = s.Options;
    for (std::size_t i = 0; i < 3; ++i) SetFontOf(t.panes[i], ChoiceFromStored(s.Fonts[i], t.panes[i]->font()));
    // Only a stored frame is placed again once the frame's size is known; without one the window
    // keeps its designed client area.
    if (s.FrameStored) loaded.storedFrame = frame;
    return loaded;
}

QString UnreadableSettingsNotice(const QString& path, const QString& reason) {
    return QStringLiteral(
               "設定ファイル %1 を読み込めません。\n%2\n既定の設定で起動します。終了するときも、このファイルには"
               "書き込みません。")
        .arg(QDir::toNativeSeparators(path), reason);
}

bool PlaceFrame(QWidget* window, const QRect& frame) {
    const QMargins margins = FrameMargins(window);
    if (!frame.isValid() || window->windowState() != Qt::WindowNoState || margins.isNull()) return false;
    window->setGeometry(frame.marginsRemoved(margins));
    return true;
}

std::vector<UnstoredValue> SaveSettings(const QString& path, const SettingsTarget& t) {
    IniFile file = IniFile::Load(FsPath(path));
    StoredSettings s = Current(t);
    const QRect frame = FrameToStore(t);
    s.Placement.Left = frame.left();
    s.Placement.Top = frame.top();
    s.Placement.Right = frame.left() + frame.width();
    s.Placement.Bottom = frame.top() + frame.height();
    std::vector<UnstoredValue> unstored = WriteStoredSettings(file, RunningProgramInfo(), s);
    const QString folder = QFileInfo(path).absolutePath();
    QDir().mkpath(folder);  // the configuration folder may not exist yet
    file.Save(FsPath(path));
    return unstored;
}

QString UnstoredValuesNotice(const std::vector<UnstoredValue>& unstored) {
    QStringList lines;
    for (const UnstoredValue& value : unstored) {
        // PROGRAM only records where the program ran; no run reads it back.
        if (value.section == SectionName(SettingsSection::Program)) continue;
        const QString what = QString::fromStdString(value.label.empty() ? value.key : value.label);
        lines.append(QStringLiteral("%1: %2").arg(what, QString::fromStdU16String(value.value)));
    }
    if (lines.isEmpty()) return {};
    return QStringLiteral(
               "次の設定には設定ファイル（Shift-JIS）で表せない文字があるため、保存しませんでした。"
               "次回は既定の値になります。\n\n") +
           lines.join(u'\n');
}

}  // namespace nanakamado::ui
