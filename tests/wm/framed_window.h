// Helpers for windows that a real window manager frames.
#pragma once

#include <xcb/xcb.h>

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QGuiApplication>
#include <QRect>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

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

// Asks the window manager, as a task bar does, to minimise the window (WM_CHANGE_STATE) or to
// make it the active one, restoring it when it is minimised (_NET_ACTIVE_WINDOW).
enum class AskWindowManager { Minimise, Activate };
inline void Ask(const QWidget& window, AskWindowManager what) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr) return;
    xcb_connection_t* connection = x11->connection();
    const char* name = what == AskWindowManager::Minimise ? "WM_CHANGE_STATE" : "_NET_ACTIVE_WINDOW";
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(strlen(name)), name), nullptr);
    if (atom == nullptr) return;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(window.winId());
    message.type = atom->atom;
    free(atom);
    // IconicState (ICCCM 4.1.4); a request from a pager (EWMH _NET_ACTIVE_WINDOW).
    message.data.data32[0] = what == AskWindowManager::Minimise ? 3 : 2;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}

// Runs action, answering each modal dialog that opens meanwhile, in order, with the next step
// (which may open a dialog of its own, answered by the step after it); a dialog left over is
// rejected. Returns how many steps ran.
inline std::size_t AnswerModals(const std::function<void()>& action,
                                const std::vector<std::function<void(QWidget&)>>& steps) {
    std::size_t next = 0;
    // Each call marks the dialogs it answers; the settings dialog, for one, lives from call to call.
    static int calls = 0;
    const int call = ++calls;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        // A dialog made again may reuse the address of the last: each is marked when answered.
        if (dialog == nullptr || !dialog->isVisible() || dialog->property("answeredBy").toInt() == call) return;
        dialog->setProperty("answeredBy", call);
        // Run from a timer of its own: a timer does not fire again while its own slot runs, and a
        // step may open the next dialog.
        if (next < steps.size()) {
            QTimer::singleShot(0, dialog, [dialog, &step = steps[next++]] { step(*dialog); });
        } else if (auto* left = qobject_cast<QDialog*>(dialog)) {
            left->reject();
        }
    });
    poll.start();
    action();
    return next;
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
