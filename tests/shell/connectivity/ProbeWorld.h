#pragma once

#include "platform/core/Scene.h"
#include "platform/data/GameData.h"
#include "platform/scenes/SceneService.h"
#include "platform/services/WebFetch.h"
#include "platform/time/Runtime.h"
#include "tests/support/TempFolder.h"
#include "tools/test_server/LoopbackServer.h"

#include <gtest/gtest.h>

#include <string>

/// A loopback server, and a runtime whose game data sets the probe addresses to two of its paths
/// (the watchdog's and the on-demand check's), with an empty scene and a popup object that starts
/// hidden. The server is declared first so it outlives the runtime's connections.
class ProbeWorld {
public:
    ProbeWorld(const std::string& watchdogPath, const std::string& popupPath) {
        data_.Write("scenes.json", R"({"scenes": ["Menu"]})");
        data_.Write("scenes/Menu.json", R"({"objects": []})");
        data_.Write("assets/ProbeAddresses.json", R"({"type": "ProbeAddresses", "watchdogUrl": ")" +
                                                      AddressOf(watchdogPath) + R"(", "popupUrl": ")" +
                                                      AddressOf(popupPath) + "\"}");
        std::string error;
        EXPECT_TRUE(runtime.Service<GameData>().Open(data_.Path(), error)) << error;
        EXPECT_TRUE(runtime.Service<SceneService>().LoadSceneNow("Menu", error)) << error;
        popup = &CreateSceneObject("NoInternetPopup");
        popup->SetActive(false);
    }

    /// The server's address for a path; "refused" gives an address where nothing listens.
    std::string AddressOf(const std::string& path) {
        if (path != "refused") {
            return server.Url(path);
        }
        LoopbackServer gone;
        const std::string url = gone.Url("/ok");
        gone.Stop();
        return url;
    }

    WebFetchService& Web() { return runtime.Service<WebFetchService>(); }

    LoopbackServer server;

private:
    TempFolder data_;

public:
    Runtime runtime;
    SceneObject* popup = nullptr;
};
