#pragma once

#include "platform/input/KeyId.h"
#include "platform/input/TouchPoint.h"
#include "platform/math/Vector.h"
#include "platform/time/Runtime.h"

#include <array>
#include <functional>
#include <vector>

/// The polled device input of one runtime: keys, mouse, touches and the tilt sensor.
///
/// Two sides. The feeding side (input scripts, the program, tests) reports what the devices did at
/// any time; nothing it feeds is visible until the next frame's input phase, when everything fed
/// since the previous frame becomes the frame's snapshot at once. Behaviours read only the snapshot,
/// so every component sees the same input for the whole frame.
///
/// Keys: a key pressed since the previous frame is "pressed" for one frame, a key released is
/// "released" for one frame, and "held" follows the last state fed. A press and a release fed before
/// the same frame give pressed and released in that frame and not held.
///
/// Touches: a new finger is Began in its first frame; then Moved in a frame where its position
/// changed, else Stationary; Ended (or Cancelled) in the frame after EndTouch (CancelTouch); then it
/// is gone. A finger changes phase at most once per frame, so a touch that begins and ends before a
/// single frame is Began in that frame and Ended in the next: a quick tap is never lost.
///
/// The mouse takes part only once something was fed to it (`mousePresent`), so a touch-only run
/// has no pointer resting in a corner of the screen; the first pointer position it is given is
/// where the pointer appears, not a movement from the corner. Mouse buttons 0, 1, 2 are the keys
/// Mouse0..2.
class DeviceInput : public RuntimeService {
public:
    explicit DeviceInput(Runtime& runtime);

    /// Adds a feeder, called at the start of every frame's input phase just before the snapshot
    /// is taken, so what it feeds is seen in that same frame (input scripts feed this way).
    /// Feeders run in the order added.
    void AddFeeder(std::function<void()> feeder) { feeders_.push_back(std::move(feeder)); }

    // --- Feeding side.

    /// Reports a key going down; a key already down is left as it is.
    void PressKey(KeyId key);
    /// Reports a key coming up; a key already up is left as it is.
    void ReleaseKey(KeyId key);
    /// Puts a finger on the screen or moves it there (pixels, origin bottom-left).
    void SetTouch(int fingerId, Vec2 position);
    /// Lifts a finger; an unknown finger is ignored.
    void EndTouch(int fingerId);
    /// Reports that the system took a finger's touch away (it ends as Cancelled).
    void CancelTouch(int fingerId);
    /// Sets the tilt sensor's acceleration vector (in g).
    void SetTilt(Vec3 acceleration);
    /// Says whether the device has a tilt sensor; without one `tilt` reads zero.
    void SetTiltSensorPresent(bool present);
    /// Moves the mouse pointer (pixels, origin bottom-left); the movement also counts in `mouseDelta`.
    void SetPointerPosition(Vec2 pixels);
    /// Reports a mouse button (0 left, 1 right, 2 middle) going down or up; others are ignored.
    void SetMouseButton(int button, bool down);
    /// Adds raw mouse motion without moving the pointer, as a locked cursor reports it.
    void AddMouseDelta(Vec2 pixels);
    /// Adds mouse-wheel movement (positive away from the user).
    void AddScroll(float amount);

    // --- The current frame's snapshot.

    /// True in the frame after the key went down.
    bool KeyPressed(KeyId key) const { return pressed_[Index(key)]; }
    /// True in the frame after the key came up.
    bool KeyReleased(KeyId key) const { return released_[Index(key)]; }
    /// True while the key is down.
    bool KeyHeld(KeyId key) const { return held_[Index(key)]; }

    /// Number of fingers reported this frame, those ending this frame included.
    int touchCount() const { return static_cast<int>(touches_.size()); }
    /// The touch at `index` (0 ≤ index < touchCount), in the order the fingers came down; an index
    /// out of range gives a Cancelled touch with finger id -1.
    const TouchPoint& GetTouch(int index) const;
    /// Every touch of this frame, in the order the fingers came down.
    const std::vector<TouchPoint>& touches() const { return touches_; }

    bool hasTiltSensor() const { return tiltPresent_; }
    /// The tilt sensor's acceleration vector, zero without a sensor.
    Vec3 tilt() const { return tiltPresent_ ? tilt_ : Vec3(0.0f); }

    /// True once anything has been fed to the mouse.
    bool mousePresent() const { return mousePresent_; }
    Vec2 pointerPosition() const { return pointerPosition_; }
    /// Mouse motion since the previous frame, in pixels.
    Vec2 mouseDelta() const { return mouseDelta_; }
    /// Wheel movement since the previous frame.
    float scrollDelta() const { return scrollDelta_; }
    bool MouseButtonHeld(int button) const;
    bool MouseButtonPressed(int button) const;
    bool MouseButtonReleased(int button) const;

private:
    struct TouchFeed {
        enum class Kind { Set, End, Cancel };
        int fingerId = 0;
        Kind kind = Kind::Set;
        Vec2 position{0.0f, 0.0f};
    };

    static std::size_t Index(KeyId key) { return static_cast<std::size_t>(key); }
    void ApplyFeeds();
    void ApplyTouchFeeds();

    std::vector<std::function<void()>> feeders_;

    // Fed since the previous frame.
    std::array<bool, kKeyIdCount> fedDown_{};
    std::array<bool, kKeyIdCount> fedPressed_{};
    std::array<bool, kKeyIdCount> fedReleased_{};
    std::vector<TouchFeed> fedTouches_;
    Vec3 fedTilt_{0.0f};
    bool fedTiltPresent_ = false;
    Vec2 fedPointer_{0.0f};
    bool fedPointerPlaced_ = false;
    Vec2 fedMouseDelta_{0.0f};
    float fedScroll_ = 0.0f;
    bool fedMousePresent_ = false;

    // The frame's snapshot.
    std::array<bool, kKeyIdCount> held_{};
    std::array<bool, kKeyIdCount> pressed_{};
    std::array<bool, kKeyIdCount> released_{};
    std::vector<TouchPoint> touches_;
    Vec3 tilt_{0.0f};
    bool tiltPresent_ = false;
    Vec2 pointerPosition_{0.0f};
    Vec2 mouseDelta_{0.0f};
    float scrollDelta_ = 0.0f;
    bool mousePresent_ = false;
};

/// The device input of the current runtime.
DeviceInput& Input();
