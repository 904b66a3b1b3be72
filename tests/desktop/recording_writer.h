// A launcher writer that records where it was asked to write, and writes nothing.
#pragma once

#include <vector>

#include "desktop/launcher.h"

namespace nanakamado::desktop::testing {

class RecordingWriter : public LauncherWriter {
public:
    QString Write(LauncherPlace place, const QString& executable) override {
        written.push_back({place, executable});
        return QStringLiteral("/launchers/%1.desktop").arg(static_cast<int>(place));
    }
    struct Call {
        LauncherPlace place;
        QString executable;
    };
    std::vector<Call> written;
};

}  // namespace nanakamado::desktop::testing
