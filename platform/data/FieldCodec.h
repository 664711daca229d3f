#pragma once

#include "platform/core/Ref.h"
#include "platform/data/DataAsset.h"
#include "platform/data/TypeInfo.h"
#include "platform/math/Vector.h"
#include "platform/math/Rotation.h"

#include <string>
#include <type_traits>
#include <vector>

/// How one C++ field type is copied (for cloning), written to JSON and read from JSON.
///
/// Specialise it for a new field type; the registry refuses field types without a codec at
/// compile time.
template <class T, class Enable = void>
struct FieldCodec {
    static_assert(sizeof(T) == 0, "this field type has no FieldCodec; add a specialisation in "
                                  "platform/data/FieldCodec.h or use a registered record type");
};

namespace field_codec_detail {

inline bool ReadNumber(const Json& json, double& out, FieldReadContext& context) {
    if (!json.is_number()) {
        context.error = "expected a number, found " + std::string(json.type_name());
        return false;
    }
    out = json.get<double>();
    return true;
}

template <class T>
concept Record = requires { T::StaticType(); } && !std::is_base_of_v<SceneComponent, T>;

template <class T>
concept ComponentType = std::is_base_of_v<SceneComponent, T>;

} // namespace field_codec_detail

/// Plain values copy as themselves.
template <class T>
struct PlainCopy {
    static void Copy(T& destination, const T& source, const CloneMap&) { destination = source; }
};

template <>
struct FieldCodec<bool> : PlainCopy<bool> {
    static std::string TypeName() { return "bool"; }
    static Json ToJson(const bool& v) { return v; }
    static bool FromJson(const Json& json, bool& v, FieldReadContext& context) {
        if (!json.is_boolean()) {
            context.error = "expected true or false, found " + std::string(json.type_name());
            return false;
        }
        v = json.get<bool>();
        return true;
    }
};

template <>
struct FieldCodec<int> : PlainCopy<int> {
    static std::string TypeName() { return "int"; }
    static Json ToJson(const int& v) { return v; }
    static bool FromJson(const Json& json, int& v, FieldReadContext& context) {
        if (!json.is_number_integer()) {
            context.error = "expected a whole number, found " +
                            std::string(json.is_number() ? "a fraction" : json.type_name());
            return false;
        }
        const auto wide = json.get<long long>();
        if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max()) {
            context.error = "whole number out of range";
            return false;
        }
        v = static_cast<int>(wide);
        return true;
    }
};

template <>
struct FieldCodec<float> : PlainCopy<float> {
    static std::string TypeName() { return "float"; }
    static Json ToJson(const float& v) { return static_cast<double>(v); }
    static bool FromJson(const Json& json, float& v, FieldReadContext& context) {
        double d = 0;
        if (!field_codec_detail::ReadNumber(json, d, context)) {
            return false;
        }
        v = static_cast<float>(d);
        return true;
    }
};

template <>
struct FieldCodec<std::string> : PlainCopy<std::string> {
    static std::string TypeName() { return "string"; }
    static Json ToJson(const std::string& v) { return v; }
    static bool FromJson(const Json& json, std::string& v, FieldReadContext& context) {
        if (!json.is_string()) {
            context.error = "expected a string, found " + std::string(json.type_name());
            return false;
        }
        v = json.get<std::string>();
        return true;
    }
};

/// Enumerations are stored as their whole-number value.
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> : PlainCopy<E> {
    static std::string TypeName() { return "enum"; }
    static Json ToJson(const E& v) { return static_cast<long long>(v); }
    static bool FromJson(const Json& json, E& v, FieldReadContext& context) {
        if (!json.is_number_integer()) {
            context.error = "expected a whole number, found " + std::string(json.type_name());
            return false;
        }
        v = static_cast<E>(json.get<long long>());
        return true;
    }
};

namespace field_codec_detail {

template <class V, int N>
bool ReadFloats(const Json& json, V& v, FieldReadContext& context) {
    if (!json.is_array() || json.size() != static_cast<std::size_t>(N)) {
        context.error = "expected an array of " + std::to_string(N) + " numbers";
        return false;
    }
    for (int i = 0; i < N; ++i) {
        double d = 0;
        if (!ReadNumber(json[static_cast<std::size_t>(i)], d, context)) {
            return false;
        }
        v[i] = static_cast<float>(d);
    }
    return true;
}

template <class V, int N>
Json WriteFloats(const V& v) {
    Json array = Json::array();
    for (int i = 0; i < N; ++i) {
        array.push_back(static_cast<double>(v[i]));
    }
    return array;
}

} // namespace field_codec_detail

template <>
struct FieldCodec<Vec2> : PlainCopy<Vec2> {
    static std::string TypeName() { return "2-vector"; }
    static Json ToJson(const Vec2& v) { return field_codec_detail::WriteFloats<Vec2, 2>(v); }
    static bool FromJson(const Json& json, Vec2& v, FieldReadContext& context) {
        return field_codec_detail::ReadFloats<Vec2, 2>(json, v, context);
    }
};

template <>
struct FieldCodec<Vec3> : PlainCopy<Vec3> {
    static std::string TypeName() { return "3-vector"; }
    static Json ToJson(const Vec3& v) { return field_codec_detail::WriteFloats<Vec3, 3>(v); }
    static bool FromJson(const Json& json, Vec3& v, FieldReadContext& context) {
        return field_codec_detail::ReadFloats<Vec3, 3>(json, v, context);
    }
};

/// Rotations are written as quaternions (x, y, z, w).
template <>
struct FieldCodec<Rotation> : PlainCopy<Rotation> {
    static std::string TypeName() { return "rotation"; }
    static Json ToJson(const Rotation& q) {
        return Json::array({static_cast<double>(q.x), static_cast<double>(q.y), static_cast<double>(q.z),
                            static_cast<double>(q.w)});
    }
    static bool FromJson(const Json& json, Rotation& q, FieldReadContext& context) {
        glm::vec4 v{};
        if (!field_codec_detail::ReadFloats<glm::vec4, 4>(json, v, context)) {
            return false;
        }
        q = Rotation(v.w, v.x, v.y, v.z);
        return true;
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static std::string TypeName() { return "list of " + FieldCodec<T>::TypeName(); }
    static void Copy(std::vector<T>& destination, const std::vector<T>& source, const CloneMap& map) {
        destination.clear();
        destination.resize(source.size());
        for (std::size_t i = 0; i < source.size(); ++i) {
            if constexpr (std::is_same_v<T, bool>) {
                bool value = false;
                FieldCodec<bool>::Copy(value, source[i], map);
                destination[i] = value;
            } else {
                FieldCodec<T>::Copy(destination[i], source[i], map);
            }
        }
    }
    static Json ToJson(const std::vector<T>& v) {
        Json array = Json::array();
        for (const auto& item : v) {
            array.push_back(FieldCodec<T>::ToJson(item));
        }
        return array;
    }
    static bool FromJson(const Json& json, std::vector<T>& v, FieldReadContext& context) {
        if (!json.is_array()) {
            context.error = "expected a list, found " + std::string(json.type_name());
            return false;
        }
        std::vector<T> read(json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
            T item{};
            if (!FieldCodec<T>::FromJson(json[i], item, context)) {
                context.error = "item " + std::to_string(i) + ": " + context.error;
                return false;
            }
            read[i] = std::move(item);
        }
        v = std::move(read);
        return true;
    }
};

/// References copy to the copy of their target when the target was copied along, else as is.
template <class T>
struct FieldCodec<Ref<T>> {
    static std::string TypeName() {
        if constexpr (std::is_same_v<T, SceneObject>) {
            return "object reference";
        } else {
            return "reference to " + T::StaticType().name;
        }
    }
    static void Copy(Ref<T>& destination, const Ref<T>& source, const CloneMap& map) {
        destination = source;
        T* target = source.Get();
        if (target == nullptr) {
            return;
        }
        if constexpr (std::is_same_v<T, SceneObject>) {
            if (auto it = map.objects.find(target); it != map.objects.end()) {
                destination = Ref<T>(it->second);
            }
        } else {
            if (auto it = map.components.find(target); it != map.components.end()) {
                destination = Ref<T>(static_cast<T*>(it->second));
            }
        }
    }
    static Json ToJson(const Ref<T>& ref);
    static bool FromJson(const Json& json, Ref<T>& ref, FieldReadContext& context) {
        if (json.is_null()) {
            ref.Reset();
            return true;
        }
        if (context.resolver == nullptr) {
            context.error = "references cannot be read here";
            return false;
        }
        if constexpr (std::is_same_v<T, SceneObject>) {
            SceneObject* target = context.resolver->ResolveObject(json, context.error);
            if (target == nullptr) {
                return false;
            }
            ref = Ref<T>(target);
        } else {
            SceneComponent* target = context.resolver->ResolveComponent(json, T::StaticType(), context.error);
            if (target == nullptr) {
                return false;
            }
            ref = Ref<T>(static_cast<T*>(target));
        }
        return true;
    }
};

/// Data assets are shared: a copy refers to the same asset; files name it.
template <class A>
struct FieldCodec<std::shared_ptr<A>, std::enable_if_t<std::is_base_of_v<DataAsset, std::remove_const_t<A>>>> {
    static std::string TypeName() { return "asset " + std::remove_const_t<A>::StaticType().name; }
    static void Copy(std::shared_ptr<A>& destination, const std::shared_ptr<A>& source, const CloneMap&) {
        destination = source;
    }
    static Json ToJson(const std::shared_ptr<A>& asset) {
        if (!asset) {
            return nullptr;
        }
        return asset->name;
    }
    static bool FromJson(const Json& json, std::shared_ptr<A>& asset, FieldReadContext& context) {
        if (json.is_null()) {
            asset.reset();
            return true;
        }
        if (context.resolver == nullptr) {
            context.error = "assets cannot be read here";
            return false;
        }
        std::shared_ptr<DataAsset> found =
            context.resolver->ResolveAsset(json, std::remove_const_t<A>::StaticType(), context.error);
        if (!found) {
            return false;
        }
        asset = std::static_pointer_cast<std::remove_const_t<A>>(found);
        return true;
    }
};

/// Plain records (classes registered with GARAGE_RECORD) nest field by field.
template <class R>
struct FieldCodec<R, std::enable_if_t<field_codec_detail::Record<R>>> {
    static std::string TypeName() { return R::StaticType().name; }
    static void Copy(R& destination, const R& source, const CloneMap& map) {
        for (const FieldInfo* field : R::StaticType().AllFields()) {
            field->ops->copy(field->In(&destination), field->In(&source), map);
        }
    }
    static Json ToJson(const R& record) {
        Json object = Json::object();
        for (const FieldInfo* field : R::StaticType().AllFields()) {
            object[field->name] = field->ops->toJson(field->In(&record));
        }
        return object;
    }
    static bool FromJson(const Json& json, R& record, FieldReadContext& context) {
        if (!json.is_object()) {
            context.error = "expected an object, found " + std::string(json.type_name());
            return false;
        }
        const TypeInfo& type = R::StaticType();
        for (const auto& [key, value] : json.items()) {
            const FieldInfo* field = type.FindField(key);
            if (field == nullptr) {
                if (context.ignoreUnknownMembers) {
                    continue;
                }
                context.error = type.name + " has no field \"" + key + "\"";
                return false;
            }
            if (!field->ops->fromJson(value, field->In(&record), context)) {
                context.error = key + ": " + context.error;
                return false;
            }
        }
        return true;
    }
};

/// The type-erased table for one field type.
template <class T>
const FieldOps* FieldOpsFor() {
    static const FieldOps ops{
        &FieldCodec<T>::TypeName,
        [](void* destination, const void* source, const CloneMap& map) {
            FieldCodec<T>::Copy(*static_cast<T*>(destination), *static_cast<const T*>(source), map);
        },
        [](const void* value) { return FieldCodec<T>::ToJson(*static_cast<const T*>(value)); },
        [](const Json& json, void* value, FieldReadContext& context) {
            return FieldCodec<T>::FromJson(json, *static_cast<T*>(value), context);
        },
    };
    return &ops;
}
