/*
 * Reads and writes material property tables as JSON objects, and implements a material's keyword
 * list and its copying. Describe ties the private tables to their data keys, and the codec below
 * converts those two table fields. Keywords form a plain list searched from the front, which
 * EnableKeyword keeps free of repeats.
 */
#include "platform/render/SurfaceMaterial.h"

#include "platform/core/TypeBuilder.h"
#include "platform/data/FieldCodec.h"

#include <algorithm>

/// Material properties are written as one object of name → value: {"_Color": [1, 1, 1, 1]}.
template <class T> struct FieldCodec<MaterialProperties<T>> {
    static std::string TypeName() { return "properties of " + FieldCodec<T>::TypeName(); }
    static void Copy(MaterialProperties<T>& destination, const MaterialProperties<T>& source,
                     const CloneMap&) {
        destination = source;
    }
    static Json ToJson(const MaterialProperties<T>& properties) {
        // Starts as an object because a default Json is null, which FromJson would refuse when a
        // material without properties is read back.
        Json object = Json::object();
        for (std::size_t i = 0; i < properties.size(); ++i) {
            object[properties[i].property().name()] = FieldCodec<T>::ToJson(properties[i].value);
        }
        return object;
    }
    static bool FromJson(const Json& json, MaterialProperties<T>& properties, FieldReadContext& context) {
        if (!json.is_object()) {
            context.error =
                "expected an object of property names and values, found " + std::string(json.type_name());
            return false;
        }
        // Filled apart and moved over at the end, so a bad entry halfway leaves the caller's table
        // as it was.
        MaterialProperties<T> read;
        for (const auto& [name, value] : json.items()) {
            if (name.empty()) {
                context.error = "a property needs a name";
                return false;
            }
            T item{};
            if (!FieldCodec<T>::FromJson(value, item, context)) {
                context.error = "property \"" + name + "\": " + context.error;
                return false;
            }
            read.Set(MaterialProperty(name), item);
        }
        properties = std::move(read);
        return true;
    }
};

// The codec is visible only in this file, so a table of another value type needs its own line here
// besides a declaration in the header.
const FieldOps* FieldTraits<MaterialProperties<Colour>>::Ops() { return OpsFromCodec<MaterialProperties<Colour>>(); }
const FieldOps* FieldTraits<MaterialProperties<float>>::Ops() { return OpsFromCodec<MaterialProperties<float>>(); }

void SurfaceMaterial::Describe(TypeBuilder<SurfaceMaterial>& type) {
    type.Field("colours", &SurfaceMaterial::colours_)
        .Field("floats", &SurfaceMaterial::floats_)
        .Field("keywords", &SurfaceMaterial::keywords_)
        .Field("renderQueue", &SurfaceMaterial::renderQueue);
}

MaterialProperty SurfaceMaterial::MainColour() {
    static const MaterialProperty main(kMainColour);
    return main;
}

void SurfaceMaterial::EnableKeyword(std::string_view keyword) {
    if (!IsKeywordEnabled(keyword)) {
        keywords_.emplace_back(keyword);
    }
}

void SurfaceMaterial::DisableKeyword(std::string_view keyword) {
    // Removes every equal entry, so a keyword that stands in the list twice is off after one call.
    std::erase(keywords_, keyword);
}

bool SurfaceMaterial::IsKeywordEnabled(std::string_view keyword) const {
    return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

std::shared_ptr<SurfaceMaterial> SurfaceMaterial::Copy(std::string copyName) const {
    // Members are assigned one by one, so a new one must be added here too or copies keep its
    // default. The tables are held by value: setting "_Color" on the copy leaves this material's
    // entry alone.
    auto copy = std::make_shared<SurfaceMaterial>();
    copy->name = std::move(copyName);
    copy->renderQueue = renderQueue;
    copy->colours_ = colours_;
    copy->floats_ = floats_;
    copy->keywords_ = keywords_;
    return copy;
}

GARAGE_REGISTER_ASSET(SurfaceMaterial)
