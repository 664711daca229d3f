#pragma once

#include "platform/core/TypeInfo.h"

#include <deque>
#include <string>
#include <string_view>
#include <vector>

template <class C>
class TypeBuilder;

/// Every component class and plain record the program knows, by type name.
///
/// Classes register themselves at start-up (GARAGE_REGISTER_COMPONENT / GARAGE_REGISTER_RECORD
/// beside their definition); scene files, templates, JsonSerializer, UI bindings and RepeatByName
/// all read the same descriptions.
class ComponentRegistry {
public:
    static ComponentRegistry& Instance();

    /// The class registered under this name, or null.
    const TypeInfo* Find(std::string_view name) const;
    /// All registered classes in registration order.
    std::vector<const TypeInfo*> Types() const;
    std::size_t TypeCount() const { return types_.size(); }

    /// Adds a new description with the given name; used by the registration macros.
    TypeInfo& Add(std::string name);

private:
    std::deque<TypeInfo> types_; // stable addresses
};
