/*
 * Derives a full set of preference entries from one step number, so any stored value can be
 * recomputed from the stored "counter". WriteStep only sets and removes entries; saving them is
 * left to the caller's flush.
 */
#pragma once

#include "platform/services/PreferencesStore.h"

#include <string>

// The entries a crash-test writer stores at step i. A consistent file holds all of them for one i.
namespace store_steps {

// With k from 0 to 19, WriteStep stores seven ints, seven floats and six strings.
inline constexpr int kDerivedEntries = 20;

inline std::string DerivedKey(int k) {
    return "derived." + std::to_string(k);
}

inline int DerivedInt(int i, int k) {
    return i * 31 + k;
}

inline float DerivedFloat(int i, int k) {
    // Quarters are exact in binary, so small steps compare exactly: i = 3, k = 5 gives 4.25.
    return static_cast<float>(i) + static_cast<float>(k) * 0.25f;
}

inline std::string DerivedString(int i, int k) {
    return std::to_string(i) + "/" + std::to_string(k);
}

inline void WriteStep(PreferencesStore& store, int i) {
    store.SetInt("counter", i);
    store.SetFloat("half", static_cast<float>(i) * 0.5f);
    store.SetString("name", "v" + std::to_string(i));
    if (i % 2 == 1) {
        store.SetInt("odd", i);
    } else {
        // Without this, step 4 would still hold the 3 stored by step 3.
        store.Remove("odd");
    }
    for (int k = 0; k < kDerivedEntries; ++k) {
        switch (k % 3) {
        case 0:
            store.SetInt(DerivedKey(k), DerivedInt(i, k));
            break;
        case 1:
            store.SetFloat(DerivedKey(k), DerivedFloat(i, k));
            break;
        default:
            store.SetString(DerivedKey(k), DerivedString(i, k));
            break;
        }
    }
}

} // namespace store_steps
