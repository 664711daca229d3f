#pragma once

#include <vector>

/// Something with one virtual per-frame call, for baseline loops.
class BareTickable {
public:
    virtual ~BareTickable() = default;
    virtual void Tick() = 0;
};

/// Calls Tick on each, in order. Defined in its own file so the compiler cannot see the concrete
/// types and turn the virtual calls into direct ones.
void TickAll(const std::vector<BareTickable*>& items);
