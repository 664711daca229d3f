#pragma once

#include "platform/core/FieldOps.h"
#include "platform/math/Vector.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

class SceneObject;
class SceneComponent;
class DataAsset;
struct TypeInfo;
class ComponentRegistryAccess;
template <class C>
class TypeBuilder;

/// The body GARAGE_COMPONENT and GARAGE_ASSET share: the class's registered type, its override of
/// the base's `Type()`, and the `Describe` that the registry calls (declared last, so that the
/// macro's user supplies the semicolon).
#define GARAGE_REGISTERED_CLASS_BODY(Class)                                                            \
public:                                                                                                \
    static const TypeInfo& StaticType();                                                               \
    const TypeInfo& Type() const override { return StaticType(); }                                     \
                                                                                                       \
private:                                                                                               \
    friend class ::ComponentRegistryAccess;                                                            \
    friend class ::TypeBuilder<Class>;                                                                 \
    static void Describe(TypeBuilder<Class>& type)

/// One configured field of a component class or plain record.
struct FieldInfo {
    std::string name;
    const FieldOps* ops = nullptr;
    /// Address of the field inside an instance (see TypeInfo for what an instance pointer is).
    std::function<void*(void* instance)> address;

    void* In(void* instance) const { return address(instance); }
    const void* In(const void* instance) const { return address(const_cast<void*>(instance)); }
};

/// An argument passed to a scene-bound operation. A 2-vector is there for UI events that carry one
/// (a drag's delta) and bindings that pass it on.
using OperationArg = std::variant<bool, int, float, std::string, Vec2>;

enum class OperationArgKind { Bool, Int, Float, String, Vector2 };

/// One scene-bound operation: a public method that scenes, UI bindings and RepeatByName call by name.
struct OperationInfo {
    std::string name;
    std::vector<OperationArgKind> arguments;
    /// Calls the operation; false (with an error) when the arguments do not fit.
    std::function<bool(void* instance, std::span<const OperationArg> args, std::string& error)> invoke;
};

/// A value of read-only state, as scripts and tools read it.
using StateValue = std::variant<bool, double, std::string>;

/// One piece of read-only state of a component (a sound source's `isPlaying`, a component's
/// `enabled`): what behaviours switch and scripts check, but no file sets.
struct StateInfo {
    std::string name;
    std::function<StateValue(const void* instance)> read;
};

/// The description of one registered class.
///
/// An instance pointer is the `SceneComponent*` of a component or the `DataAsset*` of an asset
/// (as `void*`), or the address of a plain record.
struct TypeInfo {
    std::string name;
    const TypeInfo* base = nullptr;
    bool isComponent = false;
    bool isAsset = false;
    /// Lower runs earlier within a frame phase; default 0.
    int executionOrder = 0;
    /// Whether the class overrides the per-frame and per-physics-step callbacks; components that
    /// do not are kept out of those passes entirely.
    bool hasFrameStep = false;
    bool hasPhysicsStep = false;
    /// Component classes that an object carrying this class must also carry: attaching this class
    /// to an object without one of them attaches that one first (see World::Attach).
    std::vector<const TypeInfo& (*)()> requiredComponents;
    /// Dense number of this type, for per-type tables.
    std::size_t slot = 0;
    /// Creates a component with its default field values (null for abstract classes and records).
    std::function<std::unique_ptr<SceneComponent>()> createComponent;
    /// Creates a record with its default field values (records only).
    std::function<std::shared_ptr<void>()> createRecord;
    /// Creates an asset with its default field values (concrete asset classes only).
    std::function<std::shared_ptr<DataAsset>()> createAsset;
    /// Fields and operations declared by this class itself, in declaration order.
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    std::vector<StateInfo> states;

    /// True when this is `other` or derives from it.
    bool IsA(const TypeInfo& other) const;
    /// Every field, those of base classes first.
    std::vector<const FieldInfo*> AllFields() const;
    const FieldInfo* FindField(std::string_view fieldName) const;
    const OperationInfo* FindOperation(std::string_view operationName) const;
    /// Read-only state by name, this class's or a base's.
    const StateInfo* FindState(std::string_view stateName) const;
};

std::string_view OperationArgKindName(OperationArgKind kind);
