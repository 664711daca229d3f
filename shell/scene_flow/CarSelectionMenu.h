#pragma once

#include "platform/core/SceneComponent.h"

/// The car menu's buttons: stores the chosen car for the game scene's spawner and opens the game.
///
/// The choice travels only through the preferences store ("SelectedVellVehicle", a position in the
/// vehicle catalogue's list); the spawner of the game scene reads it when it starts.
class CarSelectionMenu : public SceneComponent {
    GARAGE_COMPONENT(CarSelectionMenu, SceneComponent);

public:
    /// The scene that LoadGameScene opens.
    static constexpr const char* kGameSceneName = "GameScene";

    /// Stores the catalogue position as the chosen car (without flushing) and logs it. Any integer
    /// is taken as given; the scene is trusted to pass positions of its catalogue.
    void SelectCar(int carIndex);
    /// Replaces the current scene with "GameScene" at the end of the frame.
    void LoadGameScene();
};
