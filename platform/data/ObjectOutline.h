#pragma once

#include "platform/data/JsonText.h"
#include "platform/math/Vector.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// The objects of a scene or template file, read in one pass over its text without building a
/// document: what the loader needs to build the objects, in the order they start in the text
/// (every object before its children), with each component's members kept as JSON for the field
/// readers.
///
/// It only describes files whose shape is plainly right. Anything else (broken JSON, a member that
/// is not known or not of its kind, a duplicate key, a template instance with components...) makes
/// ReadObjectOutline answer false, and the loader reads the file the thorough way, which finds the
/// fault and says where it is.
struct ObjectOutline {
    /// A member of a component as written: its key and value.
    using Member = std::pair<std::string, Json>;

    /// A component: its "type" and its other members.
    struct Component {
        std::string typeName;
        std::size_t firstMember = 0;
        std::size_t memberCount = 0;
    };

    struct Object {
        /// Index in `objects` of the parent, or kNoParent for a top-level object.
        std::size_t parent = kNoParent;
        /// 1 for a top-level object.
        std::size_t depth = 1;
        /// Empty for a template instance named by its template.
        std::string name;
        /// The other members as written; a discarded value stands for one the object does not have.
        Json templateName = Json(Json::value_t::discarded);
        Json active = Json(Json::value_t::discarded);
        Json layer = Json(Json::value_t::discarded);
        Json position = Json(Json::value_t::discarded);
        Json rotation = Json(Json::value_t::discarded);
        /// A position or rotation written as three numbers that read well is kept read, here,
        /// and absent above (an array per object costs more than the rest of the object).
        std::optional<Vec3> positionRead;
        std::optional<Vec3> rotationRead;
        std::size_t firstComponent = 0;
        std::size_t componentCount = 0;
    };

    static constexpr std::size_t kNoParent = static_cast<std::size_t>(-1);

    std::vector<Object> objects;
    std::vector<Component> components;
    std::vector<Member> members;
};

/// Reads the outline of a scene file ({"objects": [<object>, ...]}) or, when `sceneFile` is false,
/// of a template file (<object>). False when the text is not plainly a well-formed file of that
/// kind; the outline is then incomplete and must not be used.
bool ReadObjectOutline(std::string_view text, bool sceneFile, ObjectOutline& outline);

/// The member when the object has it, else null.
inline const Json* PresentMember(const Json& member) {
    return member.is_discarded() ? nullptr : &member;
}
