/*
 * Describes the two probe addresses as fields of a data asset and loads that asset by its fixed
 * resource name; callers must handle a null result.
 */
#include "shell/connectivity/ProbeAddresses.h"

#include "platform/data/GameData.h"
#include "platform/core/TypeBuilder.h"

void ProbeAddresses::Describe(TypeBuilder<ProbeAddresses>& type) {
    type.Field("watchdogUrl", &ProbeAddresses::watchdogUrl).Field("popupUrl", &ProbeAddresses::popupUrl);
}
GARAGE_REGISTER_ASSET(ProbeAddresses)

std::shared_ptr<const ProbeAddresses> ProbeAddresses::Load() { return LoadResource<ProbeAddresses>(kResourceName); }
