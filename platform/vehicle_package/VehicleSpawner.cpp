/*
 * Turns a catalogue position into a drivable player car. The start passes the stored position to
 * SpawnVehicle, which checks the catalogue, index and entry before it clones anything, then starts
 * the copy, registers it with VehicleSceneManager and remembers it in spawned_. ReplaceVehicle
 * relies on that reference to find the car to remove.
 */
#include "platform/vehicle_package/VehicleSpawner.h"

#include "platform/core/Scene.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/DiagnosticLog.h"
#include "platform/services/MessageText.h"
#include "platform/services/PreferencesStore.h"
#include "platform/vehicle_package/VehicleCatalogue.h"
#include "platform/vehicle_package/VehicleController.h"
#include "platform/vehicle_package/VehicleSceneManager.h"

#include <cstdio>
#include <string>

namespace {

std::string Format(Vec3 v) {
    char buffer[96];
    // snprintf cuts off text that would overrun the buffer, so huge coordinates only shorten the
    // log line.
    std::snprintf(buffer, sizeof buffer, "(%.2f, %.2f, %.2f)", static_cast<double>(v.x),
                  static_cast<double>(v.y), static_cast<double>(v.z));
    return buffer;
}

} // namespace

void VehicleSpawner::Describe(TypeBuilder<VehicleSpawner>& type) {
    type.Operation("SpawnVehicle", &VehicleSpawner::SpawnVehicle)
        .Operation("ReplaceVehicle", &VehicleSpawner::ReplaceVehicle);
}

void VehicleSpawner::OnStart() {
    SpawnVehicle(PreferencesStore::Current().GetInt(kSelectedVehicleKey, 0));
}

VehicleController* VehicleSpawner::SpawnVehicle(int index) {
    const VehicleCatalogue* catalogue = FindFirstInScene<VehicleCatalogue>();
    if (catalogue == nullptr) {
        DiagnosticLog::Error("VehicleSpawner: no VehicleCatalogue in the scene; no vehicle spawned", this);
        return nullptr;
    }
    // Signed, so that a negative index compares correctly: with 3 entries 0 to 2 pass, and an
    // empty catalogue rejects every index.
    const int count = static_cast<int>(catalogue->vehicles.size());
    if (index < 0 || index >= count) {
        DiagnosticLog::Error("VehicleSpawner: vehicle index " + std::to_string(index) +
                                 " is outside the VehicleCatalogue, which holds " + std::to_string(count) +
                                 " vehicles; no vehicle spawned",
                             this);
        return nullptr;
    }
    const SceneObject* entry = catalogue->vehicles[static_cast<std::size_t>(index)].Get();
    // An empty entry and an object without a controller both give null here; the message below
    // tells them apart by entry.
    const VehicleController* model = entry != nullptr ? entry->FindComponent<VehicleController>() : nullptr;
    if (model == nullptr) {
        DiagnosticLog::Error(
            "VehicleSpawner: VehicleCatalogue entry " + std::to_string(index) +
                (entry != nullptr ? " " + Quoted(entry->name) + " has no VehicleController" : " is empty") +
                "; no vehicle spawned",
            this);
        return nullptr;
    }

    ClonePlacement placement;
    placement.position = Node().position();
    placement.rotation = Node().rotation();
    VehicleController& car = CloneObject(*model, placement);
    car.canControl = true;
    // Also lifts engineRPM to at least minEngineRPM, which setting engineRunning alone would not
    // do.
    car.StartEngine();
    VehicleSceneManager::Instance().RegisterPlayerVehicle(car);
    // Reached only on success, so a rejected spawn leaves the earlier reference in place.
    spawned_ = &car;
    DiagnosticLog::Info("VehicleSpawner: spawned " + Quoted(car.Object().name) + " (VehicleCatalogue entry " +
                            std::to_string(index) + ") at " + Format(car.Node().position()),
                        this);
    return &car;
}

VehicleController* VehicleSpawner::ReplaceVehicle(int index) {
    // The old car is removed before the new index is checked, so a rejected index returns null
    // with the old car gone as well.
    if (VehicleController* previous = spawned_.Get()) {
        DestroyObject(previous->Object());
    }
    return SpawnVehicle(index);
}

GARAGE_REGISTER_COMPONENT(VehicleSpawner)
