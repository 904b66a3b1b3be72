// A URL opener that records what it was asked to open.
#pragma once

#include <vector>

#include "desktop/url_opener.h"

namespace nanakamado::desktop::testing {

class RecordingOpener : public UrlOpener {
public:
    bool Open(const QUrl& url) override {
        opened.push_back(url);
        return answer;
    }
    std::vector<QUrl> opened;
    bool answer = true;
};

}  // namespace nanakamado::desktop::testing
