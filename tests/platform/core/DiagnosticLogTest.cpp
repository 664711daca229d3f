/*
 * Checks that log messages are captured with level, text and context, that printing to stderr
 * obeys the print level, and that level names are parsed. Capturing and printing are tested
 * separately, both through the static DiagnosticLog calls.
 */
#include "platform/core/Scene.h"
#include "platform/core/DiagnosticLog.h"
#include "platform/time/Runtime.h"

#include <gtest/gtest.h>

namespace {

TEST(DiagnosticLogTest, CapturesLevelsTextsExactlyAndTheContextName) {
    Runtime runtime;
    SceneObject& car = CreateSceneObject("Vell");
    LogCapture log;
    DiagnosticLog::Info("✅ Машина выбрана: 2");
    DiagnosticLog::Warning("[Tuning] ⚠️ группа пуста", &car);
    DiagnosticLog::Error("plain English");

    ASSERT_EQ(log.Entries().size(), 3u);
    EXPECT_EQ(log.Entries()[0].level, LogLevel::Info);
    EXPECT_EQ(log.Entries()[0].text, "✅ Машина выбрана: 2");
    // The entry holds the object's name as text.
    EXPECT_EQ(log.Entries()[1].context, "Vell");
    EXPECT_EQ(log.Entries()[2].level, LogLevel::Error);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[Tuning] ⚠️ группа пуста"));
    // Level and text must both match; the same text was logged only as a warning.
    EXPECT_FALSE(log.Contains(LogLevel::Error, "[Tuning] ⚠️ группа пуста"));
}

TEST(DiagnosticLogTest, PrintsOneLinePerEntryAtOrAboveThePrintLevel) {
    // The print level is shared by the whole process, so it is saved here and restored before the
    // check.
    const LogLevel previous = DiagnosticLog::PrintLevel();
    DiagnosticLog::SetPrintLevel(LogLevel::Warning);
    ::testing::internal::CaptureStderr();
    DiagnosticLog::Info("hidden");
    DiagnosticLog::Warning("shown");
    const std::string printed = ::testing::internal::GetCapturedStderr();
    DiagnosticLog::SetPrintLevel(previous);
    EXPECT_EQ(printed, "[warning] shown\n");
}

TEST(DiagnosticLogTest, ParsesLevelNames) {
    LogLevel level = LogLevel::Info;
    EXPECT_TRUE(DiagnosticLog::ParseLevel("error", level));
    EXPECT_EQ(level, LogLevel::Error);
    // Names are matched with their case, and an empty one is refused.
    EXPECT_FALSE(DiagnosticLog::ParseLevel("Error", level));
    EXPECT_FALSE(DiagnosticLog::ParseLevel("", level));
}

} // namespace
