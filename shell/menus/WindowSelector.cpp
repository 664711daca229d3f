/*
 * Keeps one panel of a list active and steps through that list. The arrow buttons and the arrow
 * keys end in the same two step methods, which move the shared index, wrap it at the ends and hand
 * it to the one method that switches panels.
 */
#include "shell/menus/WindowSelector.h"

#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/input/DeviceInput.h"
#include "platform/ui/PushButton.h"

void WindowSelector::Describe(TypeBuilder<WindowSelector>& type) {
    type.Field("windows", &WindowSelector::windows)
        .Field("leftArrow", &WindowSelector::leftArrow)
        .Field("rightArrow", &WindowSelector::rightArrow)
        .Operation("SelectPreviousWindow", &WindowSelector::SelectPreviousWindow)
        .Operation("SelectNextWindow", &WindowSelector::SelectNextWindow)
        .State("currentWindowIndex", &WindowSelector::CurrentWindowIndex);
}
GARAGE_REGISTER_COMPONENT(WindowSelector)

void WindowSelector::OnStart() {
    ShowWindow(currentWindowIndex);
    if (IsAlive(leftArrow)) {
        leftArrow->clicked.AddListener([this] { SelectPreviousWindow(); });
    }
    if (IsAlive(rightArrow)) {
        rightArrow->clicked.AddListener([this] { SelectNextWindow(); });
    }
}

void WindowSelector::OnFrame() {
    // One step per frame at most; the left arrow wins when both are pressed.
    if (Input().KeyPressed(KeyId::LeftArrow)) {
        SelectPreviousWindow();
    } else if (Input().KeyPressed(KeyId::RightArrow)) {
        SelectNextWindow();
    }
}

void WindowSelector::SelectPreviousWindow() {
    --currentWindowIndex;
    // With three windows, stepping back from 0 gives -1, which becomes 2.
    if (currentWindowIndex < 0) {
        currentWindowIndex = WindowCount() - 1;
    }
    ShowWindow(currentWindowIndex);
}

void WindowSelector::SelectNextWindow() {
    ++currentWindowIndex;
    // With three windows, stepping on from 2 gives 3, which becomes 0.
    if (currentWindowIndex >= WindowCount()) {
        currentWindowIndex = 0;
    }
    ShowWindow(currentWindowIndex);
}

void WindowSelector::ShowWindow(int index) {
    // Visits the whole list, not just the old and the new panel, so a panel the scene left active
    // is switched off too. When the index lands on an empty entry, the others are hidden and none
    // is shown.
    for (int k = 0; k < WindowCount(); ++k) {
        // An empty entry has nothing to show or hide.
        if (SceneObject* window = windows[static_cast<std::size_t>(k)].Get()) {
            window->SetActive(k == index);
        }
    }
}
