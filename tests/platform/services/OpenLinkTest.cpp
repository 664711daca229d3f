#include "platform/services/OpenLink.h"

#include "platform/core/DiagnosticLog.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Puts a recording stub named xdg-open first on PATH: it appends its argument count and its first
// argument to a file, one line per start.
class OpenLinkTest : public ::testing::Test {
protected:
    OpenLinkTest() {
        const char* path = std::getenv("PATH");
        savedPath_ = path != nullptr ? path : "";
        const std::filesystem::path stub = folder_.Path() / "xdg-open";
        folder_.Write("xdg-open", "#!/bin/sh\nprintf '%s|%s\\n' \"$#\" \"$1\" >> '" + Record().string() + "'\n");
        std::filesystem::permissions(stub, std::filesystem::perms::owner_all);
        setenv("PATH", (folder_.Path().string() + ":" + savedPath_).c_str(), 1);
        unsetenv("GARAGE_LINK_OPENER");
    }
    ~OpenLinkTest() override {
        WaitForLinkOpeners();
        setenv("PATH", savedPath_.c_str(), 1);
    }

    std::filesystem::path Record() const { return folder_.Path() / "opened.txt"; }

    /// What the stub was started with, one "count|argument" line per start.
    std::vector<std::string> Opened() const {
        WaitForLinkOpeners();
        std::vector<std::string> lines;
        std::ifstream in(Record());
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }

    TempFolder folder_;
    std::string savedPath_;
};

TEST_F(OpenLinkTest, AWebOrMailLinkIsHandedToTheOpenerAsOneArgument) {
    LogCapture log;
    EXPECT_TRUE(OpenLink("https://example.com/garage?car=1&tint=0.5"));
    EXPECT_TRUE(OpenLink("HTTP://example.com"));
    EXPECT_TRUE(OpenLink("mailto:team@example.com"));
    EXPECT_EQ(Opened(), (std::vector<std::string>{"1|https://example.com/garage?car=1&tint=0.5",
                                                  "1|HTTP://example.com", "1|mailto:team@example.com"}));
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(OpenLinkTest, ShellCharactersReachTheOpenerUnchangedAndRunNothing) {
    const std::string marker = (folder_.Path() / "ran").string();
    const std::vector<std::string> hostile = {
        "https://example.com/;touch " + marker,
        "https://example.com/$(touch " + marker + ")",
        "https://example.com/`touch " + marker + "`",
        "https://example.com/ | touch " + marker,
    };
    for (const std::string& url : hostile) {
        EXPECT_TRUE(OpenLink(url)) << url;
    }
    const std::vector<std::string> opened = Opened();
    ASSERT_EQ(opened.size(), hostile.size());
    for (std::size_t i = 0; i < hostile.size(); ++i) {
        EXPECT_EQ(opened[i], "1|" + hostile[i]);
    }
    EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST_F(OpenLinkTest, AnythingButAPlainWebOrMailLinkIsRefusedWithOneWarning) {
    const char* refused[] = {
        "file:///etc/passwd",
        "javascript:alert(1)",
        "-e https://example.com",
        "--help",
        "https://example.com/\ntouch /tmp/x",
        "https://example.com/\rx",
        "https://example.com/\x7f",
        "example.com",
        "",
        "ftp://example.com",
        "https//example.com",
    };
    for (const char* url : refused) {
        SCOPED_TRACE(url);
        LogCapture log;
        EXPECT_FALSE(IsOpenableLink(url));
        EXPECT_FALSE(OpenLink(url));
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].level, LogLevel::Warning);
        // The warning cannot be split by a control character of the URL.
        EXPECT_EQ(log.Entries()[0].text.find('\n'), std::string::npos);
    }
    EXPECT_TRUE(Opened().empty());
}

TEST_F(OpenLinkTest, AMissingOpenerIsOneWarning) {
    setenv("GARAGE_LINK_OPENER", "garage-no-such-opener", 1);
    LogCapture log;
    EXPECT_FALSE(OpenLink("https://example.com"));
    unsetenv("GARAGE_LINK_OPENER");
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].text.rfind("OpenLink: could not start garage-no-such-opener", 0), 0u);
    EXPECT_TRUE(Opened().empty());
}

} // namespace
