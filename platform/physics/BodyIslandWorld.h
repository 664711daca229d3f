#pragma once

#include <btBulletDynamicsCommon.h>

#include <vector>

/// A Bullet dynamics world whose simulation islands are built from its bodies alone.
///
/// Bullet's island manager numbers and tags every collision object at every step, twice, though
/// only bodies that move take part in islands, so each static object costs a little in every step.
/// This world's manager walks the bodies only: the moving ones in the world's order and numbered as
/// Bullet numbers them, so islands, sleeping and the solver's order come out exactly as with
/// Bullet's own manager. Static objects keep the tags they were made with (no island, no solver
/// body). The world must hold only rigid bodies and static collision objects.
class BodyIslandWorld : public btDiscreteDynamicsWorld {
public:
    BodyIslandWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                    btCollisionConfiguration* configuration);

private:
    class BodyIslandManager;
};
