#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

/// Who added a callback: an owner's address and, for an owner that adds several callbacks to one
/// list, a tag telling them apart. Removing by key takes back exactly what that owner added.
struct CallbackKey {
    const void* owner = nullptr;
    std::uintptr_t tag = 0;

    friend bool operator==(const CallbackKey&, const CallbackKey&) = default;
};

/// An event's subscribers, in subscription order.
///
/// Adding and removing replace the whole list (copy on write, swapped in with compare-and-swap),
/// so a raise always calls the list as it stood when the raise began: a callback added during a
/// raise first runs on the next one, and one removed during a raise still runs in that raise.
template <class... Args>
class CallbackList {
public:
    using Function = std::function<void(Args...)>;

    CallbackList() = default;
    CallbackList(const CallbackList&) = delete;
    CallbackList& operator=(const CallbackList&) = delete;

    /// Appends a callback under `key`; the same key may be added more than once.
    void Add(CallbackKey key, Function function) {
        Replace([&](Entries& entries) { entries.push_back({key, std::move(function)}); });
    }
    /// Removes the callback added last under `key`; an unknown key changes nothing.
    void Remove(CallbackKey key) {
        Replace([&](Entries& entries) {
            for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
                if (it->key == key) {
                    entries.erase(std::next(it).base());
                    return;
                }
            }
        });
    }
    /// Removes every callback.
    void Clear() {
        Replace([](Entries& entries) { entries.clear(); });
    }
    /// True when a callback was added under `key` and not removed since.
    bool Contains(CallbackKey key) const {
        const auto entries = entries_.load();
        for (const Entry& entry : *entries) {
            if (entry.key == key) {
                return true;
            }
        }
        return false;
    }
    std::size_t Count() const { return entries_.load()->size(); }

    /// Calls every subscriber once, in subscription order; with none, nothing happens.
    void Raise(Args... args) const {
        const auto entries = entries_.load();
        for (const Entry& entry : *entries) {
            entry.function(args...);
        }
    }

private:
    struct Entry {
        CallbackKey key;
        Function function;
    };
    using Entries = std::vector<Entry>;

    template <class Change>
    void Replace(Change change) {
        auto current = entries_.load();
        std::shared_ptr<const Entries> next;
        do {
            auto copy = std::make_shared<Entries>(*current);
            change(*copy);
            next = std::move(copy);
        } while (!entries_.compare_exchange_weak(current, next));
    }

    std::atomic<std::shared_ptr<const Entries>> entries_{std::make_shared<const Entries>()};
};
