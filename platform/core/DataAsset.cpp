/*
 * Registers the root asset type on first use and returns that same description afterwards.
 */
#include "platform/core/DataAsset.h"

#include "platform/core/ComponentRegistry.h"

const TypeInfo& DataAsset::StaticType() {
    static const TypeInfo& info = []() -> const TypeInfo& {
        TypeInfo& type = ComponentRegistry::Instance().Add("DataAsset");
        type.isAsset = true;
        return type;
    }();
    return info;
}

namespace {
// Forces registration during static initialisation.
[[maybe_unused]] const TypeInfo& g_dataAssetType = DataAsset::StaticType();
}
