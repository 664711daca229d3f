/*
 * Copies placed objects into parallel lists and carries that record to JSON text and back. Set
 * fills the lists from the objects and ToText writes them out. FromText checks size, parsing, list
 * lengths and finite numbers in that order, and returns a record only when all four pass, so one
 * index is valid in all five lists.
 */
#include "Creator/Scripts/CR_SaveData.h"

#include "Creator/Scripts/CR_Object.h"
#include "platform/data/JsonSerializer.h"

#include <cmath>

void CR_SaveData::Describe(TypeBuilder<CR_SaveData>& type) {
    type.Field("creationObjects", &CR_SaveData::creationObjects)
        .Field("sceneName", &CR_SaveData::sceneName)
        .Field("positions", &CR_SaveData::positions)
        .Field("rotations", &CR_SaveData::rotations)
        .Field("offsetpositions", &CR_SaveData::offsetpositions)
        .Field("offsetrotations", &CR_SaveData::offsetrotations);
}
GARAGE_REGISTER_RECORD(CR_SaveData)

namespace {

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(const Rotation& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

template <class T>
bool AllFinite(const std::vector<T>& values) {
    for (const T& value : values) {
        if (!Finite(value)) {
            return false;
        }
    }
    return true;
}

} // namespace

// Every pointer must be non-null, as each is dereferenced directly. Target and offset are stored
// apart, not as the node's combined pose, and an empty input leaves five empty lists.
void CR_SaveData::Set(const std::vector<CR_Object*>& foundCreatiolnObjects) {
    const std::size_t count = foundCreatiolnObjects.size();
    creationObjects.assign(count, std::string());
    positions.assign(count, Vec3(0.0f));
    rotations.assign(count, IdentityRotation());
    offsetpositions.assign(count, Vec3(0.0f));
    offsetrotations.assign(count, IdentityRotation());
    for (std::size_t i = 0; i < count; ++i) {
        const CR_Object& object = *foundCreatiolnObjects[i];
        creationObjects[i] = object.objectName;
        positions[i] = object.targetPosition;
        rotations[i] = object.targetRotation;
        offsetpositions[i] = object.offsetPosition;
        offsetrotations[i] = object.offsetRotation;
    }
}

std::string CR_SaveData::ToText() const { return JsonSerializer::ToJson(*this); }

std::optional<CR_SaveData> CR_SaveData::FromText(std::string_view text, std::string& problem) {
    // Checked before parsing, so an oversized text costs no parsing work. The limit is 32 *
    // 1048576 = 33554432 bytes, and a text of exactly that size still passes.
    if (text.size() > kLongestText) {
        problem = "the text is " + std::to_string(text.size()) + " bytes long, more than a record can be";
        return std::nullopt;
    }
    CR_SaveData record;
    if (!JsonSerializer::FromJsonComplete(text, record, &problem)) {
        return std::nullopt;
    }
    const std::size_t count = record.creationObjects.size();
    // Three names with two positions are refused, while a record with all lists empty passes as a
    // scene without creations.
    if (record.positions.size() != count || record.rotations.size() != count ||
        record.offsetpositions.size() != count || record.offsetrotations.size() != count) {
        problem = "its lists have different lengths";
        return std::nullopt;
    }
    // One bad component rejects the whole record, not just its entry, since dropping an entry
    // would need the same cut in all five lists.
    if (!AllFinite(record.positions) || !AllFinite(record.rotations) || !AllFinite(record.offsetpositions) ||
        !AllFinite(record.offsetrotations)) {
        problem = "it holds a number that is not finite";
        return std::nullopt;
    }
    return record;
}
