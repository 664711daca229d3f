#pragma once

#include <vector>

/// Something with one virtual per-frame call and a switch, for baseline loops.
class BareTickable {
public:
    virtual ~BareTickable() = default;
    virtual void Tick() = 0;
    bool active = true;
};

/// Calls Tick on each that is active, in order (the check any frame loop makes). Defined in its own file so the compiler cannot see the concrete
/// types and turn the virtual calls into direct ones.
void TickAll(const std::vector<BareTickable*>& items);
