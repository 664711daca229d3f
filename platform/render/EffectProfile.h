#pragma once

#include "platform/core/DataAsset.h"
#include "platform/render/ProfileEffect.h"

#include <memory>
#include <vector>

/// The effects in a profile, in the order they are applied.
struct EffectList {
    std::vector<std::unique_ptr<ProfileEffect>> effects;

    EffectList() = default;
    EffectList(const EffectList& other);
    EffectList& operator=(const EffectList& other);
    EffectList(EffectList&&) noexcept = default;
    EffectList& operator=(EffectList&&) noexcept = default;
};

// Written as a list of {"type": "<Effect>", <field>: <value>, ...}; the codec is in EffectProfile.cpp.
GARAGE_DECLARE_FIELD_TYPE(EffectList);

/// A post-processing profile: the image effects a view applies, at most one of each type.
///
/// A data asset, shared like every asset: a change to one of its effects shows in every view
/// that uses the profile, and lasts as long as the profile stays loaded.
///
/// Data file: game/assets/<Name>.json
///
///     {"type": "EffectProfile",
///      "effects": [{"type": "ColourAdjustments", "postExposure": 0.15, "contrast": 35}]}
class EffectProfile : public DataAsset {
    GARAGE_ASSET(EffectProfile, DataAsset);

public:
    /// The profile's effect of type E, or null when it has none.
    template <class E> E* Find() const {
        for (const auto& effect : effects_.effects) {
            if (&effect->Type() == &E::StaticType()) {
                return static_cast<E*>(effect.get());
            }
        }
        return nullptr;
    }
    /// Sets `effect` to the profile's effect of type E and answers true, or answers false (and
    /// leaves `effect` alone) when the profile has none.
    template <class E> bool TryGet(E*& effect) const {
        E* found = Find<E>();
        if (found != nullptr) {
            effect = found;
        }
        return found != nullptr;
    }
    /// The profile's effect of type E, added with its defaults when the profile has none.
    template <class E> E& Add() {
        if (E* existing = Find<E>()) {
            return *existing;
        }
        auto effect = std::make_unique<E>();
        E& added = *effect;
        effects_.effects.push_back(std::move(effect));
        return added;
    }
    /// Every effect, in order.
    const std::vector<std::unique_ptr<ProfileEffect>>& effects() const { return effects_.effects; }

private:
    EffectList effects_;
};
