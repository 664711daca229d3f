#include "platform/render/MaterialProperty.h"

#include <deque>
#include <functional>
#include <unordered_map>

namespace {

struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

/// Every property name seen so far; names are few (a shader's worth), so they are never removed.
struct PropertyNames {
    std::unordered_map<std::string, std::uint32_t, NameHash, std::equal_to<>> ids;
    std::deque<std::string> names; // by id; a deque keeps the strings in place as it grows
    // The name looked up last: a loop that passes one name to many materials hits it every time
    // and skips the hash.
    const std::string* last = nullptr;
    std::uint32_t lastId = 0;
};

PropertyNames& Names() {
    static PropertyNames table;
    return table;
}

} // namespace

MaterialProperty::MaterialProperty(std::string_view name) {
    PropertyNames& table = Names();
    if (table.last != nullptr && *table.last == name) {
        id_ = table.lastId;
        return;
    }
    if (const auto found = table.ids.find(name); found != table.ids.end()) {
        id_ = found->second;
    } else {
        id_ = static_cast<std::uint32_t>(table.names.size());
        table.names.emplace_back(name);
        table.ids.emplace(table.names.back(), id_);
    }
    table.last = &table.names[id_];
    table.lastId = id_;
}

const std::string& MaterialProperty::name() const {
    return Names().names[id_];
}
