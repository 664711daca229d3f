#pragma once

#include "platform/services/OpenLink.h"
#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

/// While it lives, a recording stub named xdg-open comes first on PATH (and GARAGE_LINK_OPENER is
/// unset), so OpenLink starts the stub instead of the desktop's opener. The stub appends its
/// argument count and first argument to a file, one "count|argument" line per start.
class RecordingOpener {
public:
    RecordingOpener() {
        const char* path = std::getenv("PATH");
        savedPath_ = path != nullptr ? path : "";
        folder_.Write("xdg-open", "#!/bin/sh\nprintf '%s|%s\\n' \"$#\" \"$1\" >> '" + Record().string() + "'\n");
        std::filesystem::permissions(folder_.Path() / "xdg-open", std::filesystem::perms::owner_all);
        setenv("PATH", (folder_.Path().string() + ":" + savedPath_).c_str(), 1);
        unsetenv("GARAGE_LINK_OPENER");
    }
    ~RecordingOpener() {
        WaitForLinkOpeners();
        setenv("PATH", savedPath_.c_str(), 1);
    }
    RecordingOpener(const RecordingOpener&) = delete;
    RecordingOpener& operator=(const RecordingOpener&) = delete;

    /// A folder of the stub's own, for files a test expects never to appear.
    const std::filesystem::path& Folder() const { return folder_.Path(); }

    /// What the stub was started with so far, once every started opener has ended.
    std::vector<std::string> Opened() const {
        WaitForLinkOpeners();
        std::vector<std::string> lines;
        std::ifstream in(Record());
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }

private:
    std::filesystem::path Record() const { return folder_.Path() / "opened.txt"; }

    TempFolder folder_;
    std::string savedPath_;
};
