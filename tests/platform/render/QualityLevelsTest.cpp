/*
 * Exercises quality levels through static calls, with a Runtime alive in each test before the
 * first call. Selecting a level copies its settings into the current ones, which can then be
 * changed one by one without moving the current index. The fixture writes a small data folder and
 * opens it through GameData, so that a level list in the data replaces the built-in six or is
 * refused with an exact message. The last test opens the game's own data instead.
 */
#include "platform/render/QualityLevels.h"

#include "platform/data/GameData.h"
#include "platform/core/DiagnosticLog.h"
#include "platform/time/Runtime.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(QualityLevelsTest, BuiltInLevelsStartAtMediumAndSelectAppliesALevelsSettings) {
    Runtime runtime;
    EXPECT_EQ(QualityLevels::names(),
              (std::vector<std::string>{"Very Low", "Low", "Medium", "High", "Very High", "Ultra"}));
    // Levels count from 0, so 2 is "Medium".
    EXPECT_EQ(QualityLevels::current(), 2);

    EXPECT_TRUE(QualityLevels::Select(5, true));
    EXPECT_EQ(QualityLevels::current(), 5);
    EXPECT_EQ(QualityLevels::anisotropicMode(), QualityLevels::Level(5).anisotropicMode);
    EXPECT_EQ(QualityLevels::textureMipLimit(), QualityLevels::Level(5).textureMipLimit);
    EXPECT_EQ(QualityLevels::vSyncCount(), QualityLevels::Level(5).vSyncCount);
    EXPECT_EQ(QualityLevels::antiAliasing(), QualityLevels::Level(5).antiAliasing);

    // Without the expensive changes the anti-aliasing of the level before stays.
    EXPECT_TRUE(QualityLevels::Select(0, false));
    EXPECT_EQ(QualityLevels::current(), 0);
    EXPECT_EQ(QualityLevels::textureMipLimit(), QualityLevels::Level(0).textureMipLimit);
    // The current level is 0 by now, yet the value still has to match level 5, the last one
    // selected with true.
    EXPECT_EQ(QualityLevels::antiAliasing(), QualityLevels::Level(5).antiAliasing);

    // The settings can be changed one by one, with the numbers as given.
    QualityLevels::SetAnisotropicMode(16);
    QualityLevels::SetTextureMipLimit(2);
    QualityLevels::SetVSyncCount(0);
    EXPECT_EQ(QualityLevels::anisotropicMode(), 16);
    EXPECT_EQ(QualityLevels::textureMipLimit(), 2);
    EXPECT_EQ(QualityLevels::vSyncCount(), 0);
    EXPECT_EQ(QualityLevels::current(), 0);
}

TEST(QualityLevelsTest, ALevelOutsideTheListIsRefusedWithOneWarningAndChangesNothing) {
    Runtime runtime;
    QualityLevels::Select(3, true);
    // A value set by hand on top of level 3 shows whether a refused call touches the settings as
    // well as the index.
    QualityLevels::SetAnisotropicMode(8);
    // With six levels the valid range is 0 to 5, so -1 and 6 lie just outside either end.
    for (int level : {-1, 6, 100}) {
        // A new capture in each pass makes the expected count of one entry apply to that level
        // alone.
        LogCapture log;
        EXPECT_FALSE(QualityLevels::Select(level, true));
        ASSERT_EQ(log.Entries().size(), 1u) << level;
        EXPECT_EQ(log.Entries()[0].level, LogLevel::Warning);
        EXPECT_EQ(log.Entries()[0].text, "QualityLevels: no quality level " + std::to_string(level) +
                                             " (levels 0 to 5); the level stays 3");
        EXPECT_EQ(QualityLevels::current(), 3);
        EXPECT_EQ(QualityLevels::anisotropicMode(), 8);
    }
}

class QualityLevelsDataTest : public ::testing::Test {
protected:
    /// Opens a data folder holding this QualityLevels asset; false (with the error) when refused.
    bool Open(const std::string& asset, std::string& error) {
        folder.Write("scenes.json", R"({"scenes": ["Main"]})");
        folder.Write("scenes/Main.json", R"({"objects": []})");
        folder.Write("assets/QualityLevels.json", asset);
        GameData& data = runtime.Service<GameData>();
        // CheckAll runs only once Open has succeeded, so error comes from the first step that
        // fails.
        return data.Open(folder.Path(), error) && data.CheckAll(error);
    }

    Runtime runtime;
    TempFolder folder;
};

TEST_F(QualityLevelsDataTest, TheGamesDataNamesTheLevelsAndTheOneToStartAt) {
    std::string error;
    ASSERT_TRUE(Open(R"({"type": "QualityLevelList", "defaultLevel": 1, "levels": [
        {"name": "Fast", "textureMipLimit": 1}, {"name": "Pretty", "anisotropicMode": 4, "vSyncCount": 1}]})",
                     error))
        << error;
    EXPECT_EQ(QualityLevels::names(), (std::vector<std::string>{"Fast", "Pretty"}));
    // No Select call comes before this: opening the data has already made level 1, "Pretty",
    // current and applied its settings.
    EXPECT_EQ(QualityLevels::current(), 1);
    EXPECT_EQ(QualityLevels::anisotropicMode(), 4);
    EXPECT_EQ(QualityLevels::vSyncCount(), 1);
    EXPECT_TRUE(QualityLevels::Select(0, true));
    EXPECT_EQ(QualityLevels::textureMipLimit(), 1);
    LogCapture log;
    // Two levels give the valid indices 0 and 1, so 2 is one past the end.
    EXPECT_FALSE(QualityLevels::Select(2, true));
}

TEST_F(QualityLevelsDataTest, AListWithoutLevelsUnnamedLevelsOrAStrayDefaultIsRefused) {
    const std::string file = (folder.Path() / "assets/QualityLevels.json").generic_string();
    // Item numbers in the messages count from 0: in the second case "A" is item 0 and the nameless
    // entry is item 1.
    const std::pair<const char*, std::string> cases[] = {
        {R"({"type": "QualityLevelList", "levels": []})", "\"levels\" must list at least one quality level"},
        {R"({"type": "QualityLevelList", "levels": [{"name": "A"}, {"anisotropicMode": 2}]})",
         "levels: item 1: a quality level needs a \"name\""},
        {R"({"type": "QualityLevelList", "defaultLevel": 2, "levels": [{"name": "A"}, {"name": "B"}]})",
         "\"defaultLevel\" must be one of the levels, 0 to 1"},
    };
    for (const auto& [asset, problem] : cases) {
        std::string error;
        EXPECT_FALSE(Open(asset, error));
        EXPECT_EQ(error, file + ": " + problem);
    }
}

// Calls Open without CheckAll, so this covers the number of levels and not the rest of the game's
// data.
TEST(QualityLevelsGameTest, TheGameHasAtLeastSixLevels) {
    Runtime runtime;
    std::string error;
    ASSERT_TRUE(runtime.Service<GameData>().Open(GARAGE_GAME_DATA, error)) << error;
    EXPECT_GE(QualityLevels::count(), 6);
}

} // namespace
