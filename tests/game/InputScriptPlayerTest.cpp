/*
 * Feeds short scripts to an input script player frame by frame and compares the device state, the
 * store, the log and the failure list with what the lines ask for. The device input and the player
 * come from one runtime, so tests read back the same input the player writes to. When the runtime
 * steps, lines that have come due are fed, components react, and expectations are judged on the
 * result. A probe component turns key presses into store entries and log lines. Failures are kept
 * as text that names the script, the line and the reason.
 */
#include "game/InputScriptPlayer.h"

#include "platform/audio/SoundSource.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeBuilder.h"
#include "platform/input/DeviceInput.h"
#include "platform/core/DiagnosticLog.h"
#include "platform/render/SurfaceRenderer.h"
#include "platform/services/AdNetwork.h"

#include "platform/services/PreferencesStore.h"
#include "platform/time/Runtime.h"
#include "platform/ui/ButtonColours.h"
#include "tests/support/CurrentMemoryStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Script times in the tests are mostly multiples of this, so a line at 0.04 falls due in the
// second frame.
constexpr float kFrame = 0.02f;

// Shows its text like a label, and counts presses of W into the store and the log.
class ScriptProbe : public SceneComponent {
    // The macro also declares Describe, which is defined below without a declaration in the class
    // body.
    GARAGE_COMPONENT(ScriptProbe, SceneComponent);

public:
    // These defaults double as test data: the field expectations further down compare against
    // "Ready", 12.5, false and an offset y of -4, so changing one changes their outcome.
    std::string text = "Ready";
    float speed = 12.5f;
    bool bold = false;
    ButtonColours colours;
    Vec2 offset{3.0f, -4.0f};

private:
    void OnFrame() override {
        // Reacts to the press edge and not to the held state, so a key held for several frames
        // counts once.
        if (Input().KeyPressed(KeyId::W)) {
            presses_ += 1;
            // The store is looked up at each press, so the count goes to whichever store is
            // current at that moment.
            PreferencesStore::Current().SetInt("presses", presses_);
            DiagnosticLog::Info("W pressed " + std::to_string(presses_) + " time(s)");
        }
    }
    // Not described as a field, so a script can see this count only through the store or the log.
    int presses_ = 0;
};

void ScriptProbe::Describe(TypeBuilder<ScriptProbe>& type) {
    // The strings are the names scripts use after the type name, as in ScriptProbe.speed. Members
    // of a record are reached with a further dot, as in ScriptProbe.offset.y.
    type.Field("text", &ScriptProbe::text)
        .Field("speed", &ScriptProbe::speed)
        .Field("bold", &ScriptProbe::bold)
        .Field("colours", &ScriptProbe::colours)
        .Field("offset", &ScriptProbe::offset);
}
// Field expectations look component types up by name, so the probe has to be registered before a
// script that names it is parsed.
GARAGE_REGISTER_COMPONENT(ScriptProbe)

InputScript Script(const std::string& text, const std::string& name = "t.txt") {
    // A function that returns a value cannot use the ASSERT macros, so a parse error is recorded
    // with EXPECT and the test goes on with an empty script. That fallback relies on empty text
    // parsing successfully.
    std::string error;
    std::optional<InputScript> script = InputScript::Parse(text, name, error);
    EXPECT_TRUE(script.has_value()) << error;
    return script ? *script : *InputScript::Parse("", name, error);
}

// A small scene: Canvas/Label (with a probe), an inactive Hidden and a bare Car at (1, 2, 3).
class InputScriptPlayerTest : public ::testing::Test {
protected:
    InputScriptPlayerTest() {
        SceneObject& canvas = CreateSceneObject("Canvas");
        CreateSceneObject("Label", &canvas.Node()).AttachComponent<ScriptProbe>();
        CreateSceneObject("Hidden").SetActive(false);
        CreateSceneObject("Car").Node().SetPosition(Vec3(1.0f, 2.0f, 3.0f));
        // Stands in for the UI layout: elements are reported at (10, 20) whatever their place in
        // the scene, which is why the touches below begin there. The name Offscreen selects the
        // case where an element exists but has no screen position.
        player.SetElementLocator([](const SceneObject& element) -> std::optional<Vec2> {
            if (element.name == "Offscreen") {
                return std::nullopt;
            }
            return Vec2(10.0f, 20.0f);
        });
    }

    // Time advances by count times 0.02 s, so five frames end at 0.1 s.
    void RunFrames(int count) { runtime.StepFrames(count, kFrame); }

    // What the device showed this frame: W's edges and every touch.
    std::string Shown() const {
        // Indexed by the numeric value of the touch phase, so the order here must follow the order
        // of that enum.
        static const char* const kPhases[] = {"Began", "Moved", "Stationary", "Ended", "Cancelled"};
        std::string shown = "W:";
        // The three places are pressed, released and held. The first frame of a press reads "P-H",
        // since the key is already held then, and the release frame reads "-R-".
        shown += input.KeyPressed(KeyId::W) ? 'P' : '-';
        shown += input.KeyReleased(KeyId::W) ? 'R' : '-';
        shown += input.KeyHeld(KeyId::W) ? 'H' : '-';
        for (const TouchPoint& touch : input.touches()) {
            // Each touch adds its finger id, phase and position rounded to whole pixels, for
            // example " 1:Moved(60,20)". Rounding keeps small float errors from the drag out of
            // the string comparison.
            shown += " " + std::to_string(touch.fingerId) + ":" + kPhases[static_cast<int>(touch.phase)] +
                     "(" + std::to_string(std::lround(touch.position.x)) + "," +
                     std::to_string(std::lround(touch.position.y)) + ")";
        }
        return shown;
    }

    // Members are built in this order and destroyed in reverse, so the log capture and the store
    // exist before the runtime and outlive it.
    LogCapture quiet;
    CurrentMemoryStore store;
    Runtime runtime;
    // Both references point into the runtime and are valid only while it lives, so they are
    // declared after it.
    DeviceInput& input = runtime.Service<DeviceInput>();
    InputScriptPlayer& player = runtime.Service<InputScriptPlayer>();
};

TEST_F(InputScriptPlayerTest, InputIsFedInTheFrameWhoseTimeReachesTheLine) {
    // The key goes down in the first frame and lifts at 0.1. The drag begins at x 10 at 0.06, is
    // halfway at 0.08, so x is 10 + 50 = 60, and lifts at 0.1 with x at 110.
    player.Add(Script("key hold W for 0.1\n"
                      "at 0.04 tap Canvas/Label\n"
                      "at 0.06 drag Canvas/Label by 100 0 over 0.04\n"));
    std::vector<std::string> frames;
    std::vector<bool> finished;
    for (int i = 0; i < 6; ++i) {
        RunFrames(1);
        // Read after each single frame, because the edges and the Began and Ended phases last one
        // frame and would be lost by stepping several at once.
        frames.push_back(Shown());
        finished.push_back(player.Finished());
    }
    // Frames end at 0.02, 0.04, ... 0.12 s. The tap's finger is still on the screen when the drag
    // starts, so the drag takes the next id; it lands on its end point as it lifts.
    EXPECT_EQ(frames, (std::vector<std::string>{
                          "W:P-H",
                          "W:--H 0:Began(10,20)",
                          "W:--H 0:Ended(10,20) 1:Began(10,20)",
                          "W:--H 1:Moved(60,20)",
                          "W:-R- 1:Ended(110,20)",
                          "W:---",
                      }));
    // The player is finished from the fifth frame on, the one at 0.1 s in which both the key and
    // the drag finger lift; a line that has started but not ended keeps it unfinished.
    EXPECT_EQ(finished, (std::vector<bool>{false, false, false, false, true, true}));
    EXPECT_TRUE(player.Failures().empty());
}

TEST_F(InputScriptPlayerTest, HeldButtonsOverlapAndFingersAreReusedOnceOffTheScreen) {
    // The holds written for 0 and 0.02 both fall due in the frame that ends at 0.02, so they need
    // two fingers. The second lifts at 0.04 and the first at 0.06, which frees id 0 for the tap at
    // 0.1. The explicit touch down on finger 0 in that same frame then finds it taken.
    player.Add(Script("hold Canvas/Label for 0.06\n"
                      "at 0.02 hold Canvas/Label for 0.02\n"
                      "at 0.1 tap Canvas/Label\n"
                      "at 0.1 touch down 0 5 5\n"));
    std::vector<std::string> frames;
    for (int i = 0; i < 6; ++i) {
        RunFrames(1);
        frames.push_back(Shown());
    }
    EXPECT_EQ(frames, (std::vector<std::string>{
                          "W:--- 0:Began(10,20) 1:Began(10,20)",
                          "W:--- 0:Stationary(10,20) 1:Ended(10,20)",
                          "W:--- 0:Ended(10,20)",
                          "W:---",
                          "W:--- 0:Began(10,20)",
                          "W:--- 0:Ended(10,20)",
                      }));
    // ASSERT stops the test here if the list has another size, so the index below cannot run past
    // an empty list.
    ASSERT_EQ(player.Failures().size(), 1u);
    EXPECT_EQ(player.Failures()[0],
              "t.txt:4: step failed: at 0.1 touch down 0 5 5; finger 0 is already down");
}

TEST_F(InputScriptPlayerTest, ScriptsRunSideBySideAndExpectationsSeeTheirFramesInput) {
    // W is tapped in the second frame. At 0.02 the store has no count yet, so "absent" holds and
    // the int check fails; at 0.04 the probe has already handled the press when the expectations
    // are judged, so both of those hold.
    player.Add(Script("at 0.04 key tap W\n", "a.txt"));
    player.Add(Script("at 0.02 expect store absent presses\n"
                      "at 0.02 expect store int presses 1\n"
                      "at 0.04 expect store int presses 1\n"
                      "at 0.04 expect log \"W pressed 1 time(s)\"\n",
                      "b.txt"));
    RunFrames(3);
    // A failed expectation counts as checked too, so the total is 4 with one failure.
    EXPECT_EQ(player.ExpectationsChecked(), 4);
    ASSERT_EQ(player.Failures().size(), 1u);
    EXPECT_EQ(
        player.Failures()[0],
        "b.txt:2: expectation failed: at 0.02 expect store int presses 1; saw nothing under \"presses\"");
}

TEST_F(InputScriptPlayerTest, EachKindOfExpectationHoldsOrSaysWhatWasSeen) {
    struct Case {
        std::string line;
        std::string seen; // empty: the expectation holds
    };
    // The rows pin down the finer rules. Store kinds must match, so an int 3 fails a float 3, and
    // a false field does not equal the number 0. A path without an object fails even "active
    // false", while an inactive object still counts as present for "missing". Tolerances decide
    // near values: 0.52 against 0.5 holds within 0.05, 0.6 does not. For a position the reported
    // figure is the distance, 0.5 between z 3 and z 3.5.
    const std::vector<Case> cases = {
        {"expect text Canvas/Label \"Ready\"", ""},
        {"expect text Canvas/Label \"Go\"", "\"Ready\" (ScriptProbe.text)"},
        {"expect text Nowhere \"Go\"", "no object at \"Nowhere\""},
        {"expect text Car \"Go\"", "no component with a text field on \"Car\""},
        {"expect active Canvas/Label true", ""},
        {"expect active Hidden false", ""},
        {"expect active Hidden true", "it inactive"},
        {"expect active Canvas false", "it active"},
        {"expect active Nowhere false", "no object at \"Nowhere\""},
        {"expect missing Nowhere", ""},
        {"expect missing Hidden", "an inactive object there"},
        {"expect store int laps 3", ""},
        {"expect store int laps 4", "the int 3"},
        {"expect store float laps 3", "the int 3"},
        {"expect store float volume 0.52 within 0.05", ""},
        {"expect store float volume 0.6 within 0.05", "the float 0.5"},
        {"expect store string driver \"Ana\"", ""},
        {"expect store string driver \"ana\"", "the string \"Ana\""},
        {"expect store absent ghost", ""},
        {"expect store absent driver", "the string \"Ana\""},
        {"expect store int ghost 1", "nothing under \"ghost\""},
        {"expect log \"engine on\"", ""},
        {"expect log \"engine\"", "no such line among 1 logged (the last: \"engine on\")"},
        {"expect log contains \"engine\"", ""},
        {"expect log contains \"brakes\"", "no such line among 1 logged (the last: \"engine on\")"},
        {"expect position Car 1 2 3", ""},
        {"expect position Car 1 2 3.05 within 0.1", ""},
        {"expect position Car 1 2 3.5 within 0.1", "(1, 2, 3), 0.5 away"},
        {"expect field Canvas/Label ScriptProbe.speed 12.5", ""},
        {"expect field Canvas/Label ScriptProbe.speed 12 within 0.1", "12.5"},
        {"expect field Canvas/Label ScriptProbe.text \"Ready\"", ""},
        {"expect field Canvas/Label ScriptProbe.bold true", "false"},
        {"expect field Canvas/Label ScriptProbe.bold 0", "false"},
        {"expect field Car ScriptProbe.speed 1", "no ScriptProbe on \"Car\""},
        // Read-only state: every component's switch, a sound source's playback.
        {"expect field Canvas/Label ScriptProbe.enabled true", ""},
        {"expect field Car SoundSource.enabled false", "true"},
        {"expect field Car SoundSource.isPlaying false", ""},
        {"expect field Car SoundSource.playCount 1", "0"},
        {"expect field Car SoundSource.lastOneShot \"horn\"", "\"\""},
        // Car draws its own copies; Parked draws the shared asset.
        {"expect material Car 0 _Color 0 1 0 0.5", ""},
        {"expect material Car 0 _Color 0 1 0 0.45 within 0.1", ""},
        {"expect material Car 0 _Color 1 0 0 1", "(0, 1, 0, 0.5) on \"Paint (Instance)\""},
        {"expect material Parked 0 _Color 1 0 0 1", ""},
        {"expect material Parked 0 _EmissionColor 0 0 0 1", "no colour property \"_EmissionColor\" on \"Paint\""},
        {"expect material Car 1 _Color 1 0 0 1", "slot 1 empty"},
        {"expect material Car 2 _Color 1 0 0 1", "2 material slot(s) on \"Car\""},
        {"expect material Canvas 0 _Color 1 0 0 1", "no SurfaceRenderer on \"Canvas\""},
        {"expect keyword Car 0 _EMISSION true", ""},
        {"expect keyword Parked 0 _EMISSION false", ""},
        {"expect keyword Parked 0 _EMISSION true", "it off on \"Paint\" (keywords on: none)"},
        {"expect keyword Car 0 _EMISSION false", "it on on \"Paint (Instance)\" (keywords on: _EMISSION)"},
        {"expect keyword Nowhere 0 _EMISSION false", "no object at \"Nowhere\""},
        {"expect field Canvas/Label ScriptProbe.colours.fadeDuration 0.1", ""},
        {"expect field Canvas/Label ScriptProbe.colours.colourMultiplier 2", "1"},
        {"expect field Canvas/Label ScriptProbe.offset.y -4", ""},
    };
    for (const Case& c : cases) {
        // Each case builds its own log, store and scene, so nothing carries over from the row
        // before. The messages that say "among 1 logged" depend on this.
        LogCapture log;
        auto prefs = PreferencesStore::InMemory();
        // The current store is set through a raw pointer while prefs keeps ownership, so it has to
        // be pointed elsewhere before the iteration ends.
        PreferencesStore::SetCurrent(prefs.get());
        prefs->SetInt("laps", 3);
        prefs->SetFloat("volume", 0.5f);
        prefs->SetString("driver", "Ana");
        Runtime fresh;
        SceneObject& canvas = CreateSceneObject("Canvas");
        CreateSceneObject("Label", &canvas.Node()).AttachComponent<ScriptProbe>();
        CreateSceneObject("Hidden").SetActive(false);
        SceneObject& car = CreateSceneObject("Car");
        car.Node().SetPosition(Vec3(1.0f, 2.0f, 3.0f));
        car.AttachComponent<SoundSource>();
        auto paint = std::make_shared<SurfaceMaterial>();
        paint->name = "Paint";
        paint->SetColour({1.0f, 0.0f, 0.0f, 1.0f});
        auto& carRenderer = car.AttachComponent<SurfaceRenderer>();
        // A null second entry makes a slot that exists but is empty. Slot 1 then reports "slot 1
        // empty", whereas slot 2 is past the end and reports the number of slots.
        carRenderer.SetSharedMaterials({paint, nullptr});
        // Changing the colour through materials() affects only this renderer's copy, named "Paint
        // (Instance)". The shared paint stays red with no keyword on, which the rows for Parked
        // check.
        carRenderer.materials()[0]->SetColour({0.0f, 1.0f, 0.0f, 0.5f});
        carRenderer.materials()[0]->EnableKeyword("_EMISSION");
        CreateSceneObject("Parked").AttachComponent<SurfaceRenderer>().SetSharedMaterials({paint});
        InputScriptPlayer& checker = fresh.Service<InputScriptPlayer>();
        // The one line in the captured log, and so also the "last" line that failed log
        // expectations quote.
        DiagnosticLog::Info("engine on");
        // The line carries no time, so it is due at 0 and is judged in the single step that
        // follows.
        checker.Add(Script(c.line));
        fresh.Step(kFrame);

        EXPECT_EQ(checker.ExpectationsChecked(), 1) << c.line;
        // An empty seen means no failure at all; otherwise the whole message is rebuilt, with the
        // script line repeated word for word between the prefix and what was seen.
        const std::string expected =
            c.seen.empty() ? "" : "t.txt:1: expectation failed: " + c.line + "; saw " + c.seen;
        EXPECT_EQ(checker.Failures().empty() ? "" : checker.Failures()[0], expected);
        // Makes the fixture's store current again before prefs is destroyed at the end of this
        // iteration.
        PreferencesStore::SetCurrent(store.get());
    }
}

TEST_F(InputScriptPlayerTest, ElementsThatCannotBePressedAreFailedSteps) {
    CreateSceneObject("Offscreen");
    // The lines are all due in the first frame, and each reports its own reason. A failed step
    // therefore does not stop the ones after it.
    player.Add(Script("tap Nowhere\n"
                      "tap Hidden\n"
                      "hold Offscreen for 1\n"
                      "touch move 4 1 1\n"
                      "touch up 4\n"));
    RunFrames(1);
    EXPECT_EQ(player.Failures(), (std::vector<std::string>{
                                     "t.txt:1: step failed: tap Nowhere; no object at \"Nowhere\"",
                                     "t.txt:2: step failed: tap Hidden; the object at \"Hidden\" is inactive",
                                     "t.txt:3: step failed: hold Offscreen for 1; the UI cannot place "
                                     "\"Offscreen\" on the screen",
                                     "t.txt:4: step failed: touch move 4 1 1; finger 4 is not down",
                                     "t.txt:5: step failed: touch up 4; finger 4 is not down",
                                 }));
    // The failed lines left no finger on the screen.
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputScriptPlayerTest, WithoutALocatorTapsOnElementsFail) {
    // Removes the locator the fixture installed, so an object that exists and is active still
    // cannot be tapped.
    player.SetElementLocator(nullptr);
    player.Add(Script("tap Canvas/Label\n"));
    RunFrames(1);
    EXPECT_EQ(player.Failures(),
              (std::vector<std::string>{"t.txt:1: step failed: tap Canvas/Label; no UI element locator is "
                                        "installed, so \"Canvas/Label\" cannot be found on the screen"}));
}

TEST_F(InputScriptPlayerTest, LinesARunEndsBeforeAreReportedOncePerScript) {
    player.Add(Script("at 0.02 expect active Canvas true\n"
                      "at 1 key press W\n"
                      "at 2 expect active Canvas true\n"
                      "at 3 key release W\n"));
    RunFrames(5);
    EXPECT_FALSE(player.Finished());
    // The unreached lines become failures here, when the run is declared over; until then the
    // player is just unfinished.
    player.EndRun();
    EXPECT_EQ(
        player.Failures(),
        (std::vector<std::string>{"t.txt:2: not reached: at 1 key press W; the run ended at 0.100 s, before "
                                  "it and 2 more line(s)"}));
}

TEST_F(InputScriptPlayerTest, MouseLinesMoveThePointerAndTurnTheWheelForOneFrame) {
    // A line without a time keeps that of the line before, so both scrolls share the frame at 0.04
    // with the second move and add up: 2 - 0.5 = 1.5.
    player.Add(Script("mouse move 100 50\n"
                      "at 0.04 mouse move 130 40\n"
                      "mouse scroll 2\n"
                      "mouse scroll -0.5\n"));
    RunFrames(1);
    EXPECT_TRUE(input.mousePresent());
    EXPECT_EQ(input.pointerPosition(), Vec2(100.0f, 50.0f));
    EXPECT_EQ(input.mouseDelta(), Vec2(0.0f)) << "the first position is where the pointer appears";
    RunFrames(1);
    EXPECT_EQ(input.pointerPosition(), Vec2(130.0f, 40.0f));
    // The difference of the two positions: 130 - 100 = 30 and 40 - 50 = -10.
    EXPECT_EQ(input.mouseDelta(), Vec2(30.0f, -10.0f));
    EXPECT_FLOAT_EQ(input.scrollDelta(), 1.5f);
    // No line is due in this frame, so movement and wheel must fall back to zero by themselves.
    RunFrames(1);
    EXPECT_EQ(input.mouseDelta(), Vec2(0.0f));
    EXPECT_EQ(input.scrollDelta(), 0.0f);
}

TEST_F(InputScriptPlayerTest, TiltFeedsTheSensor) {
    // The second line takes the sensor away altogether, which is different from a reading of zero.
    player.Add(Script("tilt 0.5 -1 0\n"
                      "at 0.04 tilt none\n"));
    RunFrames(1);
    EXPECT_TRUE(input.hasTiltSensor());
    EXPECT_EQ(input.tilt(), Vec3(0.5f, -1.0f, 0.0f));
    RunFrames(1);
    EXPECT_FALSE(input.hasTiltSensor());
}

TEST_F(InputScriptPlayerTest, AdsLinesSetTheLoadedAdTypes) {
    player.Add(Script("ads loaded banner rewarded\n"
                      "at 0.04 ads loaded none\n"));
    AdNetwork& ads = runtime.Service<AdNetwork>();
    // All three types are asked for here, so the interstitial counts as not loaded only because
    // the script's list leaves it out.
    ads.Initialize(std::string(48, 'a'), AdType::Interstitial | AdType::Banner | AdType::RewardedVideo, nullptr);
    RunFrames(1);
    EXPECT_FALSE(ads.IsLoaded(AdType::Interstitial));
    EXPECT_TRUE(ads.IsLoaded(AdType::Banner));
    EXPECT_TRUE(ads.IsLoaded(AdType::RewardedVideo));
    RunFrames(1);
    EXPECT_FALSE(ads.IsLoaded(AdType::Banner));
}

} // namespace
