#pragma once

#include "platform/math/Rotation.h"
#include "platform/math/Vector.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

class SceneObject;
class SceneComponent;
class DataAsset;
struct Colour;
struct ColourGradient;
struct ResponseCurve;
struct TypeInfo;
struct FieldReadContext;
template <class T>
class Ref;

/// JSON document type of the data files: objects keep their members in written order. Only its
/// forward declaration is seen here; the readers and codecs that use it live in platform/data.
using Json = nlohmann::ordered_json;

/// Maps the objects and components of a copied hierarchy to their copies, so that references
/// inside the copy point at the copy.
struct CloneMap {
    std::unordered_map<const SceneObject*, SceneObject*> objects;
    std::unordered_map<const SceneComponent*, SceneComponent*> components;
};

/// Type-erased operations on one field type: copying (for cloning), writing to and reading from
/// the data files.
///
/// Every registered field points at one table. The tables of plain value types are defined with
/// their codecs (platform/data/FieldCodec.cpp); lists, references, assets, records and
/// enumerations share one generic table per family, told apart by the parameters below. That
/// keeps the JSON library out of every header a component includes: a component's `Describe`
/// only takes the address of a table.
struct FieldOps {
    std::string (*typeName)(const FieldOps& self) = nullptr;
    void (*copy)(const FieldOps& self, void* destination, const void* source, const CloneMap& map) = nullptr;
    Json (*toJson)(const FieldOps& self, const void* value) = nullptr;
    bool (*fromJson)(const FieldOps& self, const Json& json, void* value, FieldReadContext& context) = nullptr;

    // Parameters of the generic families; plain value types leave them unset.
    /// Lists: the items' operations, and access to the list.
    const FieldOps* element = nullptr;
    std::size_t (*size)(const void* list) = nullptr;
    void (*resize)(void* list, std::size_t count) = nullptr;
    void* (*item)(void* list, std::size_t index) = nullptr;
    /// References, assets and records: the class referred to or nested.
    const TypeInfo& (*targetType)() = nullptr;
    /// Component references: read and write the referenced component.
    SceneComponent* (*getComponent)(const void* field) = nullptr;
    void (*setComponent)(void* field, SceneComponent* target) = nullptr;
    /// Asset fields: read and write the shared asset.
    std::shared_ptr<DataAsset> (*getAsset)(const void* field) = nullptr;
    void (*setAsset)(void* field, std::shared_ptr<DataAsset> asset) = nullptr;
    /// Enumerations: the size in bytes and signedness of the underlying type.
    std::size_t width = 0;
    bool isSigned = false;
    /// Enumerations written by name: the name of each value from 0 on, and what the type is called.
    const char* const* names = nullptr;
    std::size_t nameCount = 0;
    const char* label = nullptr;
    /// Families defined outside platform/data (UI events): the part of the field that is stored,
    /// and a small tag of their own.
    void* (*inner)(void* field) = nullptr;
    int tag = 0;

    std::string TypeName() const { return typeName(*this); }
    void Copy(void* destination, const void* source, const CloneMap& map) const {
        copy(*this, destination, source, map);
    }
    /// Defined with the codecs; callers include platform/data/FieldCodec.h.
    Json ToJson(const void* value) const;
    bool FromJson(const Json& json, void* value, FieldReadContext& context) const;
};

/// The operations table of field type T. Plain value types declare a specialisation whose
/// `Ops()` is defined beside their codec; a new value type adds one (see FieldCodec.h).
template <class T, class Enable = void>
struct FieldTraits {
    static_assert(sizeof(T) == 0, "this field type has no operations; declare FieldTraits<T> with its codec "
                                  "(platform/data/FieldCodec.h) or use a registered record type");
};

#define GARAGE_DECLARE_FIELD_TYPE(...)                                                                 \
    template <>                                                                                        \
    struct FieldTraits<__VA_ARGS__> {                                                                  \
        static const FieldOps* Ops();                                                                  \
    }

GARAGE_DECLARE_FIELD_TYPE(bool);
GARAGE_DECLARE_FIELD_TYPE(int);
GARAGE_DECLARE_FIELD_TYPE(float);
GARAGE_DECLARE_FIELD_TYPE(std::string);
GARAGE_DECLARE_FIELD_TYPE(Vec2);
GARAGE_DECLARE_FIELD_TYPE(Vec3);
GARAGE_DECLARE_FIELD_TYPE(Rotation);
GARAGE_DECLARE_FIELD_TYPE(Colour);
GARAGE_DECLARE_FIELD_TYPE(ResponseCurve);
GARAGE_DECLARE_FIELD_TYPE(ColourGradient);
GARAGE_DECLARE_FIELD_TYPE(Ref<SceneObject>);

// The generic families' tables, filled in by platform/data/FieldCodec.cpp.
namespace field_ops_detail {
FieldOps ListOps(const FieldOps* element, std::size_t (*size)(const void*), void (*resize)(void*, std::size_t),
                 void* (*item)(void*, std::size_t));
FieldOps EnumOps(std::size_t width, bool isSigned);
/// An enumeration whose values 0, 1, ... are written as `names` in files; `label` names the type
/// in error messages.
FieldOps NamedEnumOps(std::size_t width, bool isSigned, const char* const* names, std::size_t nameCount,
                      const char* label);
FieldOps ComponentRefOps(const TypeInfo& (*targetType)(), SceneComponent* (*get)(const void*),
                         void (*set)(void*, SceneComponent*));
FieldOps AssetOps(const TypeInfo& (*targetType)(), std::shared_ptr<DataAsset> (*get)(const void*),
                  void (*set)(void*, std::shared_ptr<DataAsset>));
FieldOps RecordOps(const TypeInfo& (*targetType)());

template <class T>
concept Record = requires { T::StaticType(); } && !std::is_base_of_v<SceneComponent, T> &&
                 !std::is_base_of_v<DataAsset, T>;
} // namespace field_ops_detail

/// Enumerations are stored as their whole-number value, unless the enumeration declares its own
/// FieldTraits with GARAGE_DECLARE_FIELD_TYPE and defines `Ops()` with NamedEnumOps.
template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static const FieldOps* Ops() {
        static const FieldOps ops =
            field_ops_detail::EnumOps(sizeof(E), std::is_signed_v<std::underlying_type_t<E>>);
        return &ops;
    }
};

template <class T>
struct FieldTraits<std::vector<T>> {
    static_assert(!std::is_same_v<T, bool>, "std::vector<bool> cannot be a field; use a list of ints");
    static const FieldOps* Ops() {
        static const FieldOps ops = field_ops_detail::ListOps(
            FieldTraits<T>::Ops(), [](const void* list) { return static_cast<const std::vector<T>*>(list)->size(); },
            [](void* list, std::size_t count) { static_cast<std::vector<T>*>(list)->resize(count); },
            [](void* list, std::size_t index) -> void* { return &(*static_cast<std::vector<T>*>(list))[index]; });
        return &ops;
    }
};

/// References to components (references to objects are a plain value type above).
template <class T>
struct FieldTraits<Ref<T>, std::enable_if_t<std::is_base_of_v<SceneComponent, T>>> {
    static const FieldOps* Ops() {
        static const FieldOps ops = field_ops_detail::ComponentRefOps(
            &T::StaticType,
            [](const void* field) -> SceneComponent* { return static_cast<const Ref<T>*>(field)->Get(); },
            [](void* field, SceneComponent* target) {
                *static_cast<Ref<T>*>(field) = Ref<T>(static_cast<T*>(target));
            });
        return &ops;
    }
};

/// Data assets are shared: a copy refers to the same asset; files name it.
template <class A>
struct FieldTraits<std::shared_ptr<A>, std::enable_if_t<std::is_base_of_v<DataAsset, std::remove_const_t<A>>>> {
    using Asset = std::remove_const_t<A>;
    static const FieldOps* Ops() {
        static const FieldOps ops = field_ops_detail::AssetOps(
            &Asset::StaticType,
            [](const void* field) -> std::shared_ptr<DataAsset> {
                return std::const_pointer_cast<Asset>(*static_cast<const std::shared_ptr<A>*>(field));
            },
            [](void* field, std::shared_ptr<DataAsset> asset) {
                *static_cast<std::shared_ptr<A>*>(field) = std::static_pointer_cast<Asset>(std::move(asset));
            });
        return &ops;
    }
};

/// Plain records (classes registered with GARAGE_RECORD) nest field by field.
template <class R>
struct FieldTraits<R, std::enable_if_t<field_ops_detail::Record<R>>> {
    static const FieldOps* Ops() {
        static const FieldOps ops = field_ops_detail::RecordOps(&R::StaticType);
        return &ops;
    }
};
