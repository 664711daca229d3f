#pragma once

#include "platform/core/DataAsset.h"
#include "platform/math/Colour.h"
#include "platform/render/MaterialProperty.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// Values of one kind held by a material, by property, in the order they were first set.
///
/// A material holds a handful of properties, so they are kept in the material itself and found
/// by property number: a read or write in a frame loop touches the material's own memory and
/// nothing else. Past the first few, properties go to a list of their own.
template <class T> class MaterialProperties {
public:
    struct Entry {
        std::uint32_t id = 0;
        T value{};
        MaterialProperty property() const { return MaterialProperty::FromId(id); }
    };

    /// The value of the property, or null when the material has no such property.
    const T* Find(MaterialProperty property) const {
        return const_cast<MaterialProperties*>(this)->Slot(property.id());
    }
    /// Sets the property, adding it when the material does not have it yet.
    void Set(MaterialProperty property, const T& value) {
        if (T* slot = Slot(property.id())) {
            *slot = value;
        } else if (inlineCount_ < kInline) {
            inline_[inlineCount_++] = {property.id(), value};
        } else {
            more_.push_back({property.id(), value});
        }
    }
    /// The number of properties.
    std::size_t size() const { return inlineCount_ + more_.size(); }
    /// Property `index` (0 to size() − 1), in the order they were first set.
    const Entry& operator[](std::size_t index) const {
        return index < inlineCount_ ? inline_[index] : more_[index - inlineCount_];
    }

private:
    static constexpr std::size_t kInline = 4;

    T* Slot(std::uint32_t id) {
        for (std::size_t i = 0; i < inlineCount_; ++i) {
            if (inline_[i].id == id) {
                return &inline_[i].value;
            }
        }
        for (Entry& entry : more_) {
            if (entry.id == id) {
                return &entry.value;
            }
        }
        return nullptr;
    }

    // The count first, so that a look-up of one of the first properties reads one cache line.
    std::uint32_t inlineCount_ = 0;
    std::array<Entry, kInline> inline_{};
    std::vector<Entry> more_;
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
    /// The main colour property, as a number.
    static MaterialProperty MainColour();
    /// The render queue of opaque geometry; transparent surfaces use 3000.
    static constexpr int kGeometryQueue = 2000;

    /// Order in which surfaces are drawn (lower first).
    int renderQueue = kGeometryQueue;

    /// The main colour (the property "_Color").
    Colour colour() const { return GetColour(MainColour()); }
    /// Sets the main colour (the property "_Color").
    void SetColour(Colour value) { SetColour(MainColour(), value); }

    /// The colour property of this name, or (0, 0, 0, 0) when the material has none.
    Colour GetColour(MaterialProperty property) const {
        const Colour* value = colours_.Find(property);
        return value != nullptr ? *value : Colour::Clear();
    }
    /// Sets a colour property, adding it when missing.
    void SetColour(MaterialProperty property, Colour value) { colours_.Set(property, value); }
    /// True when the material has a colour property of this name.
    bool HasColour(MaterialProperty property) const { return colours_.Find(property) != nullptr; }

    /// The float property of this name, or 0 when the material has none.
    float GetFloat(MaterialProperty property) const {
        const float* value = floats_.Find(property);
        return value != nullptr ? *value : 0.0f;
    }
    /// Sets a float property, adding it when missing.
    void SetFloat(MaterialProperty property, float value) { floats_.Set(property, value); }
    /// True when the material has a float property of this name.
    bool HasFloat(MaterialProperty property) const { return floats_.Find(property) != nullptr; }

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
