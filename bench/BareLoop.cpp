/*
 * Reads active just before each Tick; entries must not be null.
 */
#include "bench/BareLoop.h"

void TickAll(const std::vector<BareTickable*>& items) {
    for (BareTickable* item : items) {
        if (item->active) {
            item->Tick();
        }
    }
}
