/*
 * Registers the catalogue's list as a data field, loads the asset by its fixed name and finds
 * entries by a linear name search.
 */
#include "Creator/Scripts/CR_CreatorObjects.h"

#include "Creator/Scripts/CR_Object.h"
#include "platform/data/GameData.h"
#include "platform/core/TypeBuilder.h"

void CR_CreatorObjects::Describe(TypeBuilder<CR_CreatorObjects>& type) {
    type.Field("creationObjects", &CR_CreatorObjects::creationObjects);
}
GARAGE_REGISTER_ASSET(CR_CreatorObjects)

std::shared_ptr<CR_CreatorObjects> CR_CreatorObjects::Instance() {
    return LoadResource<CR_CreatorObjects>(kResourceName);
}

int CR_CreatorObjects::IndexOf(std::string_view objectName) const {
    for (std::size_t i = 0; i < creationObjects.size(); ++i) {
        const CR_Object* entry = creationObjects[i].Get();
        // An empty reference is skipped but keeps its index: in {empty, "A"}, "A" is 1.
        if (entry != nullptr && entry->objectName == objectName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}
