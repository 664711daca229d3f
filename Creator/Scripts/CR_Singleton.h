#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneComponent.h"
#include "platform/core/SceneObject.h"

#include <mutex>

/// The find-or-create base of the creator's scene-wide managers: `T::Instance()` is the manager of
/// type T, found in the scene or made on the spot. T is always the deriving class itself
/// (`class CR_InputManager : public CR_Singleton<CR_InputManager>`).
///
/// The found manager is kept as a reference and counts as gone once its object has been removed,
/// so after a scene change the next read finds or makes the new scene's manager. A manager whose
/// object is inactive is not found; a second, active one is made instead. A made manager carries
/// only its field initialisers and sits on a new scene object named after the class.
template <class T>
class CR_Singleton : public SceneComponent {
public:
    /// The one manager of type T: the one returned before while it lives, else the first active one
    /// in the scene, else a new one. Never none.
    static T& Instance() {
        // Re-entrant: a manager made here may read Instance() again from its own creation callbacks.
        std::scoped_lock lock(m_Lock);
        if (!IsAlive(m_Instance)) {
            m_Instance = FindFirstInScene<T>();
            if (!IsAlive(m_Instance)) {
                SceneObject& object = CreateSceneObject("");
                m_Instance = &object.AttachComponent<T>();
                object.name = T::StaticType().name;
            }
        }
        return *m_Instance.Get();
    }

private:
    // One pair per T.
    static inline Ref<T> m_Instance;
    static inline std::recursive_mutex m_Lock;
};
