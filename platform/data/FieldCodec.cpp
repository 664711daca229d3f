/*
 * Copies typed fields and converts them to and from Json through tables of function pointers, so
 * callers need only untyped addresses. Each builder at the end fills a FieldOps with one family's
 * functions plus the sizes, accessors or type those functions read back from it. Lists and records
 * recurse through the ops of their items and fields, handing down the CloneMap when copying and
 * the FieldReadContext when reading. The map redirects references to objects that were copied
 * along; the context supplies the resolver that turns Json into objects, components and assets,
 * and carries the error text, which gains a prefix at each level on the way out.
 */
#include "platform/data/FieldCodec.h"

#include "platform/core/Layers.h"
#include "platform/core/SceneComponent.h"
#include "platform/core/SceneObject.h"

#include <cstring>

// The ops pass themselves along because one family function serves many types and finds the item
// type, width or accessors in them.
Json FieldOps::ToJson(const void* value) const { return toJson(*this, value); }

bool FieldOps::FromJson(const Json& json, void* value, FieldReadContext& context) const {
    return fromJson(*this, json, value, context);
}

// Variadic, so that a type with commas between its template arguments still arrives whole. A codec
// specialised in this file has to come before the use of this macro for its type, since the
// expansion instantiates it.
#define GARAGE_DEFINE_FIELD_TYPE(...)                                                                  \
    const FieldOps* FieldTraits<__VA_ARGS__>::Ops() { return OpsFromCodec<__VA_ARGS__>(); }

GARAGE_DEFINE_FIELD_TYPE(bool)
GARAGE_DEFINE_FIELD_TYPE(int)
GARAGE_DEFINE_FIELD_TYPE(float)
GARAGE_DEFINE_FIELD_TYPE(std::string)
GARAGE_DEFINE_FIELD_TYPE(Vec2)
GARAGE_DEFINE_FIELD_TYPE(Vec3)
GARAGE_DEFINE_FIELD_TYPE(Rotation)
GARAGE_DEFINE_FIELD_TYPE(Colour)
GARAGE_DEFINE_FIELD_TYPE(ResponseCurve)
GARAGE_DEFINE_FIELD_TYPE(ColourGradient)
GARAGE_DEFINE_FIELD_TYPE(Ref<SceneObject>)

template <>
struct FieldCodec<LayerSet> : PlainCopy<LayerSet> {
    static std::string TypeName() { return "layer set"; }
    // Written as a signed number, so a mask with all 32 bits set becomes -1.
    static Json ToJson(const LayerSet& v) { return static_cast<std::int32_t>(v.mask); }
    static bool FromJson(const Json& json, LayerSet& v, FieldReadContext& context) {
        if (json.is_array()) {
            // Built up apart from v, so a bad item leaves the caller's set as it was. An empty
            // list gives the empty set.
            LayerSet read = LayerSet::None();
            for (std::size_t i = 0; i < json.size(); ++i) {
                const Json& item = json[i];
                // Stays -1 for an item of another kind or a number outside 0..31, so the one test
                // below rejects them all. An unsigned number too big for long long turns negative
                // in the conversion and fails the same way.
                int layer = -1;
                if (item.is_string()) {
                    layer = LayerByName(item.get<std::string>());
                } else if (item.is_number_integer() && item.get<long long>() >= 0 && item.get<long long>() < 32) {
                    layer = item.get<int>();
                }
                if (layer < 0) {
                    context.error = "item " + std::to_string(i) + ": not a layer name or a layer number 0..31";
                    return false;
                }
                read = read.With(layer);
            }
            v = read;
            return true;
        }
        long long wide = 0;
        // The range spans both the signed and the unsigned reading of 32 bits, so -1 and
        // 4294967295 are both accepted.
        if (!field_codec_detail::ReadWhole(json, wide, std::numeric_limits<std::int32_t>::min(),
                                           std::numeric_limits<std::uint32_t>::max(), context)) {
            return false;
        }
        // The conversion wraps modulo 2^32: -1 becomes 0xFFFFFFFF, the same mask as 4294967295,
        // and -2147483648 becomes bit 31 alone.
        v.mask = static_cast<std::uint32_t>(wide);
        return true;
    }
};
GARAGE_DEFINE_FIELD_TYPE(LayerSet)

bool field_codec_detail::ReadWhole(const Json& json, long long& out, long long low, long long high,
                                   FieldReadContext& context) {
    // Judged by how the number is stored, not by its value: 3.0 is held as floating point and is
    // refused as a fraction.
    if (!json.is_number_integer()) {
        context.error =
            "expected a whole number, found " + std::string(json.is_number() ? "a fraction" : json.type_name());
        return false;
    }
    // Unsigned numbers are compared as unsigned, because one above the long long maximum would
    // wrap to a negative value and could pass. That branch does not look at low, so low must be
    // zero or less. The test on high keeps a negative limit from turning into a huge unsigned one.
    const bool fits = json.is_number_unsigned()
                          ? json.get<unsigned long long>() <= static_cast<unsigned long long>(high) && high >= 0
                          : json.get<long long>() >= low && json.get<long long>() <= high;
    if (!fits) {
        context.error = "whole number out of range";
        return false;
    }
    // Written only once the value is known to fit; after a failure the caller's variable is
    // unchanged.
    out = json.get<long long>();
    return true;
}

void FieldCodec<Ref<SceneObject>>::Copy(Ref<SceneObject>& destination, const Ref<SceneObject>& source,
                                        const CloneMap& map) {
    // Start with the original target: a reference that leads out of the copied hierarchy, or is
    // empty, keeps that value, and only a target listed in the map is replaced by its copy.
    destination = source;
    if (SceneObject* target = source.Get()) {
        if (auto it = map.objects.find(target); it != map.objects.end()) {
            destination = Ref<SceneObject>(it->second);
        }
    }
}

Json FieldCodec<Ref<SceneObject>>::ToJson(const Ref<SceneObject>& ref) {
    SceneObject* target = ref.Get();
    return target == nullptr ? Json(nullptr) : Json(target->name);
}

bool FieldCodec<Ref<SceneObject>>::FromJson(const Json& json, Ref<SceneObject>& ref, FieldReadContext& context) {
    // Null clears the reference and needs no resolver, so it can be read even where other
    // references cannot.
    if (json.is_null()) {
        ref.Reset();
        return true;
    }
    if (context.resolver == nullptr) {
        context.error = "references cannot be read here";
        return false;
    }
    // The resolver puts its reason into the context's error, so a null result is just passed on,
    // with the field untouched.
    SceneObject* target = context.resolver->ResolveObject(json, context.error);
    if (target == nullptr) {
        return false;
    }
    ref = Ref<SceneObject>(target);
    return true;
}

namespace field_ops_detail {
namespace {

// Lists: read whole into a fresh list first, so a bad item leaves the field as it was.

std::string ListTypeName(const FieldOps& self) { return "list of " + self.element->TypeName(); }

void ListCopy(const FieldOps& self, void* destination, const void* source, const CloneMap& map) {
    // Copying a list onto itself must stop here, since the resize to zero below would empty the
    // source too.
    if (destination == source) {
        return;
    }
    const std::size_t count = self.size(source);
    // Going through zero drops the old items, so the copies are written into new items instead of
    // over the old ones.
    self.resize(destination, 0);
    self.resize(destination, count);
    for (std::size_t i = 0; i < count; ++i) {
        // The cast is only there because item takes a non-const address; the source is read and
        // not changed.
        self.element->Copy(self.item(destination, i), self.item(const_cast<void*>(source), i), map);
    }
}

Json ListToJson(const FieldOps& self, const void* value) {
    Json array = Json::array();
    const std::size_t count = self.size(value);
    for (std::size_t i = 0; i < count; ++i) {
        array.push_back(self.element->ToJson(self.item(const_cast<void*>(value), i)));
    }
    return array;
}

bool ListFromJson(const FieldOps& self, const Json& json, void* value, FieldReadContext& context) {
    if (!json.is_array()) {
        context.error = "expected a list, found " + std::string(json.type_name());
        return false;
    }
    const std::size_t count = json.size();
    // Items are read into slots from previous onwards. These are new, so a record member the Json
    // omits keeps its initial value and not that of an old item.
    const std::size_t previous = self.size(value);
    // Reading straight into the field would half-fill it on error; read behind the current items
    // instead and only then move the read items to the front.
    self.resize(value, previous + count);
    for (std::size_t i = 0; i < count; ++i) {
        if (!self.element->FromJson(json[i], self.item(value, previous + i), context)) {
            // Nested readers each add their place, so a message can become "item 2: width: whole
            // number out of range".
            context.error = "item " + std::to_string(i) + ": " + context.error;
            self.resize(value, previous);
            return false;
        }
    }
    // An empty map makes this a plain copy: references just read must not be redirected.
    const CloneMap none;
    // The ascending order matters because the ranges can overlap. With 2 old items and 3 read,
    // slots 2, 3 and 4 go to 0, 1 and 2; slot 2 is overwritten last, after its own item has moved
    // to slot 0. With no old items the new ones already sit at the front.
    for (std::size_t i = 0; i < count && previous > 0; ++i) {
        self.element->Copy(self.item(value, i), self.item(value, previous + i), none);
    }
    self.resize(value, count);
    return true;
}

// Enumerations: stored as the whole-number value of the underlying type.

std::string EnumTypeName(const FieldOps&) { return "enum"; }

void EnumCopy(const FieldOps& self, void* destination, const void* source, const CloneMap&) {
    std::memcpy(destination, source, self.width);
}

long long ReadEnumValue(const FieldOps& self, const void* value) {
    switch (self.width) {
    // The sign decides the value: the byte 0xFF is -1 in a signed type and 255 in an unsigned one.
    case 1: return self.isSigned ? *static_cast<const std::int8_t*>(value) : *static_cast<const std::uint8_t*>(value);
    case 2: return self.isSigned ? *static_cast<const std::int16_t*>(value) : *static_cast<const std::uint16_t*>(value);
    case 4: return self.isSigned ? *static_cast<const std::int32_t*>(value) : *static_cast<const std::uint32_t*>(value);
    default: return *static_cast<const std::int64_t*>(value);
    }
}

Json EnumToJson(const FieldOps& self, const void* value) { return ReadEnumValue(self, value); }

bool EnumFromJson(const FieldOps& self, const Json& json, void* value, FieldReadContext& context) {
    const int bits = static_cast<int>(self.width * 8);
    // One byte gives -128..127 signed and 0..255 unsigned. Eight bytes are handled apart because
    // shifting by the full width is undefined; their upper limit is that of long long even when
    // unsigned.
    const long long low = self.isSigned ? (bits >= 64 ? std::numeric_limits<long long>::min() : -(1LL << (bits - 1))) : 0;
    const long long high = bits >= 64 ? std::numeric_limits<long long>::max()
                                      : (self.isSigned ? (1LL << (bits - 1)) - 1 : (1LL << bits) - 1);
    long long wide = 0;
    if (!field_codec_detail::ReadWhole(json, wide, low, high, context)) {
        return false;
    }
    // Exactly width bytes are written, so whatever lies next to the field is not touched.
    // Narrowing through an unsigned type keeps the bit pattern: -1 in one byte is stored as 0xFF.
    switch (self.width) {
    case 1: {
        const auto narrow = static_cast<std::uint8_t>(wide);
        std::memcpy(value, &narrow, 1);
        break;
    }
    case 2: {
        const auto narrow = static_cast<std::uint16_t>(wide);
        std::memcpy(value, &narrow, 2);
        break;
    }
    case 4: {
        const auto narrow = static_cast<std::uint32_t>(wide);
        std::memcpy(value, &narrow, 4);
        break;
    }
    default: std::memcpy(value, &wide, 8); break;
    }
    return true;
}

std::string NamedEnumTypeName(const FieldOps& self) { return self.label; }

Json NamedEnumToJson(const FieldOps& self, const void* value) {
    const long long index = ReadEnumValue(self, value);
    // The value is used as the position in names, so the names must stand in value order from 0
    // without gaps. A value outside them is written as a number.
    if (index >= 0 && static_cast<std::size_t>(index) < self.nameCount) {
        return self.names[index];
    }
    return index;
}

bool NamedEnumFromJson(const FieldOps& self, const Json& json, void* value, FieldReadContext& context) {
    if (json.is_string()) {
        for (std::size_t i = 0; i < self.nameCount; ++i) {
            if (json.get_ref<const std::string&>() == self.names[i]) {
                // The position found is the value; going through the plain enum reader applies its
                // range check and width.
                return EnumFromJson(self, Json(i), value, context);
            }
        }
    }
    // Reached for an unknown name as well as for Json that is no string. Three names give:
    // expected "a", "b" or "c".
    std::string expected;
    for (std::size_t i = 0; i < self.nameCount; ++i) {
        expected += (i == 0 ? "" : (i + 1 == self.nameCount ? " or " : ", "));
        expected.append("\"").append(self.names[i]).append("\"");
    }
    context.error = "expected " + expected;
    return false;
}

// Component references: copy to the copy of their target when it was copied along.

std::string ComponentRefTypeName(const FieldOps& self) { return "reference to " + self.targetType().name; }

void ComponentRefCopy(const FieldOps& self, void* destination, const void* source, const CloneMap& map) {
    SceneComponent* target = self.getComponent(source);
    if (target != nullptr) {
        if (auto it = map.components.find(target); it != map.components.end()) {
            target = it->second;
        }
    }
    // Set even when the target is null, so the destination does not keep a reference of its own
    // from before.
    self.setComponent(destination, target);
}

Json ComponentRefToJson(const FieldOps& self, const void* value) {
    SceneComponent* target = self.getComponent(value);
    return target == nullptr ? Json(nullptr) : Json(target->Object().name);
}

bool ComponentRefFromJson(const FieldOps& self, const Json& json, void* value, FieldReadContext& context) {
    if (json.is_null()) {
        self.setComponent(value, nullptr);
        return true;
    }
    if (context.resolver == nullptr) {
        context.error = "references cannot be read here";
        return false;
    }
    // The Json written above holds only the object's name, so the component type has to come from
    // the field.
    SceneComponent* target = context.resolver->ResolveComponent(json, self.targetType(), context.error);
    if (target == nullptr) {
        return false;
    }
    self.setComponent(value, target);
    return true;
}

// Assets: shared, so a copy refers to the same asset; files name it.

std::string AssetTypeName(const FieldOps& self) { return "asset " + self.targetType().name; }

// The map plays no part, as assets are not in the hierarchy being cloned.
void AssetCopy(const FieldOps& self, void* destination, const void* source, const CloneMap&) {
    self.setAsset(destination, self.getAsset(source));
}

Json AssetToJson(const FieldOps& self, const void* value) {
    const std::shared_ptr<DataAsset> asset = self.getAsset(value);
    return asset == nullptr ? Json(nullptr) : Json(asset->name);
}

bool AssetFromJson(const FieldOps& self, const Json& json, void* value, FieldReadContext& context) {
    if (json.is_null()) {
        self.setAsset(value, nullptr);
        return true;
    }
    if (context.resolver == nullptr) {
        context.error = "assets cannot be read here";
        return false;
    }
    std::shared_ptr<DataAsset> found = context.resolver->ResolveAsset(json, self.targetType(), context.error);
    if (!found) {
        return false;
    }
    self.setAsset(value, std::move(found));
    return true;
}

// Records: field by field.

std::string RecordTypeName(const FieldOps& self) { return self.targetType().name; }

void RecordCopy(const FieldOps& self, void* destination, const void* source, const CloneMap& map) {
    for (const FieldInfo* field : self.targetType().AllFields()) {
        // Passing the map on lets references inside records, at any depth, point at the copies
        // too.
        field->ops->Copy(field->In(destination), field->In(source), map);
    }
}

Json RecordToJson(const FieldOps& self, const void* value) {
    Json object = Json::object();
    for (const FieldInfo* field : self.targetType().AllFields()) {
        object[field->name] = field->ops->ToJson(field->In(value));
    }
    return object;
}

// Members missing from the Json leave their fields as they are. Fields are written one by one, so
// after a failure those read earlier keep their new values.
bool RecordFromJson(const FieldOps& self, const Json& json, void* value, FieldReadContext& context) {
    if (!json.is_object()) {
        context.error = "expected an object, found " + std::string(json.type_name());
        return false;
    }
    const TypeInfo& type = self.targetType();
    for (const auto& [key, member] : json.items()) {
        const FieldInfo* field = type.FindField(key);
        if (field == nullptr) {
            if (context.ignoreUnknownMembers) {
                continue;
            }
            context.error = type.name + " has no field \"" + key + "\"";
            return false;
        }
        if (!field->ops->FromJson(member, field->In(value), context)) {
            context.error = key + ": " + context.error;
            return false;
        }
    }
    return true;
}

// Sets just the four functions a family shares. Each builder must add every member its functions
// use, or they would work on unset ones.
FieldOps Family(std::string (*typeName)(const FieldOps&),
                void (*copy)(const FieldOps&, void*, const void*, const CloneMap&),
                Json (*toJson)(const FieldOps&, const void*),
                bool (*fromJson)(const FieldOps&, const Json&, void*, FieldReadContext&)) {
    FieldOps ops;
    ops.typeName = typeName;
    ops.copy = copy;
    ops.toJson = toJson;
    ops.fromJson = fromJson;
    return ops;
}

} // namespace

// The item ops are kept by pointer and must outlive the list's ops.
FieldOps ListOps(const FieldOps* element, std::size_t (*size)(const void*), void (*resize)(void*, std::size_t),
                 void* (*item)(void*, std::size_t)) {
    FieldOps ops = Family(&ListTypeName, &ListCopy, &ListToJson, &ListFromJson);
    ops.element = element;
    ops.size = size;
    ops.resize = resize;
    ops.item = item;
    return ops;
}

// The width is in bytes; reading and writing treat anything other than 1, 2 or 4 as 8.
FieldOps EnumOps(std::size_t width, bool isSigned) {
    FieldOps ops = Family(&EnumTypeName, &EnumCopy, &EnumToJson, &EnumFromJson);
    ops.width = width;
    ops.isSigned = isSigned;
    return ops;
}

// The array of names is not copied, so it must live as long as the ops. Copying needs no names and
// shares the plain enum's function.
FieldOps NamedEnumOps(std::size_t width, bool isSigned, const char* const* names, std::size_t nameCount,
                      const char* label) {
    FieldOps ops = Family(&NamedEnumTypeName, &EnumCopy, &NamedEnumToJson, &NamedEnumFromJson);
    ops.width = width;
    ops.isSigned = isSigned;
    ops.names = names;
    ops.nameCount = nameCount;
    ops.label = label;
    return ops;
}

// The target type is kept as a function and called only on use, so building these ops does not
// need the type's description yet, which matters when a type refers to itself.
FieldOps ComponentRefOps(const TypeInfo& (*targetType)(), SceneComponent* (*get)(const void*),
                         void (*set)(void*, SceneComponent*)) {
    FieldOps ops = Family(&ComponentRefTypeName, &ComponentRefCopy, &ComponentRefToJson, &ComponentRefFromJson);
    ops.targetType = targetType;
    ops.getComponent = get;
    ops.setComponent = set;
    return ops;
}

FieldOps AssetOps(const TypeInfo& (*targetType)(), std::shared_ptr<DataAsset> (*get)(const void*),
                  void (*set)(void*, std::shared_ptr<DataAsset>)) {
    FieldOps ops = Family(&AssetTypeName, &AssetCopy, &AssetToJson, &AssetFromJson);
    ops.targetType = targetType;
    ops.getAsset = get;
    ops.setAsset = set;
    return ops;
}

FieldOps RecordOps(const TypeInfo& (*targetType)()) {
    FieldOps ops = Family(&RecordTypeName, &RecordCopy, &RecordToJson, &RecordFromJson);
    ops.targetType = targetType;
    return ops;
}

} // namespace field_ops_detail
