#pragma once

#include "platform/core/Ref.h"
#include "platform/core/DataAsset.h"

#include <memory>
#include <string_view>
#include <vector>

class CR_Object;

/// The catalogue of object templates the player can spawn, the data asset named
/// "CR_CreatorObjects". An entry's position is its catalogue index; the scene file writes each
/// entry as a template reference ({"template": "Name"}) whose root carries a CR_Object.
class CR_CreatorObjects : public DataAsset {
    GARAGE_ASSET(CR_CreatorObjects, DataAsset);

public:
    std::vector<Ref<CR_Object>> creationObjects;

    /// The catalogue, asked of the game data by name on every read (never kept here); none when
    /// the game data has no such asset.
    static std::shared_ptr<CR_CreatorObjects> Instance();

    /// The index of the first entry whose `objectName` is exactly `objectName`, or -1: a later
    /// entry that repeats a name is never found by it.
    int IndexOf(std::string_view objectName) const;

private:
    static constexpr const char* kResourceName = "CR_CreatorObjects";
};
