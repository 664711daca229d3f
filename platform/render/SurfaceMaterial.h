#pragma once

#include "platform/core/DataAsset.h"
#include "platform/math/Colour.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// Values of one kind held by a material, by property name, in the order they were first set.
///
/// A material holds a handful of properties, so a flat list searched by name beats a hash map:
/// short names compare in a few instructions and the list stays in one cache line or two.
template <class T>
class MaterialProperties {
public:
    using Entry = std::pair<std::string, T>;

    /// The value of the property, or null when the material has no such property.
    const T* Find(std::string_view name) const {
        for (const Entry& entry : entries_) {
            if (entry.first == name) {
                return &entry.second;
            }
        }
        return nullptr;
    }
    /// Sets the property, adding it when the material does not have it yet.
    void Set(std::string_view name, const T& value) {
        for (Entry& entry : entries_) {
            if (entry.first == name) {
                entry.second = value;
                return;
            }
        }
        entries_.emplace_back(std::string(name), value);
    }
    const std::vector<Entry>& Entries() const { return entries_; }
    bool operator==(const MaterialProperties&) const = default;

private:
    std::vector<Entry> entries_;
};

// Property tables are written as one object of name → value; their codecs are in SurfaceMaterial.cpp.
GARAGE_DECLARE_FIELD_TYPE(MaterialProperties<Colour>);
GARAGE_DECLARE_FIELD_TYPE(MaterialProperties<float>);

/// A surface's look as a renderer would draw it: named colour and float properties, shader
/// keywords and the render queue. Headless nothing is drawn; the values are what behaviours and
/// scripts read.
///
/// A material is a data asset, loaded once by name and shared: every renderer slot and every
/// field that names it refers to the same instance, so an edit of it shows everywhere it is used.
/// A renderer's own copies (SurfaceRenderer::materials) are separate materials made with Copy.
///
/// Properties are not declared by a shader: setting one the material lacks adds it, and reading
/// one it lacks gives transparent black (colours) or 0 (floats), as an engine does for a shader
/// without that property.
///
/// Data file: game/assets/<Name>.json
///
///     {"type": "SurfaceMaterial",
///      "colours": {"_Color": [1, 1, 1, 1], "_EmissionColor": [0, 0, 0, 1]},
///      "floats": {"_Mode": 0},
///      "keywords": ["_EMISSION"],
///      "renderQueue": 2000}
class SurfaceMaterial : public DataAsset {
    GARAGE_ASSET(SurfaceMaterial, DataAsset);

public:
    /// The name of the main colour property, which `colour` reads and writes.
    static constexpr std::string_view kMainColour = "_Color";
    /// The render queue of opaque geometry; transparent surfaces use 3000.
    static constexpr int kGeometryQueue = 2000;

    /// Order in which surfaces are drawn (lower first).
    int renderQueue = kGeometryQueue;

    /// The main colour (the property "_Color").
    Colour colour() const { return GetColour(kMainColour); }
    /// Sets the main colour (the property "_Color").
    void SetColour(Colour value) { SetColour(kMainColour, value); }

    /// The colour property of this name, or (0, 0, 0, 0) when the material has none.
    Colour GetColour(std::string_view property) const;
    /// Sets a colour property, adding it when missing.
    void SetColour(std::string_view property, Colour value);
    /// True when the material has a colour property of this name.
    bool HasColour(std::string_view property) const { return colours_.Find(property) != nullptr; }

    /// The float property of this name, or 0 when the material has none.
    float GetFloat(std::string_view property) const;
    /// Sets a float property, adding it when missing.
    void SetFloat(std::string_view property, float value);
    /// True when the material has a float property of this name.
    bool HasFloat(std::string_view property) const { return floats_.Find(property) != nullptr; }

    /// Switches a shader keyword on; a keyword already on stays on once.
    void EnableKeyword(std::string_view keyword);
    /// Switches a shader keyword off; one that is not on is left alone.
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    /// The keywords that are on, in the order they were switched on.
    const std::vector<std::string>& enabledKeywords() const { return keywords_; }

    /// Every colour and float property, in the order they were first set.
    const MaterialProperties<Colour>& colours() const { return colours_; }
    const MaterialProperties<float>& floats() const { return floats_; }

    /// A new material with the same properties, keywords and render queue, named `copyName`; it
    /// is nobody's asset, so edits of it and of this material stay apart.
    std::shared_ptr<SurfaceMaterial> Copy(std::string copyName) const;

private:
    MaterialProperties<Colour> colours_;
    MaterialProperties<float> floats_;
    std::vector<std::string> keywords_;
};
