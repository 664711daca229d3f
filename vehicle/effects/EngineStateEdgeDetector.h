#pragma once

#include "platform/core/Ref.h"

class VehicleController;

/// Turns a car's `engineRunning` flag into switch-on and switch-off edges, for the behaviours that
/// react to the engine starting and stopping (start and stop sounds, ambient light, dashboard fade).
///
/// The detector keeps its own flag, false at first and never stored. Sample it once per frame step
/// with the watched car: the first sample that sees a running engine while the own flag is off sets
/// the flag and gives `SwitchedOn`; the first that sees a stopped engine while it is on clears it and
/// gives `SwitchedOff`; every other sample gives `None`. So:
/// - a car whose engine already runs at the first sample switches on at once; one whose engine is
///   off from the start gives nothing until it first runs;
/// - an engine that stops and starts again between two samples gives no edge;
/// - while the car is not alive every sample gives `None` and the own flag keeps its value;
/// - a frame step skipped (component disabled) is simply a sample not taken: a change in that time
///   shows at the next sample.
///
/// The flag changes before the caller acts on the edge, and the detector never cancels anything
/// started on an earlier edge: a switch-on and a switch-off action may run at the same time.
class EngineStateEdgeDetector {
public:
    enum class Edge { None, SwitchedOn, SwitchedOff };

    /// Samples the car's engine once and gives the edge, if any.
    Edge Sample(const Ref<VehicleController>& car);
    /// The own engine flag: true from a switch-on edge to the next switch-off edge.
    bool engineRunning() const { return engineRunning_; }

private:
    bool engineRunning_ = false;
};
