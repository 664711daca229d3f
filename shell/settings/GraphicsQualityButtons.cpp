#include "shell/settings/GraphicsQualityButtons.h"

#include "platform/core/DiagnosticLog.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/QualityLevels.h"
#include "platform/ui/PushButton.h"

#include <cstddef>

void GraphicsQualityButtons::Describe(TypeBuilder<GraphicsQualityButtons>& type) {
    type.Field("lowButton", &GraphicsQualityButtons::lowButton)
        .Field("mediumButton", &GraphicsQualityButtons::mediumButton)
        .Field("highButton", &GraphicsQualityButtons::highButton)
        .Field("ultraButton", &GraphicsQualityButtons::ultraButton)
        .Field("extremeButton", &GraphicsQualityButtons::extremeButton)
        .Field("selectedColor", &GraphicsQualityButtons::selectedColor)
        .Field("defaultColor", &GraphicsQualityButtons::defaultColor);
}
GARAGE_REGISTER_COMPONENT(GraphicsQualityButtons)

PushButton* GraphicsQualityButtons::ButtonOf(int level) const {
    const Ref<PushButton>* buttons[kLevelCount] = {&lowButton, &mediumButton, &highButton, &ultraButton,
                                                   &extremeButton};
    return buttons[static_cast<std::size_t>(level)]->Get();
}

void GraphicsQualityButtons::OnStart() {
    for (int level = 0; level < kLevelCount; ++level) {
        if (PushButton* button = ButtonOf(level)) {
            button->clicked.AddListener([this, level] { SetGraphicsQuality(level); });
        }
    }
    UpdateButtonColors(QualityLevels::current());
}

void GraphicsQualityButtons::SetGraphicsQuality(int level) {
    QualityLevels::Select(level, true);
    UpdateButtonColors(level);
    // The buttons offer levels 0 to 4 only; a project with fewer levels has no name to show.
    const auto& names = QualityLevels::names();
    const std::string name = level < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(level)] : "";
    DiagnosticLog::Info("Графика установлена на: " + name);
}

void GraphicsQualityButtons::UpdateButtonColors(int selectedLevel) {
    ResetButtons();
    // A level outside 0 to 4 (a project's sixth level, say) leaves every button in the default colour.
    if (selectedLevel >= 0 && selectedLevel < kLevelCount) {
        SetButtonColor(ButtonOf(selectedLevel), selectedColor);
    }
}

void GraphicsQualityButtons::ResetButtons() {
    for (int level = 0; level < kLevelCount; ++level) {
        SetButtonColor(ButtonOf(level), defaultColor);
    }
}

void GraphicsQualityButtons::SetButtonColor(PushButton* button, Colour color) {
    // A button the scene left out has nothing to colour.
    if (button == nullptr) {
        return;
    }
    ButtonColours colours = button->colours;
    colours.normalColour = color;
    // No clamping: a channel of 1 becomes 1.1, alpha included.
    colours.highlightedColour = color * 1.1f;
    colours.selectedColour = color;
    button->colours = colours;
}
