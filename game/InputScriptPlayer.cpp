/*
 * Drives the game from timed script lines and records, as text, each step that could not be done
 * and each expectation that did not hold. Every script has two cursors over the same list of
 * lines: Feed moves one and passes input lines to Run, Check moves the other and passes
 * expectations to Evaluate. Taps, holds and drags become gesture records that later Feed calls
 * advance and lift, and held keys become pending releases. The set of fingers in use and the log
 * lines are shared by all scripts. Failures end in one list through Fail, and neither cursor goes
 * back, so a line is tried once.
 */
#include "game/InputScriptPlayer.h"

#include "platform/data/FieldCodec.h"

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/input/DeviceInput.h"
#include "platform/render/SurfaceRenderer.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/MessageText.h"
#include "platform/services/PreferencesStore.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace {

// Frame times add up in floats, so sixty frames of 1/60 s may end a hair before 1 s; a line is due
// when the clock is this close to its time.
constexpr double kTimeSlack = 1e-6;

// With seven digits the float 0.1, which widens to 0.10000000149, prints as 0.1, and 1234567890
// prints as 1.234568e+09.
std::string Number(double value) {
    std::ostringstream out;
    out.precision(7); // floats carry about seven digits; more would show only their rounding
    out << value;
    return out.str();
}

std::string Describe(const Json& value) {
    if (value.is_string()) {
        return Quoted(value.get<std::string>());
    }
    if (value.is_number()) {
        return Number(value.get<double>());
    }
    return value.dump();
}

// Types must agree before values are compared: a field holding true does not match an expected 1,
// and the text "1" does not match either. The tolerance is inclusive and counts for numbers only.
// A NaN on either side fails, because comparing it with the tolerance gives false.
bool Matches(const Json& seen, const InputScript::Value& expected, double tolerance) {
    if (const bool* flag = std::get_if<bool>(&expected)) {
        return seen.is_boolean() && seen.get<bool>() == *flag;
    }
    if (const double* number = std::get_if<double>(&expected)) {
        return seen.is_number() && std::fabs(seen.get<double>() - *number) <= tolerance;
    }
    return seen.is_string() && seen.get<std::string>() == std::get<std::string>(expected);
}

// The address handed over is that of the SceneComponent part, so whatever In works out has to
// start from there and not from a derived type's own address.
Json FieldValue(const SceneComponent& component, const FieldInfo& field) {
    return field.ops->ToJson(field.In(static_cast<const void*>(&component)));
}

// The visit is compiled for every type the state can hold, so adding one that Json cannot be built
// from breaks the build here.
Json StateJson(const SceneComponent& component, const StateInfo& state) {
    return std::visit([](const auto& value) { return Json(value); },
                      state.read(static_cast<const void*>(&component)));
}

// Words the entry for a failure message. The kind is asked first because each getter reads one
// type; a float 2.5 gives "the float 2.5", so a mismatch of kind shows as clearly as a mismatch of
// value.
std::string StoreEntry(const PreferencesStore& store, const std::string& key) {
    switch (store.KindOf(key)) {
    case PreferencesStore::EntryKind::None:
        return "nothing under " + Quoted(key);
    case PreferencesStore::EntryKind::Int:
        return "the int " + std::to_string(store.GetInt(key));
    case PreferencesStore::EntryKind::Float:
        return "the float " + Number(static_cast<double>(store.GetFloat(key)));
    case PreferencesStore::EntryKind::String:
        return "the string " + Quoted(store.GetString(key));
    }
    return {};
}

std::string Position(Vec3 p) {
    return "(" + Number(p.x) + ", " + Number(p.y) + ", " + Number(p.z) + ")";
}

std::string ColourText(Colour c) {
    return "(" + Number(c.r) + ", " + Number(c.g) + ", " + Number(c.b) + ", " + Number(c.a) + ")";
}

// The material that slot `slot` of the object's first renderer draws; null with `why` set when
// there is no such object, renderer, slot or material.
const SurfaceMaterial* DrawnMaterialAt(const World& world, const std::string& path, int slot, std::string& why) {
    // The true makes the lookup include inactive objects, so a material can be checked while its
    // object is switched off.
    const SceneObject* object = world.FindObjectByPath(path, true);
    if (object == nullptr) {
        why = "no object at " + Quoted(path);
        return nullptr;
    }
    const auto* renderer = object->FindComponent<SurfaceRenderer>();
    if (renderer == nullptr) {
        why = "no SurfaceRenderer on " + Quoted(path);
        return nullptr;
    }
    // A negative slot turns into a huge unsigned index here, so the one range check below rejects
    // it as well: -1 on an object with two slots reports "2 material slot(s)".
    const auto index = static_cast<std::size_t>(slot);
    if (index >= renderer->slotCount()) {
        why = std::to_string(renderer->slotCount()) + " material slot(s) on " + Quoted(path);
        return nullptr;
    }
    const SurfaceMaterial* material = renderer->DrawnMaterial(index);
    if (material == nullptr) {
        why = "slot " + std::to_string(slot) + " empty";
    }
    return material;
}

} // namespace

InputScriptPlayer::InputScriptPlayer(Runtime& runtime)
    : runtime_(runtime), input_(runtime.Service<DeviceInput>()) {
    input_.AddFeeder([this] { Feed(); });
    runtime.AddToPhase(FramePhase::ScriptChecks, [this] { Check(); });
    DiagnosticLog::AddListener(this);
}

InputScriptPlayer::~InputScriptPlayer() {
    DiagnosticLog::RemoveListener(this);
}

// Both cursors start at zero. Feed and Check hold references into scripts_ while they loop, so a
// script must not be added from inside either of them: growing the vector could move its elements.
void InputScriptPlayer::Add(InputScript script) {
    scripts_.push_back({std::move(script)});
}

// Inputs, expectations, gesture ends, key releases and script ends all use this one test, so they
// agree on which frame a time belongs to. With the clock at 0.9999995 a line at 1.0 is due, since
// 1.0 is below 1.0000005.
bool InputScriptPlayer::Due(double time) const {
    return time <= runtime_.Clock().unscaledTime + kTimeSlack;
}

bool InputScriptPlayer::Finished() const {
    // Each cursor steps over the other kind of line without looking at its time, so one of them
    // can reach the end while the other still waits; both must be there. With no scripts this is
    // true at once.
    const bool linesDone = std::all_of(scripts_.begin(), scripts_.end(), [this](const Playing& playing) {
        const std::size_t count = playing.script.Lines().size();
        return playing.nextInput == count && playing.nextCheck == count && Due(playing.script.EndTime());
    });
    // A gesture counts as done once its lift has been fed, though its record stays until the next
    // Feed. A finger put down by a touch line, or a key pressed without a release, does not hold
    // the run open.
    const bool gesturesDone =
        std::all_of(gestures_.begin(), gestures_.end(), [](const Gesture& g) { return g.lifted; });
    return linesDone && gesturesDone && keyReleases_.empty();
}

void InputScriptPlayer::EndRun() {
    char ended[32];
    std::snprintf(ended, sizeof ended, "%.3f", runtime_.Clock().unscaledTime);
    for (const Playing& playing : scripts_) {
        const auto& lines = playing.script.Lines();
        const InputScript::Line* first = nullptr;
        int left = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // A line is left over when the cursor for its own kind has not passed it. Take a tap
            // at 1 s, an expectation at 2 s and a tap at 3 s, with the run ending at 1.5 s:
            // nextInput is 2 and nextCheck is 1, so the last two lines are left, the expectation
            // is reported and the text adds "1 more line(s)".
            if (i >= (lines[i].IsExpectation() ? playing.nextCheck : playing.nextInput)) {
                first = first != nullptr ? first : &lines[i];
                ++left;
            }
        }
        if (first != nullptr) {
            std::string why = "the run ended at " + std::string(ended) + " s";
            if (left > 1) {
                why += ", before it and " + std::to_string(left - 1) + " more line(s)";
            }
            Fail(playing, *first, "not reached", why);
        }
    }
}

// The order matters: ids of lifted fingers are freed first, then running gestures and key releases
// are fed, and new lines come last. A gesture started by a line is therefore first moved in the
// next frame.
void InputScriptPlayer::Feed() {
    // Fingers lifted in the previous frame are free again.
    for (const Gesture& gesture : gestures_) {
        if (gesture.lifted) {
            fingersDown_.erase(gesture.fingerId);
        }
    }
    // The records can go only after the loop above, which reads the finger ids from them.
    std::erase_if(gestures_, [](const Gesture& g) { return g.lifted; });

    const double now = runtime_.Clock().unscaledTime;
    for (Gesture& gesture : gestures_) {
        const bool ending = Due(gesture.end);
        // The last frame lands exactly on the end point, whatever the frame times added up to.
        const double progress =
            ending ? 1.0 : std::clamp((now - gesture.start) / (gesture.end - gesture.start), 0.0, 1.0);
        input_.SetTouch(gesture.fingerId, gesture.from + gesture.offset * static_cast<float>(progress));
        // The end position is set before the lift, so the touch ends there and not where the
        // previous frame left it.
        if (ending) {
            input_.EndTouch(gesture.fingerId);
            gesture.lifted = true;
        }
    }
    // Releases go before new lines, so when a hold ends at 2.0 and another line presses the same
    // key at 2.0, the key is released and then pressed again. erase_if calls the predicate once
    // per entry, so feeding the release inside it happens once.
    std::erase_if(keyReleases_, [this](const KeyRelease& release) {
        if (!Due(release.time)) {
            return false;
        }
        input_.ReleaseKey(release.key);
        return true;
    });

    for (Playing& playing : scripts_) {
        const auto& lines = playing.script.Lines();
        for (; playing.nextInput < lines.size(); ++playing.nextInput) {
            const InputScript::Line& line = lines[playing.nextInput];
            if (line.IsExpectation()) {
                continue;
            }
            // The first input line that is not due stops this script for the frame, so later lines
            // wait behind it even if their own time is earlier. Other scripts are not held up.
            if (!Due(line.time)) {
                break;
            }
            // The cursor moves on whether or not the step worked; a failed step is not tried again
            // in the next frame.
            Run(playing, line);
        }
    }
}

// Looks once, in the first frame in which the expectation is due, and does not wait for it to
// become true. After a long frame several expectations may come due together, and all of them see
// the same state.
void InputScriptPlayer::Check() {
    for (Playing& playing : scripts_) {
        const auto& lines = playing.script.Lines();
        for (; playing.nextCheck < lines.size(); ++playing.nextCheck) {
            const InputScript::Line& line = lines[playing.nextCheck];
            if (!line.IsExpectation()) {
                continue;
            }
            if (!Due(line.time)) {
                break;
            }
            ++checked_;
            if (const std::optional<std::string> seen = Evaluate(line.command)) {
                Fail(playing, line, "expectation failed", "saw " + *seen);
            }
        }
    }
}

// Feed filters out expectations before calling this. A command that matches no branch does nothing
// and reports nothing, so a new kind of input needs its own branch.
void InputScriptPlayer::Run(const Playing& playing, const InputScript::Line& line) {
    using Script = InputScript;
    if (const auto* tap = std::get_if<Script::Tap>(&line.command)) {
        StartGesture(playing, line, tap->path, Vec2(0.0f), 0.0);
    } else if (const auto* hold = std::get_if<Script::Hold>(&line.command)) {
        StartGesture(playing, line, hold->path, Vec2(0.0f), hold->seconds);
    } else if (const auto* drag = std::get_if<Script::Drag>(&line.command)) {
        StartGesture(playing, line, drag->path, drag->offset, drag->seconds);
    } else if (const auto* key = std::get_if<Script::Key>(&line.command)) {
        switch (key->action) {
        case Script::KeyAction::Press:
            input_.PressKey(key->key);
            break;
        case Script::KeyAction::Release:
            input_.ReleaseKey(key->key);
            break;
        case Script::KeyAction::Tap:
            input_.PressKey(key->key);
            input_.ReleaseKey(key->key);
            break;
        case Script::KeyAction::Hold:
            // The release is queued after this frame's releases were handled, so even a very short
            // hold keeps the key down until the next Feed. A hold of 0.5 s on a line at 1.0 is
            // released at 1.5, also when the line ran at 1.03.
            input_.PressKey(key->key);
            // Timed from the line, not from this frame, so a late frame does not lengthen the hold.
            keyReleases_.push_back({key->key, line.time + key->seconds});
            break;
        }
    } else if (const auto* touch = std::get_if<Script::Touch>(&line.command)) {
        // The set also holds the fingers of running gestures and of other scripts, so putting
        // finger 0 down fails while a drag elsewhere is using it.
        const bool down = fingersDown_.contains(touch->fingerId);
        const std::string finger = "finger " + std::to_string(touch->fingerId);
        switch (touch->action) {
        case Script::TouchAction::Down:
            if (down) {
                Fail(playing, line, "step failed", finger + " is already down");
                return;
            }
            fingersDown_.insert(touch->fingerId);
            input_.SetTouch(touch->fingerId, touch->position);
            break;
        case Script::TouchAction::Move:
            if (!down) {
                Fail(playing, line, "step failed", finger + " is not down");
                return;
            }
            input_.SetTouch(touch->fingerId, touch->position);
            break;
        case Script::TouchAction::Up:
        case Script::TouchAction::Cancel:
            if (!down) {
                Fail(playing, line, "step failed", finger + " is not down");
                return;
            }
            // The id leaves the set at once, but the device may still show the touch in this
            // frame; FreeFinger looks at the device too, so a gesture does not take the id too
            // early.
            fingersDown_.erase(touch->fingerId);
            touch->action == Script::TouchAction::Up ? input_.EndTouch(touch->fingerId)
                                                     : input_.CancelTouch(touch->fingerId);
            break;
        }
    } else if (const auto* tilt = std::get_if<Script::Tilt>(&line.command)) {
        // A tilt line without an acceleration takes the sensor away; one with a value makes it
        // present and then sets the reading.
        input_.SetTiltSensorPresent(tilt->acceleration.has_value());
        if (tilt->acceleration) {
            input_.SetTilt(*tilt->acceleration);
        }
    } else if (const auto* mouse = std::get_if<Script::Mouse>(&line.command)) {
        if (mouse->action == Script::Mouse::Action::Move) {
            input_.SetPointerPosition(mouse->position);
        } else {
            input_.AddScroll(mouse->scroll);
        }
    } else if (const auto* ads = std::get_if<Script::AdsLoaded>(&line.command)) {
        runtime_.Service<AdNetwork>().SetLoadedTypes(ads->types);
    }
}

void InputScriptPlayer::StartGesture(const Playing& playing, const InputScript::Line& line,
                                     const std::string& path, Vec2 offset, double seconds) {
    World& world = runtime_.Objects();
    const SceneObject* element = world.FindObjectByPath(path);
    if (element == nullptr) {
        // The first lookup finds active objects only. This second one, which includes inactive
        // ones, serves just to tell a switched-off element from a wrong path in the message.
        const bool inactive = world.FindObjectByPath(path, true) != nullptr;
        Fail(playing, line, "step failed",
             (inactive ? "the object at " + Quoted(path) + " is inactive" : "no object at " + Quoted(path)));
        return;
    }
    // Calling an empty std::function throws, so a missing locator is turned into a recorded
    // failure first.
    if (!locator_) {
        Fail(playing, line, "step failed",
             "no UI element locator is installed, so " + Quoted(path) + " cannot be found on the screen");
        return;
    }
    const std::optional<Vec2> point = locator_(*element);
    if (!point) {
        Fail(playing, line, "step failed", "the UI cannot place " + Quoted(path) + " on the screen");
        return;
    }
    Gesture gesture;
    gesture.fingerId = FreeFinger();
    gesture.from = *point;
    gesture.offset = offset;
    // Times count from the line and not from the current frame, so a late start shortens the
    // visible gesture instead of shifting its end.
    gesture.start = line.time;
    gesture.end = line.time + seconds;
    // The finger is reserved right away, so two taps that come due in the same frame get different
    // ids, for example 0 and 1.
    fingersDown_.insert(gesture.fingerId);
    input_.SetTouch(gesture.fingerId, gesture.from);
    if (seconds <= 0.0) {
        // Down and up before one frame: the device shows it Began now and Ended in the next frame.
        input_.EndTouch(gesture.fingerId);
        // The gesture is still stored below, since the next Feed needs the record to free the
        // finger.
        gesture.lifted = true;
    }
    gestures_.push_back(gesture);
}

// Gives the lowest id from zero up that is free in both places: with 0 in the set and 1 still
// shown as moving on the device, the answer is 2.
int InputScriptPlayer::FreeFinger() const {
    // A finger the device still shows on the screen is not free yet, even when its lift has been
    // fed: a tap's lift is only seen a frame later, and reusing its id would merge two touches.
    const auto onScreen = [this](int finger) {
        return std::any_of(input_.touches().begin(), input_.touches().end(),
                           [finger](const TouchPoint& touch) {
                               return touch.fingerId == finger && touch.phase != TouchPhase::Ended &&
                                      touch.phase != TouchPhase::Cancelled;
                           });
    };
    int finger = 0;
    while (fingersDown_.contains(finger) || onScreen(finger)) {
        ++finger;
    }
    return finger;
}

// The returned text is put after "saw " by Check, so each branch words what was found and not what
// was wanted. Lookups include inactive objects, which lets a script check hidden elements.
std::optional<std::string> InputScriptPlayer::Evaluate(const InputScript::Command& command) const {
    using Script = InputScript;
    const World& world = runtime_.Objects();
    const auto noObject = [](const std::string& path) { return "no object at " + Quoted(path); };

    if (const auto* text = std::get_if<Script::ExpectText>(&command)) {
        const SceneObject* object = world.FindObjectByPath(text->path, true);
        if (object == nullptr) {
            return noObject(text->path);
        }
        // The first live component that has a "text" field decides the result; a later one with
        // the right text is not looked at.
        for (const auto& component : object->Components()) {
            const FieldInfo* field = component->IsDestroyed() ? nullptr : component->Type().FindField("text");
            if (field == nullptr) {
                continue;
            }
            const Json value = FieldValue(*component, *field);
            if (value.is_string() && value.get<std::string>() == text->text) {
                return std::nullopt;
            }
            return Describe(value) + " (" + component->Type().name + ".text)";
        }
        return "no component with a text field on " + Quoted(text->path);
    }
    if (const auto* active = std::get_if<Script::ExpectActive>(&command)) {
        const SceneObject* object = world.FindObjectByPath(active->path, true);
        if (object == nullptr) {
            return noObject(active->path);
        }
        if (object->activeInHierarchy() == active->active) {
            return std::nullopt;
        }
        return object->activeInHierarchy() ? std::string("it active") : std::string("it inactive");
    }
    if (const auto* missing = std::get_if<Script::ExpectMissing>(&command)) {
        // An inactive object still counts as present, so this holds only when nothing is at the
        // path.
        const SceneObject* object = world.FindObjectByPath(missing->path, true);
        if (object == nullptr) {
            return std::nullopt;
        }
        return std::string(object->activeInHierarchy() ? "an active" : "an inactive") + " object there";
    }
    if (const auto* store = std::get_if<Script::ExpectStore>(&command)) {
        const PreferencesStore& prefs = PreferencesStore::Current();
        using Kind = PreferencesStore::EntryKind;
        // The kind has to match before the value counts: a stored float 1 does not satisfy an
        // expected int 1. Ints and strings are compared exactly.
        const Kind kind = prefs.KindOf(store->key);
        bool held = false;
        switch (store->kind) {
        case Script::StoreKind::Int:
            held = kind == Kind::Int &&
                   static_cast<double>(prefs.GetInt(store->key)) == std::get<double>(store->value);
            break;
        case Script::StoreKind::Float:
            // The tolerance absorbs the rounding of floats: the stored float 0.1 lies about 1.5e-9
            // away from the double 0.1, so an exact comparison would fail.
            held = kind == Kind::Float && std::fabs(static_cast<double>(prefs.GetFloat(store->key)) -
                                                    std::get<double>(store->value)) <= store->tolerance;
            break;
        case Script::StoreKind::String:
            held = kind == Kind::String && prefs.GetString(store->key) == std::get<std::string>(store->value);
            break;
        case Script::StoreKind::Absent:
            held = kind == Kind::None;
            break;
        }
        return held ? std::nullopt : std::optional<std::string>(StoreEntry(prefs, store->key));
    }
    if (const auto* log = std::get_if<Script::ExpectLog>(&command)) {
        // Earlier lines stay in the list after a match, so one logged line can satisfy several
        // expectations. Without the substring flag the whole line has to be equal.
        const bool found = std::any_of(logLines_.begin(), logLines_.end(), [log](const std::string& line) {
            return log->substring ? line.find(log->text) != std::string::npos : line == log->text;
        });
        if (found) {
            return std::nullopt;
        }
        if (logLines_.empty()) {
            return std::string("nothing logged yet");
        }
        return "no such line among " + std::to_string(logLines_.size()) +
               " logged (the last: " + Quoted(logLines_.back()) + ")";
    }
    if (const auto* pose = std::get_if<Script::ExpectPosition>(&command)) {
        const SceneObject* object = world.FindObjectByPath(pose->path, true);
        if (object == nullptr) {
            return noObject(pose->path);
        }
        const Vec3 position = object->Node().position();
        // This is the straight-line distance, not a limit per axis: being 0.03 off in x and 0.04
        // off in y counts as 0.05.
        const double off = static_cast<double>(Distance(position, pose->position));
        if (off <= pose->tolerance) {
            return std::nullopt;
        }
        return Position(position) + ", " + Number(off) + " away";
    }
    if (const auto* expectField = std::get_if<Script::ExpectField>(&command)) {
        const SceneObject* object = world.FindObjectByPath(expectField->path, true);
        if (object == nullptr) {
            return noObject(expectField->path);
        }
        const TypeInfo* type = ComponentRegistry::Instance().Find(expectField->typeName);
        // A type name the registry does not know ends in the same message as a component that is
        // not on the object.
        const SceneComponent* component = type != nullptr ? object->FindComponent(*type) : nullptr;
        if (component == nullptr) {
            return "no " + expectField->typeName + " on " + Quoted(expectField->path);
        }
        // A registered field, else read-only state (a component's `enabled`, a sound's `isPlaying`).
        const FieldInfo* field = component->Type().FindField(expectField->fieldName);
        const StateInfo* state = field == nullptr ? component->Type().FindState(expectField->fieldName) : nullptr;
        if (field == nullptr && state == nullptr) {
            return "no field " + Quoted(expectField->fieldName) + " on its " + component->Type().name;
        }
        Json value = field != nullptr ? FieldValue(*component, *field) : StateJson(*component, *state);
        // Each name goes one level deeper: from {"x": 1, "y": 2} the member "x" leaves 1 to be
        // compared. A missing name, or a value that is not an object, ends the walk with a message
        // showing the value reached so far.
        for (const std::string& member : expectField->members) {
            if (!value.is_object() || !value.contains(member)) {
                return "no member " + Quoted(member) + " in " + Describe(value);
            }
            // The member lives inside value, so it is copied out before value is overwritten.
            value = Json(value[member]);
        }
        if (Matches(value, expectField->value, expectField->tolerance)) {
            return std::nullopt;
        }
        return Describe(value);
    }
    if (const auto* expectMaterial = std::get_if<Script::ExpectMaterial>(&command)) {
        std::string why;
        const SurfaceMaterial* material = DrawnMaterialAt(world, expectMaterial->path, expectMaterial->slot, why);
        if (material == nullptr) {
            return why;
        }
        if (!material->HasColour(expectMaterial->property)) {
            return "no colour property " + Quoted(expectMaterial->property) + " on " + Quoted(material->name);
        }
        const Colour seen = material->GetColour(expectMaterial->property);
        const Colour& wanted = expectMaterial->colour;
        const float channels[4][2] = {{seen.r, wanted.r}, {seen.g, wanted.g}, {seen.b, wanted.b}, {seen.a, wanted.a}};
        // Every channel must be within the tolerance by itself, alpha included. With a tolerance
        // of 0.01, a red of 0.505 against 0.5 passes, but an alpha of 0.9 against 1 fails the
        // whole colour.
        const bool held = std::all_of(std::begin(channels), std::end(channels), [&](const float(&pair)[2]) {
            return std::fabs(static_cast<double>(pair[0]) - static_cast<double>(pair[1])) <= expectMaterial->tolerance;
        });
        if (held) {
            return std::nullopt;
        }
        return ColourText(seen) + " on " + Quoted(material->name);
    }
    if (const auto* expectKeyword = std::get_if<Script::ExpectKeyword>(&command)) {
        std::string why;
        const SurfaceMaterial* material = DrawnMaterialAt(world, expectKeyword->path, expectKeyword->slot, why);
        if (material == nullptr) {
            return why;
        }
        if (material->IsKeywordEnabled(expectKeyword->keyword) == expectKeyword->enabled) {
            return std::nullopt;
        }
        // The enabled keywords are joined with single spaces and listed in the message, so a
        // misspelt name in the script is easy to spot.
        std::string on;
        for (const std::string& keyword : material->enabledKeywords()) {
            on += (on.empty() ? "" : " ") + keyword;
        }
        return std::string(expectKeyword->enabled ? "it off" : "it on") + " on " + Quoted(material->name) +
               " (keywords on: " + (on.empty() ? "none" : on) + ")";
    }
    // Arriving here counts as an expectation that holds, so a new kind of expectation needs a
    // branch above or it would pass unchecked.
    return std::nullopt;
}

void InputScriptPlayer::Fail(const Playing& playing, const InputScript::Line& line, std::string_view what,
                             std::string_view why) {
    failures_.push_back(PrintableText(playing.script.Name()) + ":" + std::to_string(line.number) + ": " +
                        std::string(what) + ": " + PrintableText(line.text) + "; " + std::string(why));
}

// Entries are kept whatever their kind, in the order they arrive, so the last element is the
// newest line, which Evaluate quotes when no line matches.
void InputScriptPlayer::OnLogEntry(const LogEntry& entry) {
    logLines_.push_back(entry.text);
}
