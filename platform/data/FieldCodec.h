#pragma once

#include "platform/core/DataAsset.h"
#include "platform/core/FieldOps.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/Colour.h"
#include "platform/math/ColourGradient.h"
#include "platform/math/ResponseCurve.h"
#include "platform/math/Rotation.h"
#include "platform/math/Vector.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

/// Resolves references written in data files (by name or path) to live objects and components.
class ReferenceResolver {
public:
    virtual ~ReferenceResolver() = default;
    virtual SceneObject* ResolveObject(const Json& reference, std::string& error) = 0;
    virtual SceneComponent* ResolveComponent(const Json& reference, const TypeInfo& type, std::string& error) = 0;
    virtual std::shared_ptr<DataAsset> ResolveAsset(const Json& reference, const TypeInfo& type, std::string& error) = 0;
};

/// What a field reader needs besides the value: where references resolve, and where an error goes.
struct FieldReadContext {
    ReferenceResolver* resolver = nullptr;
    /// When false, members of a nested record that the record does not describe are refused.
    bool ignoreUnknownMembers = false;
    /// Set by a failing reader: what was wrong, relative to the field being read.
    std::string error;
};

/// How one C++ field type is copied (for cloning), written to JSON and read from JSON.
///
/// The plain value types below specialise it; their FieldTraits tables (platform/core/FieldOps.h)
/// are made from these codecs in FieldCodec.cpp. Every other field type (lists, references,
/// assets, records, enumerations, UI events) goes through its generic table, which this primary
/// template calls, so code that reads or writes one field can name any field type here.
///
/// A new value type: specialise FieldCodec for it here (or beside the type, in a source of the
/// platform), declare GARAGE_DECLARE_FIELD_TYPE(Type) where components can see it, and define
/// its `FieldTraits<Type>::Ops()` as `return OpsFromCodec<Type>();`.
template <class T, class Enable = void>
struct FieldCodec {
    static std::string TypeName() { return FieldTraits<T>::Ops()->TypeName(); }
    static void Copy(T& destination, const T& source, const CloneMap& map) {
        FieldTraits<T>::Ops()->Copy(&destination, &source, map);
    }
    static Json ToJson(const T& value) { return FieldTraits<T>::Ops()->ToJson(&value); }
    static bool FromJson(const Json& json, T& value, FieldReadContext& context) {
        return FieldTraits<T>::Ops()->FromJson(json, &value, context);
    }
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

/// Reads a number into a float, refusing values that would round to infinity.
inline bool ReadFloat(const Json& json, float& out, FieldReadContext& context) {
    double d = 0;
    if (!ReadNumber(json, d, context)) {
        return false;
    }
    // Everything below FLT_MAX + half an ulp rounds to FLT_MAX; the shortest text of FLT_MAX
    // ("3.4028235e+38") is itself slightly above it, so a plain comparison would refuse it.
    constexpr double limit = 0x1.ffffffp+127;
    constexpr double largest = static_cast<double>(std::numeric_limits<float>::max());
    if (!(std::fabs(d) < limit)) {
        context.error = "number out of range for a float";
        return false;
    }
    // Clamped by hand: converting a double above FLT_MAX to float is undefined behaviour.
    if (d > largest) {
        out = std::numeric_limits<float>::max();
    } else if (d < -largest) {
        out = -std::numeric_limits<float>::max();
    } else {
        out = static_cast<float>(d);
    }
    return true;
}

/// Reads a whole number within [low, high]. JSON keeps numbers above the signed 64-bit range as
/// unsigned, so those are checked before any conversion (a plain signed read would wrap them).
bool ReadWhole(const Json& json, long long& out, long long low, long long high, FieldReadContext& context);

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
        long long wide = 0;
        if (!field_codec_detail::ReadWhole(json, wide, std::numeric_limits<int>::min(),
                                           std::numeric_limits<int>::max(), context)) {
            return false;
        }
        v = static_cast<int>(wide);
        return true;
    }
};

/// Floats are held in JSON as the exactly equal double; JsonSerializer prints them in the shortest
/// form that reads back to the same float. A number beyond the float range is refused, not
/// turned into infinity.
template <>
struct FieldCodec<float> : PlainCopy<float> {
    static std::string TypeName() { return "float"; }
    static Json ToJson(const float& v) { return static_cast<double>(v); }
    static bool FromJson(const Json& json, float& v, FieldReadContext& context) {
        return field_codec_detail::ReadFloat(json, v, context);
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

namespace field_codec_detail {

inline constexpr const char* kComponentNames[4] = {"x", "y", "z", "w"};

/// Reads N floats named x, y, z, w (in that order of the vector) from an object with those
/// members in any order, or from an array of N numbers as hand-written scene files have them.
template <int N>
bool ReadComponents(const Json& json, float (&out)[N], FieldReadContext& context) {
    if (json.is_array()) {
        if (json.size() != static_cast<std::size_t>(N)) {
            context.error = "expected an array of " + std::to_string(N) + " numbers, found " +
                            std::to_string(json.size()) + " items";
            return false;
        }
        for (int i = 0; i < N; ++i) {
            if (!ReadFloat(json[static_cast<std::size_t>(i)], out[i], context)) {
                context.error = "item " + std::to_string(i) + ": " + context.error;
                return false;
            }
        }
        return true;
    }
    if (!json.is_object()) {
        context.error = "expected an object with members";
        for (int i = 0; i < N; ++i) {
            context.error += (i == 0 ? " \"" : ", \"");
            context.error += kComponentNames[i];
            context.error += '"';
        }
        context.error += " or an array of " + std::to_string(N) + " numbers, found ";
        context.error += json.type_name();
        return false;
    }
    for (int i = 0; i < N; ++i) {
        const auto member = json.find(kComponentNames[i]);
        if (member == json.end()) {
            context.error = "missing member \"";
            context.error += kComponentNames[i];
            context.error += '"';
            return false;
        }
        if (!ReadFloat(*member, out[i], context)) {
            context.error = kComponentNames[i] + (": " + context.error);
            return false;
        }
    }
    if (!context.ignoreUnknownMembers && json.size() != static_cast<std::size_t>(N)) {
        // All N names were found, so any further member is one the vector does not have.
        for (const auto& [key, value] : json.items()) {
            if (std::find(std::begin(kComponentNames), std::begin(kComponentNames) + N, key) ==
                std::begin(kComponentNames) + N) {
                context.error = "unexpected member \"" + key + '"';
                return false;
            }
        }
    }
    return true;
}

/// Writes N floats as an object with members x, y, z, w in that order.
template <int N>
Json WriteComponents(const float (&in)[N]) {
    // Saves hold thousands of these: reserve and append, since the names are known to be
    // distinct and the ordered map copies its members each time it grows.
    Json object = Json::object();
    auto& members = object.get_ref<Json::object_t&>();
    members.reserve(N);
    for (int i = 0; i < N; ++i) {
        members.emplace_back(kComponentNames[i], FieldCodec<float>::ToJson(in[i]));
    }
    return object;
}

} // namespace field_codec_detail

/// Written as {"x", "y"}; read from that object or from [x, y].
template <>
struct FieldCodec<Vec2> : PlainCopy<Vec2> {
    static std::string TypeName() { return "2-vector"; }
    static Json ToJson(const Vec2& v) { return field_codec_detail::WriteComponents<2>({v.x, v.y}); }
    static bool FromJson(const Json& json, Vec2& v, FieldReadContext& context) {
        float c[2] = {};
        if (!field_codec_detail::ReadComponents<2>(json, c, context)) {
            return false;
        }
        v = Vec2(c[0], c[1]);
        return true;
    }
};

/// Written as {"x", "y", "z"}; read from that object or from [x, y, z].
template <>
struct FieldCodec<Vec3> : PlainCopy<Vec3> {
    static std::string TypeName() { return "3-vector"; }
    static Json ToJson(const Vec3& v) { return field_codec_detail::WriteComponents<3>({v.x, v.y, v.z}); }
    static bool FromJson(const Json& json, Vec3& v, FieldReadContext& context) {
        float c[3] = {};
        if (!field_codec_detail::ReadComponents<3>(json, c, context)) {
            return false;
        }
        v = Vec3(c[0], c[1], c[2]);
        return true;
    }
};

/// Rotations are quaternions written as {"x", "y", "z", "w"}; read from that object or from
/// [x, y, z, w]. The components are kept as written, not normalised.
template <>
struct FieldCodec<Rotation> : PlainCopy<Rotation> {
    static std::string TypeName() { return "rotation"; }
    static Json ToJson(const Rotation& q) {
        return field_codec_detail::WriteComponents<4>({q.x, q.y, q.z, q.w});
    }
    static bool FromJson(const Json& json, Rotation& q, FieldReadContext& context) {
        float c[4] = {};
        if (!field_codec_detail::ReadComponents<4>(json, c, context)) {
            return false;
        }
        q = Rotation(c[3], c[0], c[1], c[2]); // glm's order is (w, x, y, z)
        return true;
    }
};

namespace field_codec_detail {

/// Reads the float members of a small key record; the first `required` names must be present,
/// and unknown members are refused unless the context ignores them.
template <int N>
bool ReadKeyMembers(const Json& json, const char* const (&names)[N], float* (&targets)[N], int required,
                    FieldReadContext& context) {
    if (!json.is_object()) {
        context.error = "expected an object, found " + std::string(json.type_name());
        return false;
    }
    for (const auto& [key, value] : json.items()) {
        int index = -1;
        for (int i = 0; i < N; ++i) {
            if (key == names[i]) {
                index = i;
            }
        }
        if (index < 0) {
            if (context.ignoreUnknownMembers) {
                continue;
            }
            context.error = "unexpected member \"" + key + '"';
            return false;
        }
        if (!ReadFloat(value, *targets[index], context)) {
            context.error = key + ": " + context.error;
            return false;
        }
    }
    for (int i = 0; i < required; ++i) {
        if (!json.contains(names[i])) {
            context.error = "missing member \"" + std::string(names[i]) + '"';
            return false;
        }
    }
    return true;
}

} // namespace field_codec_detail

/// Colours are written {"r", "g", "b", "a"}; read from that object (a missing "a" is 1) or from an
/// array [r, g, b] or [r, g, b, a], as hand-written scene files have them.
template <>
struct FieldCodec<Colour> : PlainCopy<Colour> {
    static std::string TypeName() { return "colour"; }
    static Json ToJson(const Colour& c) {
        Json object = Json::object();
        object["r"] = static_cast<double>(c.r);
        object["g"] = static_cast<double>(c.g);
        object["b"] = static_cast<double>(c.b);
        object["a"] = static_cast<double>(c.a);
        return object;
    }
    static bool FromJson(const Json& json, Colour& c, FieldReadContext& context) {
        float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        static constexpr const char* kNames[4] = {"r", "g", "b", "a"};
        if (json.is_array()) {
            if (json.size() != 3 && json.size() != 4) {
                context.error = "expected an array of 3 or 4 numbers, found " + std::to_string(json.size()) + " items";
                return false;
            }
            for (std::size_t i = 0; i < json.size(); ++i) {
                if (!field_codec_detail::ReadFloat(json[i], channels[i], context)) {
                    context.error = "item " + std::to_string(i) + ": " + context.error;
                    return false;
                }
            }
        } else if (json.is_object()) {
            float* targets[4] = {&channels[0], &channels[1], &channels[2], &channels[3]};
            if (!field_codec_detail::ReadKeyMembers<4>(json, kNames, targets, 3, context)) {
                return false;
            }
        } else {
            context.error = "expected an object with members \"r\", \"g\", \"b\", \"a\" or an array of numbers, found " +
                            std::string(json.type_name());
            return false;
        }
        c = Colour(channels[0], channels[1], channels[2], channels[3]);
        return true;
    }
};

/// Curves are written {"keys": [{"time", "value", "inTangent", "outTangent"}, ...]}; a key may also
/// be written [time, value] or [time, value, inTangent, outTangent]. Keys are sorted when read.
template <>
struct FieldCodec<ResponseCurve> : PlainCopy<ResponseCurve> {
    static std::string TypeName() { return "curve"; }
    static Json ToJson(const ResponseCurve& curve) {
        Json keys = Json::array();
        for (const CurveKey& key : curve.keys) {
            Json object = Json::object();
            object["time"] = static_cast<double>(key.time);
            object["value"] = static_cast<double>(key.value);
            object["inTangent"] = static_cast<double>(key.inTangent);
            object["outTangent"] = static_cast<double>(key.outTangent);
            keys.push_back(std::move(object));
        }
        Json object = Json::object();
        object["keys"] = std::move(keys);
        return object;
    }
    static bool FromJson(const Json& json, ResponseCurve& curve, FieldReadContext& context) {
        if (!json.is_object() || !json.contains("keys") || !json["keys"].is_array()) {
            context.error = "expected an object with a list \"keys\"";
            return false;
        }
        if (!context.ignoreUnknownMembers && json.size() != 1) {
            context.error = "a curve has only the member \"keys\"";
            return false;
        }
        ResponseCurve read;
        const Json& keys = json["keys"];
        for (std::size_t i = 0; i < keys.size(); ++i) {
            CurveKey key;
            if (!ReadKey(keys[i], key, context)) {
                context.error = "keys: item " + std::to_string(i) + ": " + context.error;
                return false;
            }
            read.keys.push_back(key);
        }
        read.SortKeys();
        curve = std::move(read);
        return true;
    }

private:
    static bool ReadKey(const Json& json, CurveKey& key, FieldReadContext& context) {
        float* fields[4] = {&key.time, &key.value, &key.inTangent, &key.outTangent};
        if (json.is_array()) {
            if (json.size() != 2 && json.size() != 4) {
                context.error = "expected [time, value] or [time, value, inTangent, outTangent]";
                return false;
            }
            for (std::size_t i = 0; i < json.size(); ++i) {
                if (!field_codec_detail::ReadFloat(json[i], *fields[i], context)) {
                    return false;
                }
            }
            return true;
        }
        static constexpr const char* kNames[4] = {"time", "value", "inTangent", "outTangent"};
        return field_codec_detail::ReadKeyMembers<4>(json, kNames, fields, 2, context);
    }
};

/// Gradients are written {"mode": "Blend" | "Fixed", "colourKeys": [{"colour", "time"}, ...],
/// "alphaKeys": [{"alpha", "time"}, ...]}; every member may be left out. Keys are sorted when read.
template <>
struct FieldCodec<ColourGradient> : PlainCopy<ColourGradient> {
    static std::string TypeName() { return "gradient"; }
    static Json ToJson(const ColourGradient& gradient) {
        Json colourKeys = Json::array();
        for (const ColourKey& key : gradient.colourKeys) {
            Json object = Json::object();
            object["colour"] = FieldCodec<Colour>::ToJson(key.colour);
            object["time"] = static_cast<double>(key.time);
            colourKeys.push_back(std::move(object));
        }
        Json alphaKeys = Json::array();
        for (const AlphaKey& key : gradient.alphaKeys) {
            Json object = Json::object();
            object["alpha"] = static_cast<double>(key.alpha);
            object["time"] = static_cast<double>(key.time);
            alphaKeys.push_back(std::move(object));
        }
        Json object = Json::object();
        object["mode"] = gradient.mode == GradientMode::Fixed ? "Fixed" : "Blend";
        object["colourKeys"] = std::move(colourKeys);
        object["alphaKeys"] = std::move(alphaKeys);
        return object;
    }
    static bool FromJson(const Json& json, ColourGradient& gradient, FieldReadContext& context) {
        if (!json.is_object()) {
            context.error = "expected an object, found " + std::string(json.type_name());
            return false;
        }
        ColourGradient read;
        for (const auto& [member, value] : json.items()) {
            if (member == "mode") {
                if (value == "Blend") {
                    read.mode = GradientMode::Blend;
                } else if (value == "Fixed") {
                    read.mode = GradientMode::Fixed;
                } else {
                    context.error = "mode: expected \"Blend\" or \"Fixed\"";
                    return false;
                }
            } else if (member == "colourKeys" || member == "alphaKeys") {
                if (!value.is_array()) {
                    context.error = member + ": expected a list, found " + std::string(value.type_name());
                    return false;
                }
                for (std::size_t i = 0; i < value.size(); ++i) {
                    const bool ok = member == "colourKeys" ? ReadColourKey(value[i], read, context)
                                                           : ReadAlphaKey(value[i], read, context);
                    if (!ok) {
                        context.error = member + ": item " + std::to_string(i) + ": " + context.error;
                        return false;
                    }
                }
            } else if (!context.ignoreUnknownMembers) {
                context.error = "unexpected member \"" + member + '"';
                return false;
            }
        }
        read.SortKeys();
        gradient = std::move(read);
        return true;
    }

private:
    static bool ReadColourKey(const Json& json, ColourGradient& gradient, FieldReadContext& context) {
        if (!json.is_object() || !json.contains("colour") || !json.contains("time")) {
            context.error = "expected an object with members \"colour\" and \"time\"";
            return false;
        }
        ColourKey key;
        if (!FieldCodec<Colour>::FromJson(json["colour"], key.colour, context)) {
            context.error = "colour: " + context.error;
            return false;
        }
        if (!field_codec_detail::ReadFloat(json["time"], key.time, context)) {
            context.error = "time: " + context.error;
            return false;
        }
        if (!context.ignoreUnknownMembers && json.size() != 2) {
            context.error = "a colour key has only the members \"colour\" and \"time\"";
            return false;
        }
        gradient.colourKeys.push_back(key);
        return true;
    }
    static bool ReadAlphaKey(const Json& json, ColourGradient& gradient, FieldReadContext& context) {
        AlphaKey key;
        float* fields[2] = {&key.alpha, &key.time};
        static constexpr const char* kNames[2] = {"alpha", "time"};
        if (!field_codec_detail::ReadKeyMembers<2>(json, kNames, fields, 2, context)) {
            return false;
        }
        gradient.alphaKeys.push_back(key);
        return true;
    }
};

/// Object references copy to the copy of their target when the target was copied along, else as
/// is; files give the object's path. (Component references go through their generic table.)
template <>
struct FieldCodec<Ref<SceneObject>> {
    static std::string TypeName() { return "object reference"; }
    static void Copy(Ref<SceneObject>& destination, const Ref<SceneObject>& source, const CloneMap& map);
    static Json ToJson(const Ref<SceneObject>& ref);
    static bool FromJson(const Json& json, Ref<SceneObject>& ref, FieldReadContext& context);
};

/// The operations table made from a value type's codec (for the `Ops()` of its FieldTraits).
template <class T>
const FieldOps* OpsFromCodec() {
    static const FieldOps ops = [] {
        FieldOps made;
        made.typeName = [](const FieldOps&) { return FieldCodec<T>::TypeName(); };
        made.copy = [](const FieldOps&, void* destination, const void* source, const CloneMap& map) {
            FieldCodec<T>::Copy(*static_cast<T*>(destination), *static_cast<const T*>(source), map);
        };
        made.toJson = [](const FieldOps&, const void* value) -> Json {
            return FieldCodec<T>::ToJson(*static_cast<const T*>(value));
        };
        made.fromJson = [](const FieldOps&, const Json& json, void* value, FieldReadContext& context) {
            return FieldCodec<T>::FromJson(json, *static_cast<T*>(value), context);
        };
        return made;
    }();
    return &ops;
}
