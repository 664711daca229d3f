#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneComponent.h"
#include "platform/math/Vector.h"

class PushButton;
class UiRect;

/// A panel that slides between a closed and an open anchored position at a constant speed (scaled
/// time, so it stands still during a pause) when its toggle or close button is pressed. A press
/// during a slide turns it round from wherever the panel is.
class SideMenu : public SceneComponent {
    GARAGE_COMPONENT(SideMenu, SceneComponent);

public:
    // References
    Ref<PushButton> toggleButton;
    Ref<UiRect> sideMenuPanel;
    Ref<PushButton> closeButton;
    // Settings
    /// Anchored-position units per second of scaled time.
    float slideSpeed = 500.0f;
    Vec2 closedPosition{300.0f, 0.0f};
    Vec2 openPosition{0.0f, 0.0f};

    /// The state the menu is heading for or resting in.
    bool IsMenuOpen() const { return isMenuOpen; }
    /// True while a slide is under way.
    bool IsAnimating() const { return isAnimating; }

private:
    /// A slide ends once the panel is this close to its target.
    static constexpr float kArrivalDistance = 0.1f;

    void OnStart() override;
    void OnFrame() override;
    void ToggleMenu();
    void CloseMenu();

    bool isMenuOpen = false;
    bool isAnimating = false;
};
