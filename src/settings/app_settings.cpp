/*
 * Translates the stored options into the limits the model takes, and builds the default options.
 */
#include "settings/app_settings.h"

namespace nanakamado {
namespace {

// Writes length only for a fixed limit or an unknown index, where unmet takes its place; the other
// modes leave it as LengthLimits set it.
void SetLimit(int index, int position, std::int32_t unmet, LengthMode& mode, std::int32_t& length) {
    switch (index) {
        case kLengthEstimate: mode = LengthMode::Estimate; break;
        case kLengthFixed:
            mode = LengthMode::Fixed;
            length = position;
            break;
        case kLengthNoLimit: mode = LengthMode::None; break;
        default:
            mode = LengthMode::Fixed;
            length = unmet;
            break;
    }
}

}  // namespace

LengthLimits ModelLengthLimits(const AppSettings& settings) {
    LengthLimits limits;
    SetLimit(settings.MinIndex, settings.MinPosition, kNoLengthLimit, limits.minMode, limits.minLength);
    SetLimit(settings.MaxIndex, settings.MaxPosition, 0, limits.maxMode, limits.maxLength);
    return limits;
}

AppSettings DefaultAppSettings(std::u16string executableFolder) {
    AppSettings settings;
    // Either separator counts, so "/opt/app" gains a slash and "C:\App\" stays as it is. An empty
    // folder stays empty, as a lone slash would mean the root.
    if (!executableFolder.empty() && executableFolder.back() != u'/' && executableFolder.back() != u'\\') {
        executableFolder.push_back(u'/');
    }
    settings.OpenFolder = std::move(executableFolder);
    return settings;
}

}  // namespace nanakamado
