/*
 * Keeps a table of effect factories by type name and uses it to turn a profile's effect list into
 * JSON and back. Reading looks up the factory for each item's type, creates an effect with its
 * defaults and fills in the fields the item names. Copying a list clones each effect through its
 * virtual Clone, so two lists never share an effect object.
 */
#include "platform/render/EffectProfile.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/TypeBuilder.h"
#include "platform/data/FieldCodec.h"
#include "platform/services/MessageText.h"

#include <map>

namespace {

// The map is a function-local static because effect types register from static initialisers in
// other source files, whose order is not fixed; the first caller builds it.
std::map<std::string, ProfileEffectTypes::Factory, std::less<>>& EffectFactories() {
    static std::map<std::string, ProfileEffectTypes::Factory, std::less<>> factories;
    return factories;
}

} // namespace

bool ProfileEffectTypes::Add(const TypeInfo& type, Factory factory) {
    // Registering a name again replaces its factory. The result is there so that a static
    // initialiser can make the call.
    EffectFactories()[type.name] = factory;
    return true;
}

std::unique_ptr<ProfileEffect> ProfileEffectTypes::Create(std::string_view typeName) {
    const auto it = EffectFactories().find(typeName);
    return it == EffectFactories().end() ? nullptr : it->second();
}

EffectList::EffectList(const EffectList& other) {
    *this = other;
}

EffectList& EffectList::operator=(const EffectList& other) {
    // Without this test, assigning a list to itself would clear the effects before they could be
    // cloned.
    if (this != &other) {
        effects.clear();
        for (const auto& effect : other.effects) {
            effects.push_back(effect->Clone());
        }
    }
    return *this;
}

/// Effects are written as a list of {"type": "<Effect>", <field>: <value>, ...}; a profile holds
/// at most one effect of each type.
template <> struct FieldCodec<EffectList> {
    static std::string TypeName() { return "list of effects"; }
    static void Copy(EffectList& destination, const EffectList& source, const CloneMap&) {
        destination = source;
    }
    static Json ToJson(const EffectList& list) {
        Json array = Json::array();
        for (const auto& effect : list.effects) {
            Json object = Json::object();
            object["type"] = effect->Type().name;
            for (const FieldInfo* field : effect->Type().AllFields()) {
                // The field finds its value inside the record that Fields points to, so this loop
                // works for an effect class it knows nothing about.
                object[field->name] = field->ops->ToJson(field->In(effect->Fields()));
            }
            array.push_back(std::move(object));
        }
        return array;
    }
    static bool FromJson(const Json& json, EffectList& list, FieldReadContext& context) {
        if (!json.is_array()) {
            context.error = "expected a list of effects, found " + std::string(json.type_name());
            return false;
        }
        // Items go into a separate list, so a failure at any item leaves the caller's list as it
        // was.
        EffectList read;
        for (std::size_t i = 0; i < json.size(); ++i) {
            if (!ReadEffect(json[i], read, context)) {
                // Each level puts its place in front of the message: a bad contrast in the second
                // effect reads "item 1: ColourAdjustments.contrast: ...".
                context.error = "item " + std::to_string(i) + ": " + context.error;
                return false;
            }
        }
        list = std::move(read);
        return true;
    }

private:
    static bool ReadEffect(const Json& json, EffectList& list, FieldReadContext& context) {
        if (!json.is_object() || !json.contains("type") || !json["type"].is_string()) {
            context.error = "an effect needs a \"type\"";
            return false;
        }
        const std::string typeName = json["type"].get<std::string>();
        std::unique_ptr<ProfileEffect> effect = ProfileEffectTypes::Create(typeName);
        if (!effect) {
            context.error = "unknown effect type " + Quoted(typeName);
            return false;
        }
        for (const auto& existing : list.effects) {
            // Types are compared by address, as EffectProfile::Find does; a second effect of one
            // type could never be found there, since Find stops at the first.
            if (&existing->Type() == &effect->Type()) {
                context.error = "a second " + typeName + " (a profile holds one effect of each type)";
                return false;
            }
        }
        const TypeInfo& type = effect->Type();
        for (const auto& [key, value] : json.items()) {
            if (key == "type") {
                continue;
            }
            // An unknown key fails the whole read, so a misspelt field is reported instead of
            // silently keeping its default.
            const FieldInfo* field = type.FindField(key);
            if (field == nullptr) {
                context.error = typeName + " has no field " + Quoted(key);
                return false;
            }
            if (!field->ops->FromJson(value, field->In(effect->Fields()), context)) {
                context.error = typeName + "." + key + ": " + context.error;
                return false;
            }
        }
        list.effects.push_back(std::move(effect));
        return true;
    }
};

const FieldOps* FieldTraits<EffectList>::Ops() { return OpsFromCodec<EffectList>(); }

void EffectProfile::Describe(TypeBuilder<EffectProfile>& type) { type.Field("effects", &EffectProfile::effects_); }

GARAGE_REGISTER_ASSET(EffectProfile)
