/*
 * Slides a panel between two anchored positions, with the button handlers and the movement kept
 * apart. ToggleMenu and CloseMenu only set two flags: isMenuOpen picks the target and isAnimating
 * wakes the frame step. OnFrame reads the target afresh in each frame, moves the panel one step
 * and clears isAnimating on arrival.
 */
#include "shell/menus/SideMenu.h"

#include "platform/core/DiagnosticLog.h"
#include "platform/core/TypeBuilder.h"
#include "platform/time/FrameClock.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/UiRect.h"

#include <glm/geometric.hpp>

void SideMenu::Describe(TypeBuilder<SideMenu>& type) {
    type.Field("toggleButton", &SideMenu::toggleButton)
        .Field("sideMenuPanel", &SideMenu::sideMenuPanel)
        .Field("closeButton", &SideMenu::closeButton)
        .Field("slideSpeed", &SideMenu::slideSpeed)
        .Field("closedPosition", &SideMenu::closedPosition)
        .Field("openPosition", &SideMenu::openPosition)
        .State("isMenuOpen", &SideMenu::IsMenuOpen)
        .State("isAnimating", &SideMenu::IsAnimating);
}
GARAGE_REGISTER_COMPONENT(SideMenu)

namespace {

/// Moves `current` straight toward `target` by at most `maxStep`, landing exactly on it when it is
/// within reach.
Vec2 MoveTowards(Vec2 current, Vec2 target, float maxStep) {
    const Vec2 toTarget = target - current;
    const float distance = glm::length(toTarget);
    // The zero test guards the division below. With a step of 8, a target 5 away is reached at
    // once, while one 20 away is approached by 8.
    if (distance == 0.0f || (maxStep >= 0.0f && distance <= maxStep)) {
        return target;
    }
    return current + toTarget / distance * maxStep;
}

} // namespace

void SideMenu::OnStart() {
    // If a reference is missing, no listener is added, so isAnimating stays false and OnFrame
    // never moves the panel.
    if (!IsAlive(toggleButton) || !IsAlive(sideMenuPanel) || !IsAlive(closeButton)) {
        DiagnosticLog::Error("Не все ссылки установлены в инспекторе!", this);
        return;
    }
    sideMenuPanel->anchoredPosition = closedPosition;
    toggleButton->clicked.AddListener([this] { ToggleMenu(); });
    closeButton->clicked.AddListener([this] { CloseMenu(); });
}

void SideMenu::ToggleMenu() {
    isMenuOpen = !isMenuOpen;
    isAnimating = true;
}

void SideMenu::CloseMenu() {
    isMenuOpen = false;
    // Closing a menu that is already closed is harmless: the next frame finds the panel at its
    // target and clears the flag.
    isAnimating = true;
}

void SideMenu::OnFrame() {
    UiRect* panel = sideMenuPanel.Get();
    if (!isAnimating || panel == nullptr) {
        return;
    }
    const Vec2 target = isMenuOpen ? openPosition : closedPosition;
    // At a speed of 500, a frame of 0.02 seconds moves the panel 10 units, so the default distance
    // of 300 takes about 0.6 seconds.
    panel->anchoredPosition = MoveTowards(panel->anchoredPosition, target, slideSpeed * Clock().deltaTime);
    if (glm::length(panel->anchoredPosition - target) < kArrivalDistance) {
        isAnimating = false;
    }
}
