#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneComponent.h"

#include <vector>

class PushButton;
class SceneObject;

/// A one-of-N carousel of panels, stepped with two arrow buttons or the left and right arrow keys,
/// wrapping at both ends. Panel 0 shows after the start, whatever the scene had active.
class WindowSelector : public SceneComponent {
    GARAGE_COMPONENT(WindowSelector, SceneComponent);

public:
    /// The panels, in carousel order; every entry must be set.
    std::vector<Ref<SceneObject>> windows;
    /// Steps back; without it only the key does.
    Ref<PushButton> leftArrow;
    /// Steps on; without it only the key does.
    Ref<PushButton> rightArrow;

    /// Shows the previous panel (the last one from panel 0).
    void SelectPreviousWindow();
    /// Shows the next panel (panel 0 from the last one).
    void SelectNextWindow();

    /// The index of the panel shown.
    int CurrentWindowIndex() const { return currentWindowIndex; }

private:
    void OnStart() override;
    void OnFrame() override;
    void ShowWindow(int index);
    int WindowCount() const { return static_cast<int>(windows.size()); }

    int currentWindowIndex = 0;
};
