// Process-wide state that the window's commands share.
#pragma once

#include <QFileInfo>
#include <QString>
#include <memory>

#include "model/name_model.h"
#include "model/random_source.h"
#include "settings/app_settings.h"

namespace nanakamado::ui {

struct AppState {
    AppSettings Options;
    // Replaced whole by each analysis; running walks keep the model they started with.
    std::shared_ptr<NameModel> Model = std::make_shared<NameModel>();
    bool AbortRequested = false;
    bool ModelCurrent = false;
    QString SourceFileName;
    int GenerationCount = 10;
    RandomSource Random{RandomSource::SeedFromClock()};
    // What the file dialogs remember between uses.
    int OpenFilterIndex = 1;
    QString LastWordFile;
    QString LastResultFile;
};

// The caption of the window and of the message boxes.
inline QString ApplicationTitle() {
    return QStringLiteral("ナナカマド");
}

// The file-name part of a path (the text after its last separator), for status texts.
inline QString FileNamePart(const QString& path) {
    return QFileInfo(path).fileName();
}

// The file-name part of SourceFileName.
inline QString SourceDisplayName(const AppState& state) {
    return FileNamePart(state.SourceFileName);
}

}  // namespace nanakamado::ui
