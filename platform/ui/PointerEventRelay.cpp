#include "platform/ui/PointerEventRelay.h"

namespace {

constexpr const char* kKindNames[] = {"PointerDown", "PointerUp", "PointerClick", "Drag", "EndDrag"};

} // namespace

const FieldOps* FieldTraits<PointerEventRelay::EventKind>::Ops() {
    static const FieldOps ops = field_ops_detail::NamedEnumOps(sizeof(PointerEventRelay::EventKind), true, kKindNames,
                                                               std::size(kKindNames), "pointer event kind");
    return &ops;
}

void PointerEventRelay::Entry::Describe(TypeBuilder<Entry>& type) {
    type.Field("kind", &Entry::kind).Field("callback", &Entry::callback);
}
GARAGE_REGISTER_RECORD_AS(PointerEventRelay::Entry, "PointerEventRelay.Entry", PointerEventRelayEntry)

void PointerEventRelay::Describe(TypeBuilder<PointerEventRelay>& type) {
    type.Field("entries", &PointerEventRelay::entries);
}
GARAGE_REGISTER_COMPONENT(PointerEventRelay)

void PointerEventRelay::AddEntry(EventKind kind, std::function<void(const PointerEventInfo&)> callback) {
    Entry entry;
    entry.kind = kind;
    entry.callback.AddListener(std::move(callback));
    entries.push_back(std::move(entry));
}

void PointerEventRelay::AddEntry(EventKind kind, std::function<void()> callback) {
    if (!callback) {
        AddEntry(kind, std::function<void(const PointerEventInfo&)>());
        return;
    }
    AddEntry(kind, [callback = std::move(callback)](const PointerEventInfo&) { callback(); });
}

void PointerEventRelay::Relay(EventKind kind, const PointerEventInfo& info) {
    // A callback may add entries, which can move the list: the entry being run is copied out first.
    const std::size_t count = entries.size();
    for (std::size_t i = 0; i < count && i < entries.size(); ++i) {
        if (entries[i].kind != kind) {
            continue;
        }
        ListenerEventOf<const PointerEventInfo&> callback = entries[i].callback;
        callback.Invoke(info);
    }
}
