// The user's options; each field is named after its key in the settings file.
#pragma once

#include <string>

#include "model/length_limits.h"

namespace nanakamado {

// How a length limit is chosen.
enum LengthIndex : int { kLengthEstimate = 0, kLengthFixed = 1, kLengthNoLimit = 2 };

struct AppSettings {
    int MinIndex = kLengthEstimate;
    int MaxIndex = kLengthEstimate;
    int MinPosition = 3;  // fixed shortest length in characters (2–8 in the dialog)
    int MaxPosition = 8;  // fixed longest length in characters (3–32 in the dialog)
    bool InputSort = false;
    bool OutputSort = false;
    bool SaveStatus = false;
    bool CloseQuery = false;
    std::u16string OpenFolder;  // where the open dialog starts; ends with a separator
};

// The length limits of the settings, as the model takes them. An index the dialog never writes
// (a hand-edited file) gives a limit that no part meets.
LengthLimits ModelLengthLimits(const AppSettings& settings);

// The defaults, with OpenFolder set to the executable's folder.
AppSettings DefaultAppSettings(std::u16string executableFolder);

}  // namespace nanakamado
