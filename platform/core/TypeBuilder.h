#pragma once

#include "platform/core/SceneComponent.h"
#include "platform/core/SceneObject.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/DataAsset.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace type_builder_detail {

template <class A>
struct ArgKind;
template <>
struct ArgKind<bool> {
    static constexpr OperationArgKind kind = OperationArgKind::Bool;
};
template <>
struct ArgKind<int> {
    static constexpr OperationArgKind kind = OperationArgKind::Int;
};
template <>
struct ArgKind<float> {
    static constexpr OperationArgKind kind = OperationArgKind::Float;
};
template <>
struct ArgKind<std::string> {
    static constexpr OperationArgKind kind = OperationArgKind::String;
};
template <>
struct ArgKind<std::string_view> {
    static constexpr OperationArgKind kind = OperationArgKind::String;
};
template <>
struct ArgKind<Vec2> {
    static constexpr OperationArgKind kind = OperationArgKind::Vector2;
};

/// Holds one converted argument for the duration of a call.
template <class A>
bool Convert(const OperationArg& in, std::optional<A>& out) {
    if constexpr (std::is_same_v<A, bool>) {
        if (const bool* b = std::get_if<bool>(&in)) {
            out = *b;
        }
    } else if constexpr (std::is_same_v<A, int>) {
        if (const int* i = std::get_if<int>(&in)) {
            out = *i;
        }
    } else if constexpr (std::is_same_v<A, float>) {
        if (const float* f = std::get_if<float>(&in)) {
            out = *f;
        } else if (const int* i = std::get_if<int>(&in)) {
            out = static_cast<float>(*i);
        }
    } else if constexpr (std::is_same_v<A, std::string> || std::is_same_v<A, std::string_view>) {
        if (const std::string* s = std::get_if<std::string>(&in)) {
            out = A(*s);
        }
    } else if constexpr (std::is_same_v<A, Vec2>) {
        if (const Vec2* v = std::get_if<Vec2>(&in)) {
            out = *v;
        }
    }
    return out.has_value();
}

template <class C>
C* Instance(void* instance) {
    if constexpr (std::is_base_of_v<SceneComponent, C>) {
        return static_cast<C*>(static_cast<SceneComponent*>(instance));
    } else if constexpr (std::is_base_of_v<DataAsset, C>) {
        return static_cast<C*>(static_cast<DataAsset*>(instance));
    } else {
        return static_cast<C*>(instance);
    }
}

template <class C, class R, class... A, std::size_t... I>
bool InvokeWith(C* object, R (C::*method)(A...), std::span<const OperationArg> args, std::string& error,
                std::index_sequence<I...>) {
    [[maybe_unused]] const auto& given = args;
    std::tuple<std::optional<std::decay_t<A>>...> converted;
    bool ok = true;
    [[maybe_unused]] std::size_t failed = 0;
    ((ok = ok && (Convert<std::decay_t<A>>(given[I], std::get<I>(converted)) || ((failed = I), false))), ...);
    if (!ok) {
        error = "argument " + std::to_string(failed + 1) + " has the wrong type";
        return false;
    }
    (object->*method)(*std::get<I>(converted)...);
    return true;
}

} // namespace type_builder_detail

/// Describes one class to the registry: its fields, operations and execution order.
template <class C>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    /// A configured field; its default is whatever the field initialiser gives a new instance.
    template <class T>
    TypeBuilder& Field(std::string name, T C::*member) {
        FieldInfo field;
        field.name = std::move(name);
        field.ops = FieldTraits<T>::Ops();
        field.address = [member](void* instance) -> void* {
            return &(type_builder_detail::Instance<C>(instance)->*member);
        };
        info_.fields.push_back(std::move(field));
        return *this;
    }

    /// A scene-bound operation, callable by name with typed arguments (bool, int, float, string, Vec2).
    template <class R, class... A>
    TypeBuilder& Operation(std::string name, R (C::*method)(A...)) {
        static_assert((... && requires { type_builder_detail::ArgKind<std::decay_t<A>>::kind; }),
                      "scene-bound operations take bool, int, float, string or 2-vector arguments only");
        OperationInfo operation;
        operation.name = std::move(name);
        operation.arguments = {type_builder_detail::ArgKind<std::decay_t<A>>::kind...};
        operation.invoke = [method, expected = operation.arguments.size()](
                               void* instance, std::span<const OperationArg> args, std::string& error) {
            if (args.size() != expected) {
                error = "expects " + std::to_string(expected) + " argument(s), got " + std::to_string(args.size());
                return false;
            }
            return type_builder_detail::InvokeWith(type_builder_detail::Instance<C>(instance), method, args, error,
                                                   std::index_sequence_for<A...>{});
        };
        info_.operations.push_back(std::move(operation));
        return *this;
    }

    /// Read-only state that scripts can check (`expect field`): a const method without arguments
    /// giving a bool, a whole number, a float or a string.
    template <class R>
    TypeBuilder& State(std::string name, R (C::*getter)() const) {
        using Plain = std::decay_t<R>;
        static_assert(std::is_same_v<Plain, bool> || std::is_arithmetic_v<Plain> || std::is_same_v<Plain, std::string>,
                      "read-only state is a bool, a number or a string");
        StateInfo state;
        state.name = std::move(name);
        state.read = [getter](const void* instance) -> StateValue {
            const C* object = type_builder_detail::Instance<C>(const_cast<void*>(instance));
            if constexpr (std::is_same_v<Plain, bool> || std::is_same_v<Plain, std::string>) {
                return (object->*getter)();
            } else {
                return static_cast<double>((object->*getter)());
            }
        };
        info_.states.push_back(std::move(state));
        return *this;
    }

    /// Declares that an object carrying this class must carry an R as well: attaching this class
    /// to an object without one attaches an R (with its defaults) first. A scene file lists the R
    /// before the class that needs it; listed after, the object ends up with two.
    template <class R>
    TypeBuilder& RequireComponent() {
        static_assert(std::is_base_of_v<SceneComponent, R>, "a required component is a SceneComponent");
        info_.requiredComponents.push_back(&R::StaticType);
        return *this;
    }

    /// Where the class runs within each frame phase relative to others (lower first; default 0).
    TypeBuilder& ExecutionOrder(int order) {
        info_.executionOrder = order;
        return *this;
    }

private:
    TypeInfo& info_;
};

/// Performs registrations; a friend of every registered class so it can see their callbacks.
class ComponentRegistryAccess {
public:
    template <class C>
    static const TypeInfo& RegisterComponent(std::string name) {
        static_assert(std::is_base_of_v<SceneComponent, C>, "GARAGE_REGISTER_COMPONENT needs a SceneComponent");
        using Base = typename C::BaseComponent;
        static_assert(std::is_base_of_v<Base, C>, "the base named in GARAGE_COMPONENT must be a base of the class");
        const TypeInfo& base = Base::StaticType();
        TypeInfo& info = ComponentRegistry::Instance().Add(std::move(name));
        info.isComponent = true;
        info.base = &base;
        info.executionOrder = base.executionOrder;
        info.hasFrameStep = base.hasFrameStep || !std::is_same_v<decltype(&C::OnFrame), void (SceneComponent::*)()>;
        info.hasPhysicsStep =
            base.hasPhysicsStep || !std::is_same_v<decltype(&C::OnPhysicsStep), void (SceneComponent::*)()>;
        if constexpr (!std::is_abstract_v<C> && std::is_default_constructible_v<C>) {
            info.createComponent = [] { return std::unique_ptr<SceneComponent>(std::make_unique<C>()); };
        }
        TypeBuilder<C> builder(info);
        C::Describe(builder);
        return info;
    }

    template <class A>
    static const TypeInfo& RegisterAsset(std::string name) {
        static_assert(std::is_base_of_v<DataAsset, A>, "GARAGE_REGISTER_ASSET needs a DataAsset");
        using Base = typename A::BaseAsset;
        static_assert(std::is_base_of_v<Base, A>, "the base named in GARAGE_ASSET must be a base of the class");
        const TypeInfo& base = Base::StaticType();
        TypeInfo& info = ComponentRegistry::Instance().Add(std::move(name));
        info.isAsset = true;
        info.base = &base;
        if constexpr (!std::is_abstract_v<A> && std::is_default_constructible_v<A>) {
            info.createAsset = [] { return std::shared_ptr<DataAsset>(std::make_shared<A>()); };
        }
        TypeBuilder<A> builder(info);
        A::Describe(builder);
        return info;
    }

    template <class R>
    static const TypeInfo& RegisterRecord(std::string name) {
        TypeInfo& info = ComponentRegistry::Instance().Add(std::move(name));
        info.createRecord = [] { return std::shared_ptr<void>(std::make_shared<R>()); };
        TypeBuilder<R> builder(info);
        R::Describe(builder);
        return info;
    }
};

/// Defines the registration of a component class declared with GARAGE_COMPONENT. Use once, in the
/// class's source file, at namespace scope.
#define GARAGE_REGISTER_COMPONENT(Class) GARAGE_REGISTER_COMPONENT_AS(Class, #Class, Class)

/// As GARAGE_REGISTER_COMPONENT, for a class inside a namespace: `Id` is any unique identifier.
#define GARAGE_REGISTER_COMPONENT_AS(Class, Name, Id)                                                   \
    const TypeInfo& Class::StaticType() {                                                              \
        static const TypeInfo& info = ComponentRegistryAccess::RegisterComponent<Class>(Name);          \
        return info;                                                                                   \
    }                                                                                                  \
    namespace {                                                                                        \
    [[maybe_unused]] const TypeInfo& garage_registered_##Id = Class::StaticType();                     \
    }

/// Defines the registration of a data-asset class declared with GARAGE_ASSET.
#define GARAGE_REGISTER_ASSET(Class) GARAGE_REGISTER_ASSET_AS(Class, #Class, Class)

#define GARAGE_REGISTER_ASSET_AS(Class, Name, Id)                                                       \
    const TypeInfo& Class::StaticType() {                                                              \
        static const TypeInfo& info = ComponentRegistryAccess::RegisterAsset<Class>(Name);              \
        return info;                                                                                   \
    }                                                                                                  \
    namespace {                                                                                        \
    [[maybe_unused]] const TypeInfo& garage_registered_##Id = Class::StaticType();                     \
    }

/// Declares a plain record (public fields, no callbacks) to the registry, for JsonSerializer and
/// nested fields. Put it first in the struct body and define Describe in the source file.
#define GARAGE_RECORD(Record)                                                                          \
    static const TypeInfo& StaticType();                                                               \
    static void Describe(TypeBuilder<Record>& type)

#define GARAGE_REGISTER_RECORD(Record) GARAGE_REGISTER_RECORD_AS(Record, #Record, Record)

#define GARAGE_REGISTER_RECORD_AS(Record, Name, Id)                                                     \
    const TypeInfo& Record::StaticType() {                                                             \
        static const TypeInfo& info = ComponentRegistryAccess::RegisterRecord<Record>(Name);            \
        return info;                                                                                   \
    }                                                                                                  \
    namespace {                                                                                        \
    [[maybe_unused]] const TypeInfo& garage_registered_##Id = Record::StaticType();                    \
    }
