// A URL opener that records what it was asked to open.
#pragma once

#include <vector>

#include "desktop/url_opener.h"

namespace nanakamado::desktop::testing {

class RecordingOpener : public UrlOpener {
public:
    void Open(const QUrl& url, QObject*, OpenFailed failed) override {
        opened.push_back(url);
        if (!failure.isEmpty()) failed(failure);
    }
    std::vector<QUrl> opened;
    QString failure;  // when set, the opening fails with this reason
};

}  // namespace nanakamado::desktop::testing
