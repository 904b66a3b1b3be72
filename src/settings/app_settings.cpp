#include "settings/app_settings.h"

namespace nanakamado {

AppSettings DefaultAppSettings(std::u16string executableFolder) {
    AppSettings settings;
    if (!executableFolder.empty() && executableFolder.back() != u'/' && executableFolder.back() != u'\\') {
        executableFolder.push_back(u'/');
    }
    settings.OpenFolder = std::move(executableFolder);
    return settings;
}

}  // namespace nanakamado
