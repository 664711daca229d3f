#pragma once

#include "platform/core/SceneComponent.h"

#include <string>
#include <vector>

/// A shared call log that test components append to, so a test can compare whole sequences.
std::vector<std::string>& CallLog();

/// Logs every engine callback as "<label>.<Callback>"; label defaults to the object's name.
class Recorder : public SceneComponent {
    GARAGE_COMPONENT(Recorder, SceneComponent);

public:
    std::string label;

protected:
    void Log(const std::string& what) const;

private:
    void OnCreate() override { Log("OnCreate"); }
    void OnEnable() override { Log("OnEnable"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnStart() override { Log("OnStart"); }
    void OnFrame() override { Log("OnFrame"); }
    void OnPhysicsStep() override { Log("OnPhysicsStep"); }
    void OnDestroy() override { Log("OnDestroy"); }
};

/// Recorders with the execution orders the game uses.
class EarlyRecorder : public Recorder {
    GARAGE_COMPONENT(EarlyRecorder, Recorder);
};
class LateRecorder : public Recorder {
    GARAGE_COMPONENT(LateRecorder, Recorder);
};
