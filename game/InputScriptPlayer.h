#pragma once

#include "game/InputScript.h"
#include "platform/math/Vector.h"
#include "platform/core/DiagnosticLog.h"
#include "platform/time/Runtime.h"

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

class DeviceInput;
class SceneObject;

/// Plays input scripts into the runtime's DeviceInput and checks their expectations.
///
/// Scripts added before the first frame run side by side, each on its own timeline from the
/// runtime's start (line times are unscaled seconds, see InputScript). In every frame, just before
/// the device snapshot, the input lines that have come due are fed; at the very end of the frame
/// the expectations that have come due are checked. A failed expectation or a step that cannot be
/// done (an element that is not there, or that the UI cannot place) is recorded as one line
/// "script:line: ..." and the run goes on, so one run reports every failure.
///
/// Log expectations look at every line written since the player was created.
class InputScriptPlayer : public RuntimeService, private LogListener {
public:
    /// Gives the pixel point (origin bottom-left) on which to press a UI element, or nothing when
    /// the element is not on the screen.
    using ElementLocator = std::function<std::optional<Vec2>(const SceneObject&)>;

    explicit InputScriptPlayer(Runtime& runtime);
    ~InputScriptPlayer() override;
    InputScriptPlayer(const InputScriptPlayer&) = delete;
    InputScriptPlayer& operator=(const InputScriptPlayer&) = delete;

    /// Adds a script to play.
    void Add(InputScript script);
    /// Sets how taps, holds and drags find their elements on the screen. Without a locator every
    /// such step fails with a message saying so.
    void SetElementLocator(ElementLocator locator) { locator_ = std::move(locator); }

    /// True once every line of every script has run, every hold and drag has ended and every
    /// script's end time has come.
    bool Finished() const;
    /// Records a failure for each script with lines that never came due (the run was too short).
    void EndRun();

    /// Every failure so far, one line each, in the order they happened.
    const std::vector<std::string>& Failures() const { return failures_; }
    /// Number of expectations checked so far, held or not.
    int ExpectationsChecked() const { return checked_; }

private:
    struct Playing {
        InputScript script;
        std::size_t nextInput = 0; // next line to feed (expectations are skipped)
        std::size_t nextCheck = 0; // next expectation to check (input lines are skipped)
    };
    // A finger a tap, hold or drag has on the screen.
    struct Gesture {
        int fingerId = 0;
        Vec2 from{0.0f, 0.0f};
        Vec2 offset{0.0f, 0.0f};
        double start = 0.0;
        double end = 0.0;
        bool lifted = false; // the lift has been fed; the finger is free from the next frame
    };
    struct KeyRelease {
        KeyId key = KeyId::A;
        double time = 0.0;
    };

    void Feed();
    void Check();
    bool Due(double time) const;
    void Run(const Playing& playing, const InputScript::Line& line);
    void StartGesture(const Playing& playing, const InputScript::Line& line, const std::string& path,
                      Vec2 offset, double seconds);
    int FreeFinger() const;
    // What was seen when the expectation does not hold; nothing when it holds.
    std::optional<std::string> Evaluate(const InputScript::Command& command) const;
    void Fail(const Playing& playing, const InputScript::Line& line, std::string_view what,
              std::string_view why);
    void OnLogEntry(const LogEntry& entry) override;

    Runtime& runtime_;
    DeviceInput& input_;
    ElementLocator locator_;
    std::vector<Playing> scripts_;
    std::vector<Gesture> gestures_;
    std::vector<KeyRelease> keyReleases_;
    std::set<int> fingersDown_;
    std::vector<std::string> logLines_;
    std::vector<std::string> failures_;
    int checked_ = 0;
};
