// Dialog answers scripted by a test; every request is recorded.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>

#include "ui/dialogs.h"
#include "ui/main_window.h"

namespace nanakamado::ui::testing {

struct MessageSeen {
    QMessageBox::Icon icon;
    QString caption;
    QString text;
    QMessageBox::StandardButtons buttons;
};

class ScriptedDialogs : public Dialogs {
public:
    OpenFilesAnswer OpenFiles(QWidget*, const OpenFilesRequest& request) override {
        openRequests.push_back(request);
        if (openAnswers.empty()) return {};
        OpenFilesAnswer answer = openAnswers.front();
        openAnswers.pop_front();
        return answer;
    }
    QString SaveFile(QWidget*, const SaveFileRequest& request) override {
        saveRequests.push_back(request);
        if (saveAnswers.empty()) return {};
        QString answer = saveAnswers.front();
        saveAnswers.pop_front();
        return answer;
    }
    QMessageBox::StandardButton Message(QWidget*, QMessageBox::Icon icon, const QString& caption, const QString& text,
                                        QMessageBox::StandardButtons buttons) override {
        messages.push_back({icon, caption, text, buttons});
        if (onMessage) onMessage();
        if (messageAnswers.empty()) return QMessageBox::Ok;
        const auto answer = messageAnswers.front();
        messageAnswers.pop_front();
        return answer;
    }

    std::optional<PaneFontChoice> ChooseFont(QWidget*, const PaneFontChoice& start) override {
        fontStarts.push_back(start);
        return onChooseFont ? onChooseFont(start) : std::nullopt;
    }

    std::deque<OpenFilesAnswer> openAnswers;
    std::deque<QString> saveAnswers;
    std::deque<QMessageBox::StandardButton> messageAnswers;
    std::function<void()> onMessage;  // runs while a box "is shown"
    // The chooser's answer for a start font; without one, every choice is cancelled.
    std::function<std::optional<PaneFontChoice>(const PaneFontChoice& start)> onChooseFont;
    std::vector<PaneFontChoice> fontStarts;
    std::vector<OpenFilesRequest> openRequests;
    std::vector<SaveFileRequest> saveRequests;
    std::vector<MessageSeen> messages;
};

// Gives the window scripted dialogs and returns them, for the test to script and read.
inline ScriptedDialogs* ScriptDialogs(MainWindow& window) {
    auto scripted = std::make_unique<ScriptedDialogs>();
    ScriptedDialogs* raw = scripted.get();
    window.SetDialogs(std::move(scripted));
    return raw;
}

}  // namespace nanakamado::ui::testing
