/*
 * Turns the readings of an action's bindings into a phase, a value and events. Enable registers
 * the action with the runtime's updater, whose calls to Update take one Reading of all sources and
 * hand it to the button or the value rules. Both change state through Raise, which sets the phase
 * before calling subscribers. Callbacks may disable the action in the middle of an update, so each
 * further step depends on what Raise returned.
 */
#include "platform/input/ControlAction.h"

#include "platform/input/DeviceInput.h"
#include "platform/input/InputActionUpdater.h"
#include "platform/time/Runtime.h"

#include <cmath>
#include <utility>

namespace {

// How far a button control must go down to count as pressed.
constexpr float kPressPoint = 0.5f;

// The 1-D axis composite with its default settings: minimum -1, maximum +1, and with both sides
// acting neither wins, so the value is the midpoint, 0.
constexpr float kAxisMinimum = -1.0f;
constexpr float kAxisMaximum = 1.0f;

// Any reading above zero counts as acting, without a press point: (0, 0.4) gives 0.4, (0.4, 0)
// gives -0.4 and (0.4, 1) gives 0.
float AxisValue(float negative, float positive) {
    const bool negativeActs = negative > 0.0f;
    const bool positiveActs = positive > 0.0f;
    if (negativeActs && positiveActs) {
        return (kAxisMinimum + kAxisMaximum) * 0.5f;
    }
    if (positiveActs) {
        return positive * kAxisMaximum;
    }
    if (negativeActs) {
        return -negative * -kAxisMinimum;
    }
    return 0.0f;
}

} // namespace

ControlAction::ControlAction(std::string name, ActionType type) : name_(std::move(name)), type_(type) {}

ControlAction::~ControlAction() {
    // Destroying an enabled action takes it off the updater but raises no canceled event.
    if (updater_ != nullptr) {
        updater_->Remove(*this);
    }
}

void ControlAction::Enable() {
    if (enabled()) {
        return;
    }
    phase_ = ActionPhase::Waiting;
    value_ = Vec2(0.0f);
    const DeviceInput& input = Input();
    // Any reading above zero counts here, even one below the press point, so a button control
    // resting at 0.2 is ignored too.
    ignoreUntilRest_ = !initialStateCheck_ && Read(input).magnitude > 0.0f;
    updater_ = &Runtime::Current().Service<InputActionUpdater>();
    updater_->Add(*this);
}

void ControlAction::Disable() {
    if (!enabled()) {
        return;
    }
    if (updater_ != nullptr) {
        updater_->Remove(*this);
        updater_ = nullptr;
    }
    // Must be read before Raise changes the phase. The action still counts as enabled while the
    // canceled callbacks run, so an Enable from one of them does nothing, and a nested Disable
    // finds no updater and raises no second event.
    const bool acting = IsPressed();
    value_ = Vec2(0.0f);
    if (acting) {
        Raise(ActionPhase::Canceled, Runtime::HasCurrent() ? Runtime::Current().Clock().unscaledTime : 0.0);
    }
    phase_ = ActionPhase::Disabled;
}

void ControlAction::Detach() {
    updater_ = nullptr;
    phase_ = ActionPhase::Disabled;
    value_ = Vec2(0.0f);
}

ControlAction::Reading ControlAction::Read(const DeviceInput& input) const {
    Reading strongest;
    bool wentDown = false;
    bool wentUp = false;
    for (const Source& source : sources_) {
        Vec2 value(0.0f);
        if (source.composite) {
            const bool negative = source.hasNegative && source.negativeActive;
            const bool positive = source.hasPositive && source.positiveActive;
            const float negativeValue = negative ? source.negative.Read(input).x : 0.0f;
            const float positiveValue = positive ? source.positive.Read(input).x : 0.0f;
            value.x = AxisValue(negativeValue, positiveValue);
            // Edges are gathered from every active source, not just the strongest, so a tap on a
            // weaker binding is still seen.
            wentDown = wentDown || (negative && source.negative.WentDown(input)) ||
                       (positive && source.positive.WentDown(input));
            wentUp = wentUp || (negative && source.negative.WentUp(input)) ||
                     (positive && source.positive.WentUp(input));
        } else if (source.active) {
            value = source.control.Read(input);
            wentDown = wentDown || source.control.WentDown(input);
            wentUp = wentUp || source.control.WentUp(input);
        } else {
            continue;
        }
        const float magnitude = glm::length(value);
        // Strictly greater, so on a tie the earlier source wins. An axis with both sides held has
        // magnitude 0 and loses to any other acting binding.
        if (magnitude > strongest.magnitude) {
            strongest.value = value;
            strongest.magnitude = magnitude;
        }
    }
    strongest.wentDown = wentDown;
    strongest.wentUp = wentUp;
    return strongest;
}

void ControlAction::Update(const DeviceInput& input, double time) {
    if (!enabled()) {
        return;
    }
    const Reading reading = Read(input);
    if (ignoreUntilRest_) {
        // A press that began after the enable (released and pressed again within this frame) counts.
        const bool pressedAgain = reading.wentUp && reading.wentDown;
        if (reading.magnitude > 0.0f && !pressedAgain) {
            return;
        }
        ignoreUntilRest_ = false;
    }
    if (type_ == ActionType::Button) {
        UpdateButton(reading, time);
    } else {
        UpdateValue(reading, time);
    }
}

void ControlAction::UpdateButton(const Reading& reading, double time) {
    const bool down = reading.magnitude >= kPressPoint;
    // When the control is already up again, the reading no longer holds the press, so a tap
    // reports a full 1 in x.
    const Vec2 pressedValue = down ? reading.value : Vec2(1.0f, 0.0f);
    // Each step stops when a callback disabled the action.
    auto press = [&] {
        value_ = pressedValue;
        return Raise(ActionPhase::Started, time) && Raise(ActionPhase::Performed, time);
    };
    auto release = [&] {
        value_ = Vec2(0.0f);
        if (!Raise(ActionPhase::Canceled, time)) {
            return false;
        }
        // Only reached while still enabled; setting Waiting after a callback disabled the action
        // would bring it back to an enabled phase without an updater.
        phase_ = ActionPhase::Waiting;
        return true;
    };
    if (!IsPressed()) {
        if (down) {
            press();
        } else if (reading.wentDown) {
            // Down and up again before this frame: still one whole press.
            press() && release();
        }
        return;
    }
    if (!down) {
        release();
    } else if (reading.wentUp && reading.wentDown) {
        // Released and pressed again between two frames: two presses, not one long one.
        release() && press();
    }
}

// Readings of 0, 0.3, 0.3, 0.6 and 0 on successive frames raise nothing, started and performed,
// nothing, performed, then canceled.
void ControlAction::UpdateValue(const Reading& reading, double time) {
    if (!IsPressed()) {
        if (reading.magnitude > 0.0f) {
            value_ = reading.value;
            Raise(ActionPhase::Started, time) && Raise(ActionPhase::Performed, time);
        }
        return;
    }
    if (reading.magnitude <= 0.0f) {
        value_ = Vec2(0.0f);
        if (Raise(ActionPhase::Canceled, time)) {
            phase_ = ActionPhase::Waiting;
        }
    } else if (reading.value != value_) {
        value_ = reading.value;
        Raise(ActionPhase::Performed, time);
    }
}

// The phase and value are already in place when subscribers run, so querying the action agrees
// with the context. If a started callback disables the action, Disable raises canceled inside this
// call, and the false result keeps the caller from raising performed afterwards.
bool ControlAction::Raise(ActionPhase phase, double time) {
    phase_ = phase;
    ActionContext context;
    context.action = this;
    context.phase = phase;
    context.time = time;
    context.value = value_;
    switch (phase) {
    case ActionPhase::Started:
        started.Raise(context);
        break;
    case ActionPhase::Performed:
        performed.Raise(context);
        break;
    case ActionPhase::Canceled:
        canceled.Raise(context);
        break;
    case ActionPhase::Disabled:
    case ActionPhase::Waiting:
        break;
    }
    return enabled();
}
