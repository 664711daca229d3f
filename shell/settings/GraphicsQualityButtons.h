#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneComponent.h"
#include "platform/math/Colour.h"

class PushButton;

/// Five buttons for the quality levels 0 to 4; the button of the level chosen through them shows
/// `selectedColor`, the others `defaultColor`. Nothing is stored.
///
/// The colours follow only the choices made here: a level selected elsewhere shows from the
/// component's next start.
class GraphicsQualityButtons : public SceneComponent {
    GARAGE_COMPONENT(GraphicsQualityButtons, SceneComponent);

public:
    // Кнопки
    Ref<PushButton> lowButton;
    Ref<PushButton> mediumButton;
    Ref<PushButton> highButton;
    Ref<PushButton> ultraButton;
    Ref<PushButton> extremeButton;
    // Цвета
    Colour selectedColor{0.0f, 1.0f, 0.0f, 1.0f};
    Colour defaultColor = Colour::White();

private:
    static constexpr int kLevelCount = 5;

    void OnStart() override;
    void SetGraphicsQuality(int level);
    void UpdateButtonColors(int selectedLevel);
    void ResetButtons();
    static void SetButtonColor(PushButton* button, Colour color);
    /// The button of level 0 to 4, low to extreme, or null when the scene left it out.
    PushButton* ButtonOf(int level) const;
};
