#pragma once

#include <cstdint>
#include <string>
#include <string_view>

/// A material property name ("_Color", "_EmissionColor", "_Mode"), turned into a number once.
///
/// Every material looks its properties up by this number, so code that writes one property of
/// many materials every frame keeps a MaterialProperty (`static const MaterialProperty
/// kEmission("_EmissionColor");`) and pays for the name only once. Passing a text works too; it is
/// turned into its number on each call.
class MaterialProperty {
public:
    MaterialProperty(std::string_view name);
    MaterialProperty(const char* name) : MaterialProperty(std::string_view(name)) {}
    MaterialProperty(const std::string& name) : MaterialProperty(std::string_view(name)) {}

    /// The property's name as first given.
    const std::string& name() const;
    /// The property's number: equal names, equal numbers, for the life of the program.
    std::uint32_t id() const { return id_; }

    /// The property of a number that `id()` gave.
    static MaterialProperty FromId(std::uint32_t id) {
        MaterialProperty property;
        property.id_ = id;
        return property;
    }

    friend bool operator==(MaterialProperty a, MaterialProperty b) { return a.id_ == b.id_; }

private:
    MaterialProperty() = default;

    std::uint32_t id_ = 0;
};
