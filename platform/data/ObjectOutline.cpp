#include "platform/data/ObjectOutline.h"

#include "platform/data/FieldCodec.h"

#include <cstring>
#include <utility>

namespace {

// Follows the parser's events and files each value where the loader will look for it. Every
// handler answers false (which stops the parser) at the first thing that is not plainly right.
class OutlineReader final {
public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    OutlineReader(ObjectOutline& outline, bool sceneFile) : outline_(outline), sceneFile_(sceneFile) {}

    bool null() { return Scalar(Json(nullptr)); }
    bool boolean(bool value) { return Scalar(Json(value)); }
    bool number_integer(number_integer_t value) { return Scalar(Json(value)); }
    bool number_unsigned(number_unsigned_t value) { return Scalar(Json(value)); }
    bool number_float(number_float_t value, const string_t&) { return Scalar(Json(value)); }
    bool string(string_t& value);
    bool binary(binary_t&) { return false; }
    bool start_object(std::size_t) { return Open(Json::value_t::object); }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(Json::value_t::array); }
    bool end_array() { return Close(); }
    bool key(string_t& key);
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

    // True once the whole text was read into a complete outline.
    bool Complete() const { return levels_.empty() && sawTop_; }

private:
    enum class Kind { Scene, ObjectList, Object, ComponentList, Component, Value };
    // What the next value must be, after a member that holds a list of the file's own parts.
    enum class Expect { Value, ObjectList, ComponentList };

    struct Level {
        Kind kind;
        // The object or component this level is (or, for a list of objects, their parent).
        std::size_t index = ObjectOutline::kNoParent;
        // For a value being built: the list or object it is.
        Json* value = nullptr;
    };

    // An object's members, one bit each, to refuse duplicates.
    enum MemberBit : unsigned {
        kName = 1u << 0,
        kTemplate = 1u << 1,
        kActive = 1u << 2,
        kLayer = 1u << 3,
        kPosition = 1u << 4,
        kRotation = 1u << 5,
        kComponents = 1u << 6,
        kChildren = 1u << 7,
    };

    bool Scalar(Json&& value);
    bool Open(Json::value_t type);
    bool Close();
    bool ObjectKey(const string_t& key, std::size_t index);
    bool ComponentKey(string_t& key, std::size_t index);
    bool EndObject(std::size_t index);
    bool EndComponent(std::size_t index);
    void StartObject(std::size_t parent);
    Json* AddToValue(Level& level, Json&& value);
    void StartVector(Json& json, std::optional<Vec3>& read);
    void EndVector();

    ObjectOutline& outline_;
    const bool sceneFile_;
    std::vector<Level> levels_;
    // The members each object of `objects` has (same index).
    std::vector<unsigned> objectMembers_;
    // Where the next value goes: the slot of the member just named, or null.
    Json* slot_ = nullptr;
    // Or, for a member that must be a string (a name, a type), where its text goes.
    std::string* textSlot_ = nullptr;
    // Whether the component being read has its "type" yet.
    bool componentTyped_ = false;
    // The key of the member of a JSON object being built that the next value goes to.
    Json* valueMember_ = nullptr;
    Expect expect_ = Expect::Value;
    // Positions and rotations are read into this one value, kept for the next (see Object).
    Json vector_ = Json(Json::value_t::array);
    Json* vectorJson_ = nullptr;
    std::optional<Vec3>* vectorRead_ = nullptr;
    bool sawTop_ = false;
    bool sawObjects_ = false;
};

bool OutlineReader::string(string_t& value) {
    if (textSlot_ == nullptr) {
        return Scalar(Json(std::move(value)));
    }
    *textSlot_ = std::move(value);
    textSlot_ = nullptr;
    return true;
}

bool OutlineReader::Scalar(Json&& value) {
    if (levels_.empty() || textSlot_ != nullptr) {
        return false;
    }
    Level& top = levels_.back();
    if (top.kind == Kind::Value) {
        AddToValue(top, std::move(value));
        return true;
    }
    if (slot_ == nullptr || expect_ != Expect::Value) {
        return false;
    }
    *slot_ = std::move(value);
    if (slot_ == &vector_) {
        EndVector();
    }
    slot_ = nullptr;
    return true;
}

void OutlineReader::StartVector(Json& json, std::optional<Vec3>& read) {
    vectorJson_ = &json;
    vectorRead_ = &read;
    slot_ = &vector_;
}

void OutlineReader::EndVector() {
    if (vector_.is_array() && vector_.size() == 3) {
        FieldReadContext context;
        Vec3 read{0.0f};
        if (FieldCodec<Vec3>::FromJson(vector_, read, context)) {
            *vectorRead_ = read;
            vector_.get_ref<Json::array_t&>().clear();
            return;
        }
    }
    // Anything else is kept as written, for the loader to read (and refuse) as it is.
    *vectorJson_ = std::move(vector_);
    vector_ = Json(Json::value_t::array);
}

Json* OutlineReader::AddToValue(Level& level, Json&& value) {
    if (level.value->is_array()) {
        auto& items = level.value->get_ref<Json::array_t&>();
        items.emplace_back(std::move(value));
        return &items.back();
    }
    *valueMember_ = std::move(value);
    return valueMember_;
}

void OutlineReader::StartObject(std::size_t parent) {
    ObjectOutline::Object& object = outline_.objects.emplace_back();
    object.parent = parent;
    object.depth = parent == ObjectOutline::kNoParent ? 1 : outline_.objects[parent].depth + 1;
    objectMembers_.push_back(0);
    levels_.push_back({Kind::Object, outline_.objects.size() - 1, nullptr});
}

bool OutlineReader::Open(Json::value_t type) {
    // Nesting is limited as the thorough reader limits it; a file past the limit is its to refuse.
    if (levels_.size() >= kMaxJsonDepth || textSlot_ != nullptr) {
        return false;
    }
    const bool isObject = type == Json::value_t::object;
    if (levels_.empty()) {
        if (!isObject || sawTop_) {
            return false;
        }
        sawTop_ = true;
        if (sceneFile_) {
            levels_.push_back({Kind::Scene});
        } else {
            StartObject(ObjectOutline::kNoParent);
        }
        return true;
    }
    const Level top = levels_.back();
    switch (top.kind) {
    case Kind::Value:
        levels_.push_back({Kind::Value, 0, AddToValue(levels_.back(), Json(type))});
        return true;
    case Kind::ObjectList:
        if (!isObject) {
            return false;
        }
        StartObject(top.index);
        return true;
    case Kind::ComponentList: {
        if (!isObject) {
            return false;
        }
        ObjectOutline::Component& component = outline_.components.emplace_back();
        component.firstMember = outline_.members.size();
        componentTyped_ = false;
        levels_.push_back({Kind::Component, outline_.components.size() - 1, nullptr});
        return true;
    }
    case Kind::Scene:
    case Kind::Object:
    case Kind::Component:
        break;
    }
    if (expect_ == Expect::ObjectList || expect_ == Expect::ComponentList) {
        if (isObject) {
            return false;
        }
        if (expect_ == Expect::ObjectList) {
            levels_.push_back(
                {Kind::ObjectList, top.kind == Kind::Scene ? ObjectOutline::kNoParent : top.index});
        } else {
            outline_.objects[top.index].firstComponent = outline_.components.size();
            levels_.push_back({Kind::ComponentList, top.index});
        }
        expect_ = Expect::Value;
        return true;
    }
    if (slot_ == nullptr) {
        return false;
    }
    // The list that positions and rotations are read into is kept empty with its room.
    if (slot_ != &vector_) {
        *slot_ = Json(type);
    } else if (isObject) {
        vector_ = Json(type);
    }
    levels_.push_back({Kind::Value, 0, slot_});
    slot_ = nullptr;
    return true;
}

bool OutlineReader::Close() {
    const Level top = levels_.back();
    levels_.pop_back();
    switch (top.kind) {
    case Kind::Value:
        if (top.value == &vector_) {
            EndVector();
        }
        return true;
    case Kind::ObjectList:
        return true;
    case Kind::Scene:
        return sawObjects_;
    case Kind::Object:
        return EndObject(top.index);
    case Kind::ComponentList: {
        ObjectOutline::Object& object = outline_.objects[top.index];
        object.componentCount = outline_.components.size() - object.firstComponent;
        return true;
    }
    case Kind::Component:
        return EndComponent(top.index);
    }
    return false;
}

bool OutlineReader::key(string_t& key) {
    Level& top = levels_.back();
    switch (top.kind) {
    case Kind::Value:
        valueMember_ = &top.value->operator[](key);
        return true;
    case Kind::Scene:
        if (key != "objects" || sawObjects_) {
            return false;
        }
        sawObjects_ = true;
        expect_ = Expect::ObjectList;
        return true;
    case Kind::Object:
        return ObjectKey(key, top.index);
    case Kind::Component:
        return ComponentKey(key, top.index);
    case Kind::ObjectList:
    case Kind::ComponentList:
        break;
    }
    return false;
}

bool OutlineReader::ObjectKey(const string_t& key, std::size_t index) {
    ObjectOutline::Object& object = outline_.objects[index];
    struct Known {
        std::string_view key;
        MemberBit bit;
        Json ObjectOutline::Object::*slot;
    };
    static constexpr Known kKnown[] = {
        {"name", kName, nullptr},
        {"position", kPosition, &ObjectOutline::Object::position},
        {"components", kComponents, nullptr},
        {"rotation", kRotation, &ObjectOutline::Object::rotation},
        {"children", kChildren, nullptr},
        {"active", kActive, &ObjectOutline::Object::active},
        {"layer", kLayer, &ObjectOutline::Object::layer},
        {"template", kTemplate, &ObjectOutline::Object::templateName},
    };
    for (const Known& known : kKnown) {
        if (key != known.key) {
            continue;
        }
        unsigned& members = objectMembers_[index];
        if ((members & known.bit) != 0) {
            return false;
        }
        members |= known.bit;
        if (known.bit == kName) {
            textSlot_ = &object.name;
        } else if (known.bit == kPosition || known.bit == kRotation) {
            StartVector(object.*known.slot,
                        known.bit == kPosition ? object.positionRead : object.rotationRead);
            expect_ = Expect::Value;
        } else if (known.slot != nullptr) {
            slot_ = &(object.*known.slot);
            expect_ = Expect::Value;
        } else {
            slot_ = nullptr;
            expect_ = known.bit == kComponents ? Expect::ComponentList : Expect::ObjectList;
        }
        return true;
    }
    return false;
}

bool OutlineReader::ComponentKey(string_t& key, std::size_t index) {
    ObjectOutline::Component& component = outline_.components[index];
    if (key == "type") {
        if (componentTyped_) {
            return false;
        }
        componentTyped_ = true;
        textSlot_ = &component.typeName;
        return true;
    }
    for (std::size_t i = component.firstMember; i < outline_.members.size(); ++i) {
        if (outline_.members[i].first == key) {
            return false;
        }
    }
    outline_.members.emplace_back(key, Json());
    slot_ = &outline_.members.back().second;
    expect_ = Expect::Value;
    return true;
}

bool OutlineReader::EndObject(std::size_t index) {
    const ObjectOutline::Object& object = outline_.objects[index];
    const unsigned members = objectMembers_[index];
    if ((members & kTemplate) != 0) {
        // An instance is named by its template unless it has a name of its own; it adds nothing.
        if (!object.templateName.is_string() || (members & (kComponents | kChildren)) != 0) {
            return false;
        }
        if ((members & kName) == 0) {
            return !object.templateName.get_ref<const std::string&>().empty();
        }
    }
    return !object.name.empty();
}

bool OutlineReader::EndComponent(std::size_t index) {
    ObjectOutline::Component& component = outline_.components[index];
    component.memberCount = outline_.members.size() - component.firstMember;
    return componentTyped_;
}

} // namespace

bool ReadObjectOutline(std::string_view text, bool sceneFile, ObjectOutline& outline) {
    outline = {};
    // The parser would stop at a NUL byte as if the text ended there.
    if (std::memchr(text.data(), '\0', text.size()) != nullptr) {
        return false;
    }
    OutlineReader reader(outline, sceneFile);
    return Json::sax_parse(text, &reader) && reader.Complete();
}
