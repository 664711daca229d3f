#pragma once

#include "platform/services/PreferencesStore.h"

#include <memory>

/// An in-memory preferences store that is the current one for as long as it lives, so that a
/// fixture holding one as a member can neither leak its entries into the next test nor leave a
/// dangling current store behind. Used like the pointer it wraps.
class CurrentMemoryStore {
public:
    CurrentMemoryStore() { PreferencesStore::SetCurrent(store_.get()); }
    ~CurrentMemoryStore() { PreferencesStore::SetCurrent(nullptr); }
    CurrentMemoryStore(const CurrentMemoryStore&) = delete;
    CurrentMemoryStore& operator=(const CurrentMemoryStore&) = delete;

    PreferencesStore* get() const { return store_.get(); }
    PreferencesStore* operator->() const { return store_.get(); }

private:
    std::unique_ptr<PreferencesStore> store_ = PreferencesStore::InMemory();
};
