// Helpers for windows that a real window manager frames.
#pragma once

#include <QFile>
#include <QRect>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <string>

namespace nanakamado::testing {

// Waits until the window is on the screen and the window manager has put its frame around it.
inline bool WaitUntilFramed(QWidget& window) {
    if (!QTest::qWaitForWindowExposed(&window)) return false;
    return QTest::qWaitFor([&] { return !window.windowHandle()->frameMargins().isNull(); }, 5000);
}

// Waits until check() holds, for what the window manager does in its own time.
template <typename Check>
bool Eventually(Check check) {
    return QTest::qWaitFor(check, 5000);
}

// "x,y w×h", for a failure message.
inline std::string Shown(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

inline QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(bytes);
}

}  // namespace nanakamado::testing
