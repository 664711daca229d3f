/*
 * Collects device reports at any time and turns them into one snapshot per frame. The feeding
 * methods write only the fed members; ApplyFeeds, hooked to the InputSnapshot phase by the
 * constructor, runs the feeders, copies the fed state over the snapshot and then resets what
 * counts for a single frame: key edges, mouse motion and scroll. Held keys, pointer position and
 * tilt stay until they are fed again. Touches are queued as events instead, and ApplyTouchFeeds
 * replays them in order, leaving some queued for the next frame when a finger would change phase
 * twice.
 */
#include "platform/input/DeviceInput.h"

#include <algorithm>

namespace {

// Relies on Mouse0, Mouse1 and Mouse2 being consecutive in KeyId: button 2 gives Mouse0 + 2. An
// out-of-range button leaves `key` untouched.
bool MouseKey(int button, KeyId& key) {
    if (button < 0 || button > 2) {
        return false;
    }
    key = static_cast<KeyId>(static_cast<int>(KeyId::Mouse0) + button);
    return true;
}

bool IsMouseKey(KeyId key) { return key == KeyId::Mouse0 || key == KeyId::Mouse1 || key == KeyId::Mouse2; }

bool HasEnded(const TouchPoint& touch) {
    return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Cancelled;
}

} // namespace

DeviceInput::DeviceInput(Runtime& runtime) {
    // The hook captures this object's address, so the service must not move or die while the
    // runtime can still run the phase.
    runtime.AddToPhase(FramePhase::InputSnapshot, [this] { ApplyFeeds(); });
}

DeviceInput& Input() { return Runtime::Current().Service<DeviceInput>(); }

void DeviceInput::PressKey(KeyId key) {
    const std::size_t i = Index(key);
    if (i >= fedDown_.size()) {
        return;
    }
    fedMousePresent_ = fedMousePresent_ || IsMouseKey(key);
    // Only a change from up to down records a press, so repeats fed while the key is down add
    // nothing. The edge is stored apart from the level, so that a later release in the same frame
    // does not erase it.
    if (!fedDown_[i]) {
        fedDown_[i] = true;
        fedPressed_[i] = true;
    }
}

void DeviceInput::ReleaseKey(KeyId key) {
    const std::size_t i = Index(key);
    if (i >= fedDown_.size()) {
        return;
    }
    fedMousePresent_ = fedMousePresent_ || IsMouseKey(key);
    if (fedDown_[i]) {
        fedDown_[i] = false;
        fedReleased_[i] = true;
    }
}

void DeviceInput::SetTouch(int fingerId, Vec2 position) {
    // Queued rather than merged, because order decides the meaning: a Set before an End is a last
    // move, a Set after it is a new touch.
    fedTouches_.push_back({fingerId, TouchFeed::Kind::Set, position});
}

void DeviceInput::EndTouch(int fingerId) { fedTouches_.push_back({fingerId, TouchFeed::Kind::End, Vec2(0.0f)}); }

void DeviceInput::CancelTouch(int fingerId) {
    fedTouches_.push_back({fingerId, TouchFeed::Kind::Cancel, Vec2(0.0f)});
}

void DeviceInput::SetTilt(Vec3 acceleration) { fedTilt_ = acceleration; }

void DeviceInput::SetTiltSensorPresent(bool present) { fedTiltPresent_ = present; }

void DeviceInput::SetPointerPosition(Vec2 pixels) {
    // The first position has nothing to be measured from and adds no motion. Later ones add up: x
    // going 10, 15, 12 within a frame gives +5 - 3 = 2.
    if (fedPointerPlaced_) {
        fedMouseDelta_ += pixels - fedPointer_;
    }
    fedPointerPlaced_ = true;
    fedPointer_ = pixels;
    fedMousePresent_ = true;
}

void DeviceInput::SetMouseButton(int button, bool down) {
    KeyId key = KeyId::Mouse0;
    if (!MouseKey(button, key)) {
        return;
    }
    if (down) {
        PressKey(key);
    } else {
        ReleaseKey(key);
    }
}

void DeviceInput::AddMouseDelta(Vec2 pixels) {
    fedMouseDelta_ += pixels;
    fedMousePresent_ = true;
}

void DeviceInput::AddScroll(float amount) {
    fedScroll_ += amount;
    fedMousePresent_ = true;
}

const TouchPoint& DeviceInput::GetTouch(int index) const {
    // Static, so the returned reference stays valid after the call.
    static const TouchPoint kNoTouch{};
    if (index < 0 || index >= touchCount()) {
        return kNoTouch;
    }
    return touches_[static_cast<std::size_t>(index)];
}

bool DeviceInput::MouseButtonHeld(int button) const {
    KeyId key = KeyId::Mouse0;
    return MouseKey(button, key) && KeyHeld(key);
}

bool DeviceInput::MouseButtonPressed(int button) const {
    KeyId key = KeyId::Mouse0;
    return MouseKey(button, key) && KeyPressed(key);
}

bool DeviceInput::MouseButtonReleased(int button) const {
    KeyId key = KeyId::Mouse0;
    return MouseKey(button, key) && KeyReleased(key);
}

void DeviceInput::ApplyFeeds() {
    // A feeder must not call AddFeeder: growing the vector would invalidate this loop.
    for (const auto& feeder : feeders_) {
        feeder();
    }
    held_ = fedDown_;
    pressed_ = fedPressed_;
    released_ = fedReleased_;
    // The edges are cleared once copied, while fedDown_ is kept; that is why a key stays held
    // through frames with no new reports.
    fedPressed_.fill(false);
    fedReleased_.fill(false);

    ApplyTouchFeeds();

    tilt_ = fedTilt_;
    tiltPresent_ = fedTiltPresent_;
    pointerPosition_ = fedPointer_;
    mouseDelta_ = fedMouseDelta_;
    scrollDelta_ = fedScroll_;
    mousePresent_ = fedMousePresent_;
    fedMouseDelta_ = Vec2(0.0f);
    fedScroll_ = 0.0f;
}

void DeviceInput::ApplyTouchFeeds() {
    // Touches that ended last frame are gone now.
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(), HasEnded), touches_.end());

    // Positions before this frame's feeds. New touches are only appended below, so index i here
    // keeps matching touches_[i] for those carried over.
    std::vector<Vec2> previous;
    previous.reserve(touches_.size());
    for (const TouchPoint& touch : touches_) {
        previous.push_back(touch.position);
    }
    const std::size_t carriedOver = touches_.size();
    // Which touches already changed phase this frame (began or ended); the second phase change of a
    // finger waits for the next frame, and so does everything fed after it for that finger.
    std::vector<bool> phaseChanged(carriedOver, false);
    std::vector<TouchFeed> deferred;

    auto find = [this](int fingerId) -> std::ptrdiff_t {
        for (std::size_t i = 0; i < touches_.size(); ++i) {
            if (touches_[i].fingerId == fingerId) {
                return static_cast<std::ptrdiff_t>(i);
            }
        }
        return -1;
    };
    auto isDeferred = [&deferred](int fingerId) {
        return std::any_of(deferred.begin(), deferred.end(),
                           [fingerId](const TouchFeed& feed) { return feed.fingerId == fingerId; });
    };

    for (const TouchFeed& feed : fedTouches_) {
        // Down, up, down fed at once for one finger spreads over three frames: Began with up and
        // down put off, then Ended with down put off, then Began again.
        if (isDeferred(feed.fingerId)) {
            deferred.push_back(feed);
            continue;
        }
        const std::ptrdiff_t at = find(feed.fingerId);
        if (at < 0) {
            if (feed.kind == TouchFeed::Kind::Set) {
                TouchPoint touch;
                touch.fingerId = feed.fingerId;
                touch.position = feed.position;
                touch.phase = TouchPhase::Began;
                touches_.push_back(touch);
                phaseChanged.push_back(true);
            }
            continue; // ending an unknown finger does nothing
        }
        const auto i = static_cast<std::size_t>(at);
        TouchPoint& touch = touches_[i];
        if (feed.kind == TouchFeed::Kind::Set) {
            if (HasEnded(touch)) {
                deferred.push_back(feed); // the same finger down again, after its end has been seen
            } else {
                touch.position = feed.position; // a finger that began this frame begins here
            }
        } else if (phaseChanged[i]) {
            deferred.push_back(feed);
        } else {
            touch.phase = feed.kind == TouchFeed::Kind::End ? TouchPhase::Ended : TouchPhase::Cancelled;
            phaseChanged[i] = true;
        }
    }

    for (std::size_t i = 0; i < touches_.size(); ++i) {
        TouchPoint& touch = touches_[i];
        // Must come before the subtraction: `previous` has no entry for a finger that is new this
        // frame.
        if (i >= carriedOver) {
            touch.deltaPosition = Vec2(0.0f);
            continue;
        }
        touch.deltaPosition = touch.position - previous[i];
        // A touch that ended keeps its phase, yet its delta still shows a last move fed before the
        // end.
        if (!phaseChanged[i]) {
            touch.phase = touch.deltaPosition != Vec2(0.0f) ? TouchPhase::Moved : TouchPhase::Stationary;
        }
    }
    // What was put off becomes the head of the queue, ahead of anything fed before the next frame.
    fedTouches_ = std::move(deferred);
}
