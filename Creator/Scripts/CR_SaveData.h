#pragma once

#include "platform/core/TypeBuilder.h"
#include "platform/math/Rotation.h"
#include "platform/math/Vector.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CR_Object;

/// The stored record of the player's creations in one scene: entry i of every list describes the
/// same object (its catalogue name and its target and offset poses).
///
/// Stored as compact JSON in this layout, which records written by earlier runs keep:
///     {"creationObjects":["CR_Cube"],"sceneName":"GameScene","positions":[{"x":1.0,"y":2.5,"z":0.1}],
///      "rotations":[{"x":0.0,"y":0.0,"z":0.0,"w":1.0}],"offsetpositions":[...],"offsetrotations":[...]}
/// (on one line). A reader takes the members by name, in any order and any number spelling.
struct CR_SaveData {
    GARAGE_RECORD(CR_SaveData);

    /// The longest text read as a record; a saved scene of 10 000 objects takes about 2.5 MB.
    static constexpr std::size_t kLongestText = 32u << 20;

    std::vector<std::string> creationObjects;
    std::string sceneName;
    std::vector<Vec3> positions;
    std::vector<Rotation> rotations;
    std::vector<Vec3> offsetpositions;
    std::vector<Rotation> offsetrotations;

    /// Replaces the five lists with the objects' catalogue names and poses; leaves `sceneName`.
    void Set(const std::vector<CR_Object*>& foundCreatiolnObjects);

    /// The record as compact JSON text.
    std::string ToText() const;
    /// Reads a record from text that Save wrote, or gives none and says why in `problem`: text
    /// that is not JSON, too long, a member missing or of the wrong type, lists of different
    /// lengths or a number that is not finite.
    static std::optional<CR_SaveData> FromText(std::string_view text, std::string& problem);
};
