/*
 * Holds the descriptions of registered types and answers questions about them by name and by
 * inheritance. Add creates an entry holding just a name and slot, and its caller fills in the rest
 * through the returned reference. Types link to their parents through base pointers, which the
 * TypeInfo methods follow for inherited members.
 */
#include "platform/core/ComponentRegistry.h"

#include <cstdio>
#include <cstdlib>

ComponentRegistry& ComponentRegistry::Instance() {
    // Built on the first call, so static initialisers in other source files can register types
    // whatever order they run in.
    static ComponentRegistry registry;
    return registry;
}

const TypeInfo* ComponentRegistry::Find(std::string_view name) const {
    for (const TypeInfo& type : types_) {
        if (type.name == name) {
            return &type;
        }
    }
    return nullptr;
}

std::vector<const TypeInfo*> ComponentRegistry::Types() const {
    std::vector<const TypeInfo*> all;
    all.reserve(types_.size());
    for (const TypeInfo& type : types_) {
        all.push_back(&type);
    }
    return all;
}

TypeInfo& ComponentRegistry::Add(std::string name) {
    if (Find(name) != nullptr) {
        // Two classes under one name would make scene files ambiguous; this is a build mistake.
        std::fprintf(stderr, "[error] type registered twice: %s\n", name.c_str());
        std::abort();
    }
    TypeInfo& type = types_.emplace_back();
    type.name = std::move(name);
    // The slot is the type's index in registration order: the first type gets 0.
    type.slot = types_.size() - 1;
    return type;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t != nullptr; t = t->base) {
        // Compares addresses, which works because each name has a single description; a type also
        // counts as itself.
        if (t == &other) {
            return true;
        }
    }
    return false;
}

std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    std::vector<const FieldInfo*> all;
    if (base != nullptr) {
        // Inherited fields come first, root class foremost. A name declared in both base and
        // derived class appears twice here, while FindField returns the derived one.
        all = base->AllFields();
    }
    for (const FieldInfo& field : fields) {
        all.push_back(&field);
    }
    return all;
}

namespace {

// The first description of this name in a class or its bases, nearest class first.
template <class Info>
const Info* FindNamed(const TypeInfo* type, std::vector<Info> TypeInfo::*list, std::string_view name) {
    for (const TypeInfo* t = type; t != nullptr; t = t->base) {
        // The member pointer picks fields, states or operations, so the three lookups share this
        // walk.
        for (const Info& info : t->*list) {
            if (info.name == name) {
                return &info;
            }
        }
    }
    return nullptr;
}

} // namespace

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    return FindNamed(this, &TypeInfo::fields, fieldName);
}

const StateInfo* TypeInfo::FindState(std::string_view stateName) const {
    return FindNamed(this, &TypeInfo::states, stateName);
}

const OperationInfo* TypeInfo::FindOperation(std::string_view operationName) const {
    return FindNamed(this, &TypeInfo::operations, operationName);
}

std::string_view OperationArgKindName(OperationArgKind kind) {
    switch (kind) {
    case OperationArgKind::Bool:
        return "bool";
    case OperationArgKind::Int:
        return "int";
    case OperationArgKind::Float:
        return "float";
    case OperationArgKind::String:
        return "string";
    case OperationArgKind::Vector2:
        return "2-vector";
    }
    // Reached just for a value outside the listed kinds.
    return "?";
}
