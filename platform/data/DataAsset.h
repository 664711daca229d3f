#pragma once

#include "platform/data/TypeInfo.h"

#include <string>

class ComponentRegistryAccess;
template <class C>
class TypeBuilder;

/// Declares a data-asset class to the registry; the counterpart of GARAGE_COMPONENT for assets.
/// Define `Describe` in the source file together with GARAGE_REGISTER_ASSET(Class).
#define GARAGE_ASSET(Class, Base)                                                                      \
public:                                                                                                \
    using BaseAsset = Base;                                                                            \
    static const TypeInfo& StaticType();                                                               \
    const TypeInfo& Type() const override { return StaticType(); }                                     \
                                                                                                       \
private:                                                                                               \
    friend class ::ComponentRegistryAccess;                                                            \
    friend class ::TypeBuilder<Class>;                                                                 \
    static void Describe(TypeBuilder<Class>& type)

/// Base of shared game data that is not part of a scene: sound clips, catalogues, settings.
///
/// Assets are loaded from the game's data by name (LoadResource) and shared: fields refer to them
/// with `std::shared_ptr<const T>`, and every user sees the same instance.
class DataAsset {
public:
    DataAsset() = default;
    virtual ~DataAsset() = default;
    DataAsset(const DataAsset&) = delete;
    DataAsset& operator=(const DataAsset&) = delete;

    static const TypeInfo& StaticType();
    virtual const TypeInfo& Type() const { return StaticType(); }

    /// The asset's resource name.
    std::string name;
};
