// The user's options; each field is named after its key in the settings file.
#pragma once

#include <string>

#include "model/length_limits.h"

namespace nanakamado {

// How a length limit is chosen.
enum LengthIndex : int { kLengthEstimate = 0, kLengthFixed = 1, kLengthNoLimit = 2 };

struct AppSettings {
    int MinIndex = kLengthEstimate;  // how the shortest length is chosen: a LengthIndex
    int MaxIndex = kLengthEstimate;  // how the longest length is chosen: a LengthIndex
    int MinPosition = 3;             // a length: the fixed shortest in characters (2–8), the spin position
    int MaxPosition = 8;             // a length: the fixed longest in characters (3–32), the spin position
    bool InputSort = false;          // sorts the word pane (the walks' input) after each extraction
    bool OutputSort = false;         // sorts the result pane after each generation
    bool SaveStatus = false;         // writes the window, the options and the fonts at close
    bool CloseQuery = false;         // asks before the window closes
    std::u16string OpenFolder;       // where the open dialog starts; ends with a separator
};

// The length limits of the settings, as the model takes them. An index the dialog never writes
// (a hand-edited file) gives a limit that no part meets.
LengthLimits ModelLengthLimits(const AppSettings& settings);

// The defaults, with OpenFolder set to the executable's folder.
AppSettings DefaultAppSettings(std::u16string executableFolder);

}  // namespace nanakamado
