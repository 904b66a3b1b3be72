// Process-wide state that the window's commands share.
#pragma once

#include <QString>
#include <memory>

#include "model/name_model.h"
#include "model/random_source.h"
#include "settings/app_settings.h"

namespace nanakamado::ui {

struct AppState {
    AppSettings Settings;
    // Replaced whole by each analysis; running walks keep the model they started with.
    std::shared_ptr<NameModel> Model = std::make_shared<NameModel>();
    bool AbortRequested = false;
    bool ModelCurrent = false;
    QString SourceFileName;
    int GenerationCount = 10;
    RandomSource Random{RandomSource::SeedFromClock()};
};

// The caption of the window and of the message boxes.
inline QString ApplicationTitle() { return QStringLiteral("ナナカマド"); }

// The file-name part of SourceFileName for status texts.
QString SourceDisplayName(const AppState& state);

}  // namespace nanakamado::ui
