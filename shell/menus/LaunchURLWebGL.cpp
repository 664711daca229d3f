/*
 * Hands links from scene buttons to OpenLink and keeps one registered launcher in a static
 * reference, which OnCreate sets for the first and guards against later ones.
 */
#include "shell/menus/LaunchURLWebGL.h"

#include "platform/core/Scene.h"
#include "platform/core/TypeBuilder.h"
#include "platform/services/OpenLink.h"

namespace Pelmor::LaunchURLWebGL {

Ref<LaunchURLWebGL> LaunchURLWebGL::m_Instance;

void LaunchURLWebGL::Describe(TypeBuilder<LaunchURLWebGL>& type) {
    type.Operation("launchURLSelf", &LaunchURLWebGL::launchURLSelf)
        .Operation("launchURLBlank", &LaunchURLWebGL::launchURLBlank)
        .Operation("OpenURL", &LaunchURLWebGL::OpenURL);
}

void LaunchURLWebGL::OnCreate() {
    // The reference is not cleared when its launcher is destroyed, so the IsAlive test is what
    // lets a later one take over. Returning early keeps a duplicate from registering itself.
    if (IsAlive(m_Instance) && m_Instance.Get() != this) {
        DestroyObject(Object());
        return;
    }
    m_Instance = this;
}

void LaunchURLWebGL::launchURLSelf(std::string url) {
    OpenLink(url);
}

void LaunchURLWebGL::launchURLBlank(std::string url) {
    OpenLink(url);
}

void LaunchURLWebGL::OpenURL(std::string url) {
    OpenLink(url);
}

} // namespace Pelmor::LaunchURLWebGL

GARAGE_REGISTER_COMPONENT_AS(Pelmor::LaunchURLWebGL::LaunchURLWebGL, "LaunchURLWebGL", PelmorLaunchURLWebGL)
