/*
 * Checks which links OpenLink accepts, and that an accepted one reaches the opener program as a
 * single unchanged argument. RecordingOpener stands in for that program and writes down what it
 * received, which Opened reads back; LogCapture counts the warnings for refused links and for an
 * opener that cannot be started.
 */
#include "platform/services/OpenLink.h"

#include "platform/core/DiagnosticLog.h"
#include "tests/support/RecordingOpener.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

class OpenLinkTest : public ::testing::Test {
protected:
    std::vector<std::string> Opened() const { return opener_.Opened(); }

    RecordingOpener opener_;
};

TEST_F(OpenLinkTest, AWebOrMailLinkIsHandedToTheOpenerAsOneArgument) {
    LogCapture log;
    EXPECT_TRUE(OpenLink("https://example.com/garage?car=1&tint=0.5"));
    // The scheme is matched without regard to case, and the link is passed on as it was written.
    EXPECT_TRUE(OpenLink("HTTP://example.com"));
    EXPECT_TRUE(OpenLink("mailto:team@example.com"));
    // Openers run side by side, so they may record in any order.
    EXPECT_THAT(Opened(), ::testing::UnorderedElementsAre("1|https://example.com/garage?car=1&tint=0.5",
                                                          "1|HTTP://example.com", "1|mailto:team@example.com"));
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(OpenLinkTest, ShellCharactersReachTheOpenerUnchangedAndRunNothing) {
    // Each link below would create this file if a shell took part: through a command separator, a
    // substitution, backquotes and a pipe.
    const std::string marker = (opener_.Folder() / "ran").string();
    const std::vector<std::string> hostile = {
        "https://example.com/;touch " + marker,
        "https://example.com/$(touch " + marker + ")",
        "https://example.com/`touch " + marker + "`",
        "https://example.com/ | touch " + marker,
    };
    for (const std::string& url : hostile) {
        EXPECT_TRUE(OpenLink(url)) << url;
    }
    std::vector<std::string> expected;
    for (const std::string& url : hostile) {
        expected.push_back("1|" + url);
    }
    EXPECT_THAT(Opened(), ::testing::UnorderedElementsAreArray(expected));
    EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST_F(OpenLinkTest, AnythingButAPlainWebOrMailLinkIsRefusedWithOneWarning) {
    // Other schemes, text the opener could take for an option, line breaks and other control
    // characters, and links lacking a scheme or its colon.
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
        // A new capture for each link, so exactly one entry must come from the two calls below; as
        // OpenLink warns, IsOpenableLink has to stay silent.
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
    // Unset before the first ASSERT, which could leave the test early and pass the setting on to
    // later tests.
    unsetenv("GARAGE_LINK_OPENER");
    ASSERT_EQ(log.Entries().size(), 1u);
    // rfind from position 0 gives 0 only when the text starts with this prefix.
    EXPECT_EQ(log.Entries()[0].text.rfind("OpenLink: could not start garage-no-such-opener", 0), 0u);
    EXPECT_TRUE(Opened().empty());
}

} // namespace
