/*
 * Calls, copies, saves and loads the operation bindings that scenes attach to UI events. EventOps
 * packs copying and JSON conversion into a FieldOps table that works on any event type, reaching
 * the event's binding list through a function pointer. Loading checks each binding against the
 * registered component type, so a wrong name, argument count or argument kind is reported with its
 * place in the JSON. InvokeBinding later looks the operation up by name on the live target and
 * hands it the fixed arguments, followed by the event's own argument if the binding asks for it.
 */
#include "platform/ui/ListenerEvent.h"

#include "platform/core/SceneObject.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/DiagnosticLog.h"
#include "platform/data/FieldCodec.h"


namespace listener_event_detail {

// One counter serves all callers, so two events do not hand out the same number; the first is 1.
// The counter is not atomic, so calls belong on one thread.
Listener NextListener() {
    static std::uint64_t next = 0;
    return Listener{++next};
}

void InvokeBinding(const OperationBinding& binding, const std::optional<OperationArg>& eventArgument) {
    SceneComponent* target = binding.target.Get();
    // A target that no longer exists is skipped silently; the other failures below are logged
    // against the target.
    if (target == nullptr) {
        return;
    }
    auto fail = [&](std::string_view why) {
        std::string text = "UI binding ";
        text += target->Type().name;
        text += '.';
        text += binding.operation;
        text += " failed: ";
        text += why;
        DiagnosticLog::Error(text, target);
    };
    const OperationInfo* operation = target->Type().FindOperation(binding.operation);
    if (operation == nullptr) {
        fail("no such scene-bound operation");
        return;
    }
    // Copied because the event's argument is appended for this call only: fixed arguments {3} and
    // an event argument of true give {3, true}. It goes last, matching the check in
    // BindingFromJson that the last parameter takes it.
    std::vector<OperationArg> arguments = binding.arguments;
    if (binding.passEventArgument) {
        if (!eventArgument) {
            fail("the event has no argument that can be passed on");
            return;
        }
        arguments.push_back(*eventArgument);
    }
    std::string error;
    if (!operation->invoke(static_cast<void*>(target), arguments, error)) {
        fail(error);
    }
}

namespace {

// Floats and vectors are written by their field codecs; the other kinds convert to JSON directly.
Json ArgumentToJson(const OperationArg& argument) {
    return std::visit(
        [](const auto& value) -> Json {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, float>) {
                return FieldCodec<float>::ToJson(value);
            } else if constexpr (std::is_same_v<T, Vec2>) {
                return FieldCodec<Vec2>::ToJson(value);
            } else {
                return value;
            }
        },
        argument);
}

template <class T>
bool ReadAs(const Json& json, OperationArg& argument, FieldReadContext& context) {
    // T also decides which alternative the variant ends up holding. On failure the argument keeps
    // its old value.
    T value{};
    if (!FieldCodec<T>::FromJson(json, value, context)) {
        return false;
    }
    argument = std::move(value);
    return true;
}

// Arguments are read as the parameter they go to, so a 1 written for a float parameter arrives as 1.0f.
bool ArgumentFromJson(const Json& json, OperationArgKind kind, OperationArg& argument, FieldReadContext& context) {
    switch (kind) {
    case OperationArgKind::Bool:
        return ReadAs<bool>(json, argument, context);
    case OperationArgKind::Int:
        return ReadAs<int>(json, argument, context);
    case OperationArgKind::Float:
        return ReadAs<float>(json, argument, context);
    case OperationArgKind::String:
        return ReadAs<std::string>(json, argument, context);
    case OperationArgKind::Vector2:
        return ReadAs<Vec2>(json, argument, context);
    }
    // Reached only when the kind holds a value outside the cases above.
    context.error = "unknown parameter kind";
    return false;
}

bool ReadString(const Json& json, const char* member, std::string& out, FieldReadContext& context) {
    const auto found = json.find(member);
    if (found == json.end()) {
        context.error = std::string("missing member \"") + member + '"';
        return false;
    }
    if (!FieldCodec<std::string>::FromJson(*found, out, context)) {
        // Each level puts its own place in front of the message, so a nested failure reads like
        // "item 1: arguments: item 0: ..." once it reaches the top.
        context.error = std::string(member) + ": " + context.error;
        return false;
    }
    return true;
}

// Used in error messages; an operation without parameters gives its name followed by "()".
std::string Signature(const OperationInfo& operation) {
    std::string text = operation.name + "(";
    for (std::size_t i = 0; i < operation.arguments.size(); ++i) {
        text += (i == 0 ? "" : ", ");
        text += OperationArgKindName(operation.arguments[i]);
    }
    return text + ")";
}

// The component and operation are looked up first, because the operation's parameter kinds decide
// how the arguments are read and the component type is needed to resolve the target. Everything is
// collected in a local binding and moved out at the end, so a failure leaves the caller's binding
// as it was.
bool BindingFromJson(const Json& json, OperationBinding& binding, std::optional<OperationArgKind> eventArgument,
                     FieldReadContext& context) {
    if (!json.is_object()) {
        context.error = "expected an object, found " + std::string(json.type_name());
        return false;
    }
    for (const auto& [key, value] : json.items()) {
        // Without ignoreUnknownMembers a misspelt optional member such as "argument" is an error
        // here instead of being dropped unnoticed.
        if (key != "target" && key != "component" && key != "operation" && key != "arguments" &&
            key != "passEventArgument" && !context.ignoreUnknownMembers) {
            context.error = "unexpected member \"" + key + '"';
            return false;
        }
    }
    std::string typeName;
    OperationBinding read;
    if (!ReadString(json, "component", typeName, context) || !ReadString(json, "operation", read.operation, context)) {
        return false;
    }
    const TypeInfo* type = ComponentRegistry::Instance().Find(typeName);
    if (type == nullptr || !type->isComponent) {
        context.error = "component: no component class is named \"" + typeName + '"';
        return false;
    }
    const OperationInfo* operation = type->FindOperation(read.operation);
    if (operation == nullptr) {
        context.error = typeName + " has no scene-bound operation \"" + read.operation + '"';
        return false;
    }
    if (const auto pass = json.find("passEventArgument"); pass != json.end()) {
        if (!FieldCodec<bool>::FromJson(*pass, read.passEventArgument, context)) {
            context.error = "passEventArgument: " + context.error;
            return false;
        }
    }

    // The parameters the fixed arguments fill, and the one left for the event's argument.
    std::vector<OperationArgKind> fixedKinds = operation->arguments;
    // For an operation taking a string and a float, passing on a float event argument takes the
    // last kind away, and "arguments" must then hold exactly one string.
    if (read.passEventArgument) {
        if (!eventArgument) {
            context.error = "passEventArgument: this event has no argument to pass on";
            return false;
        }
        // An int event argument may feed a float parameter. InvokeBinding passes it on
        // unconverted, so the operation's invoke receives an int there.
        const bool fits = !fixedKinds.empty() && (fixedKinds.back() == *eventArgument ||
                                                  (fixedKinds.back() == OperationArgKind::Float &&
                                                   *eventArgument == OperationArgKind::Int));
        if (!fits) {
            context.error = "passEventArgument: " + typeName + "." + Signature(*operation) +
                            " does not end with a " + std::string(OperationArgKindName(*eventArgument)) +
                            " parameter for the event's argument";
            return false;
        }
        fixedKinds.pop_back();
    }
    const Json noArguments = Json::array();
    const auto found = json.find("arguments");
    // A missing "arguments" member counts as an empty list. Both choices are named const objects,
    // so the reference binds without a copy.
    const Json& arguments = found == json.end() ? noArguments : *found;
    if (!arguments.is_array()) {
        context.error = "arguments: expected a list, found " + std::string(arguments.type_name());
        return false;
    }
    // The count is checked before the loop because the loop indexes fixedKinds with the position
    // in the arguments.
    if (arguments.size() != fixedKinds.size()) {
        context.error = "arguments: " + typeName + "." + Signature(*operation) + " needs " +
                        std::to_string(fixedKinds.size()) + " fixed argument(s), the binding gives " +
                        std::to_string(arguments.size());
        return false;
    }
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        OperationArg argument;
        if (!ArgumentFromJson(arguments[i], fixedKinds[i], argument, context)) {
            context.error = "arguments: item " + std::to_string(i) + ": " + context.error;
            return false;
        }
        read.arguments.push_back(std::move(argument));
    }

    const auto target = json.find("target");
    if (target == json.end()) {
        context.error = "missing member \"target\"";
        return false;
    }
    // Only a reader that supplies a resolver can turn a reference into a component, so bindings
    // cannot be loaded without one.
    if (context.resolver == nullptr) {
        context.error = "target: references cannot be read here";
        return false;
    }
    // The type goes along so that the target can be matched with the component class named in the
    // binding.
    SceneComponent* component = context.resolver->ResolveComponent(*target, *type, context.error);
    if (component == nullptr) {
        context.error = "target: " + context.error;
        return false;
    }
    read.target = Ref<SceneComponent>(component);
    binding = std::move(read);
    return true;
}

// The assignment brings over operations, arguments and flags. Each target is then copied again
// through the clone map, which is what lets a reference inside a cloned group point at the clone.
void CopyBindings(std::vector<OperationBinding>& destination, const std::vector<OperationBinding>& source,
                  const CloneMap& map) {
    destination = source;
    for (std::size_t i = 0; i < source.size(); ++i) {
        FieldCodec<Ref<SceneComponent>>::Copy(destination[i].target, source[i].target, map);
    }
}

Json BindingsToJson(const std::vector<OperationBinding>& bindings) {
    Json list = Json::array();
    for (const OperationBinding& binding : bindings) {
        Json object = Json::object();
        object["target"] = FieldCodec<Ref<SceneComponent>>::ToJson(binding.target);
        // A binding does not store its component's name, so the name is taken from the live target
        // and left out when there is none.
        if (const SceneComponent* target = binding.target.Get()) {
            object["component"] = target->Type().name;
        }
        object["operation"] = binding.operation;
        Json arguments = Json::array();
        for (const OperationArg& argument : binding.arguments) {
            arguments.push_back(ArgumentToJson(argument));
        }
        object["arguments"] = std::move(arguments);
        object["passEventArgument"] = binding.passEventArgument;
        list.push_back(std::move(object));
    }
    return list;
}

bool BindingsFromJson(const Json& json, std::vector<OperationBinding>& bindings,
                      std::optional<OperationArgKind> eventArgument, FieldReadContext& context) {
    if (!json.is_array()) {
        context.error = "expected a list of bindings, found " + std::string(json.type_name());
        return false;
    }
    // The list is replaced as a whole: if the third of three items is bad, the caller's bindings
    // stay unchanged.
    std::vector<OperationBinding> read(json.size());
    for (std::size_t i = 0; i < json.size(); ++i) {
        if (!BindingFromJson(json[i], read[i], eventArgument, context)) {
            context.error = "item " + std::to_string(i) + ": " + context.error;
            return false;
        }
    }
    bindings = std::move(read);
    return true;
}

using Bindings = std::vector<OperationBinding>;

// The event argument's kind travels in the table's tag: -1 for none.
std::optional<OperationArgKind> EventArgumentOf(const FieldOps& self) {
    return self.tag < 0 ? std::nullopt : std::optional(static_cast<OperationArgKind>(self.tag));
}

} // namespace

// The lambdas capture nothing. What differs between event types travels in the table itself: inner
// finds the binding list inside an event, and tag holds the argument kind, with -1 for none
// because 0 can be a valid kind.
FieldOps EventOps(std::optional<OperationArgKind> eventArgument, void* (*bindingsOf)(void* event)) {
    FieldOps ops;
    ops.inner = bindingsOf;
    ops.tag = eventArgument ? static_cast<int>(*eventArgument) : -1;
    ops.typeName = [](const FieldOps&) { return std::string("event"); };
    // The accessor takes a non-const pointer, hence the const_cast; the source is only read
    // through it.
    ops.copy = [](const FieldOps& self, void* destination, const void* source, const CloneMap& map) {
        CopyBindings(*static_cast<Bindings*>(self.inner(destination)),
                     *static_cast<const Bindings*>(self.inner(const_cast<void*>(source))), map);
    };
    ops.toJson = [](const FieldOps& self, const void* value) {
        return BindingsToJson(*static_cast<const Bindings*>(self.inner(const_cast<void*>(value))));
    };
    ops.fromJson = [](const FieldOps& self, const Json& json, void* value, FieldReadContext& context) {
        return BindingsFromJson(json, *static_cast<Bindings*>(self.inner(value)), EventArgumentOf(self), context);
    };
    return ops;
}

} // namespace listener_event_detail
