#pragma once

#include "platform/core/TypeBuilder.h"

#include <memory>

/// One post-processing effect of an EffectProfile (colour adjustments, ...).
///
/// Each effect class is a registered record deriving from this (GARAGE_RECORD plus an override of
/// `Type`), and is made known to profiles with GARAGE_REGISTER_EFFECT in its source file.
class ProfileEffect {
public:
    virtual ~ProfileEffect() = default;

    /// The effect's registered record type.
    virtual const TypeInfo& Type() const = 0;
    /// A copy of the effect with the same values.
    virtual std::unique_ptr<ProfileEffect> Clone() const = 0;
    /// The effect's fields as the registry describes them (its own address as the record).
    virtual void* Fields() = 0;

    /// An inactive effect is kept in the profile but not applied.
    bool active = true;
};

/// Effect classes that profiles can hold, by registered name.
class ProfileEffectTypes {
public:
    using Factory = std::unique_ptr<ProfileEffect> (*)();
    /// Makes an effect type known; used by GARAGE_REGISTER_EFFECT.
    static bool Add(const TypeInfo& type, Factory factory);
    /// A new effect of the type registered under this name, or null.
    static std::unique_ptr<ProfileEffect> Create(std::string_view typeName);
};

/// Defines the record registration of an effect class and makes profiles able to hold it.
#define GARAGE_REGISTER_EFFECT(Effect)                                                                       \
    GARAGE_REGISTER_RECORD(Effect)                                                                           \
    namespace {                                                                                              \
    [[maybe_unused]] const bool garage_effect_##Effect =                                                     \
        ProfileEffectTypes::Add(Effect::StaticType(), []() -> std::unique_ptr<ProfileEffect> {               \
            return std::make_unique<Effect>();                                                               \
        });                                                                                                  \
    }
