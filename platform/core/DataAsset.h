#pragma once

#include "platform/core/TypeInfo.h"

#include <string>

/// Declares a data-asset class to the registry; the counterpart of GARAGE_COMPONENT for assets.
/// Define `Describe` in the source file together with GARAGE_REGISTER_ASSET(Class).
#define GARAGE_ASSET(Class, Base)                                                                      \
public:                                                                                                \
    using BaseAsset = Base;                                                                            \
    GARAGE_REGISTERED_CLASS_BODY(Class)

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

    /// Called once the asset's fields are read from its file: false (with what is wrong) refuses
    /// the file, for rules between fields that no single field's type can state.
    virtual bool CheckValues(std::string& problem) const {
        (void)problem;
        return true;
    }

    /// The asset's resource name.
    std::string name;
};
