#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneComponent.h"

#include <string>

namespace Pelmor::LaunchURLWebGL {

/// Opens links in the system browser for the scene's buttons. One launcher at a time: a second one
/// created while the first lives removes its whole object as it is created.
class LaunchURLWebGL : public SceneComponent {
    GARAGE_COMPONENT(LaunchURLWebGL, SceneComponent);

public:
    /// The launcher that registered first; check it with IsAlive.
    static const Ref<LaunchURLWebGL>& instance() { return m_Instance; }

    // The three are the same call under the names the scenes bind: each hands the URL as it is to
    // OpenLink, which refuses anything but an http, https or mailto link.
    void launchURLSelf(std::string url);
    void launchURLBlank(std::string url);
    void OpenURL(std::string url);

private:
    void OnCreate() override;

    static Ref<LaunchURLWebGL> m_Instance;
};

} // namespace Pelmor::LaunchURLWebGL
