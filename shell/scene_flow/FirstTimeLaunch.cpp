#include "shell/scene_flow/FirstTimeLaunch.h"

#include "platform/core/TypeBuilder.h"
#include "platform/services/PreferencesStore.h"

void FirstTimeLaunch::Describe(TypeBuilder<FirstTimeLaunch>& type) {
    type.Field("firstTimePanel", &FirstTimeLaunch::firstTimePanel)
        .Operation("OnClosePanel", &FirstTimeLaunch::OnClosePanel);
}
GARAGE_REGISTER_COMPONENT(FirstTimeLaunch)

void FirstTimeLaunch::OnStart() {
    PreferencesStore& store = PreferencesStore::Current();
    if (store.Contains(FirstLaunchKey)) {
        SetPanelActive(false);
        return;
    }
    SetPanelActive(true);
    // Flushed at once: a first run that crashes later must still count as having run.
    store.SetInt(FirstLaunchKey, 1);
    store.Flush();
}

void FirstTimeLaunch::OnClosePanel() {
    SetPanelActive(false);
}

void FirstTimeLaunch::SetPanelActive(bool active) {
    // A scene without its panel still records the first run; there is just nothing to show.
    if (SceneObject* panel = firstTimePanel.Get()) {
        panel->SetActive(active);
    }
}
