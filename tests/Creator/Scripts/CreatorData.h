#pragma once

#include "platform/data/GameData.h"
#include "platform/time/Runtime.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

/// A game data folder holding the creator's settings asset (and whatever a test adds), opened as
/// the runtime's game data.
class CreatorData {
public:
    CreatorData(Runtime& runtime, bool mobileController) : runtime_(runtime) {
        folder_.Write("scenes.json", R"({"scenes": ["Empty"]})");
        folder_.Write("assets/CR_Settings.json", std::string(R"({"type": "CR_Settings", "mobileController": )") +
                                                     (mobileController ? "true" : "false") + "}");
        Open();
    }

    /// Writes one more file (relative to the folder) and opens the folder again.
    void Write(const std::string& relative, std::string_view text) {
        folder_.Write(relative, text);
        Open();
    }

private:
    void Open() {
        std::string error;
        EXPECT_TRUE(runtime_.Service<GameData>().Open(folder_.Path(), error)) << error;
    }

    Runtime& runtime_;
    TempFolder folder_;
};
