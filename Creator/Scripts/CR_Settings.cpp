/*
 * Finds the creator's settings asset by name on first use and answers whether on-screen controls
 * are active. Only a weak reference is kept between calls, so an asset that has been released is
 * loaded again.
 */
#include "Creator/Scripts/CR_Settings.h"

#include "Creator/Scripts/CR_UI_Canvas.h"
#include "platform/data/GameData.h"
#include "platform/core/TypeBuilder.h"

void CR_Settings::Describe(TypeBuilder<CR_Settings>& type) {
    type.Field("mobileController", &CR_Settings::mobileController)
        .Field("objectLayer", &CR_Settings::objectLayer)
        .Field("CR_Camera", &CR_Settings::CR_Camera)
        .Field("CR_Canvas", &CR_Settings::CR_Canvas);
}
GARAGE_REGISTER_ASSET(CR_Settings)

std::shared_ptr<CR_Settings> CR_Settings::Instance() {
    std::shared_ptr<CR_Settings> kept = instance.lock();
    if (!kept) {
        // By name, of any type: an asset of that name that is something else counts as none.
        kept = std::dynamic_pointer_cast<CR_Settings>(LoadResource(kResourceName, DataAsset::StaticType()));
        instance = kept;
    }
    return kept;
}

bool CR_Settings::MobileController() {
    // The local shared pointer keeps the asset alive while its flag is read.
    const std::shared_ptr<CR_Settings> settings = Instance();
    return settings != nullptr && settings->mobileController;
}
