/*
 * Gives recorder components one shared log and registers them with their execution orders, -50 for
 * the early one and 10 for the late one.
 */
#include "tests/support/Recorder.h"

#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"

std::vector<std::string>& CallLog() {
    // Lives for the whole process, so entries stay until a test clears them.
    static std::vector<std::string> log;
    return log;
}

void Recorder::Log(const std::string& what) const {
    CallLog().push_back((label.empty() ? Object().name : label) + "." + what);
}

void Recorder::Describe(TypeBuilder<Recorder>& type) { type.Field("label", &Recorder::label); }
void EarlyRecorder::Describe(TypeBuilder<EarlyRecorder>& type) { type.ExecutionOrder(-50); }
void LateRecorder::Describe(TypeBuilder<LateRecorder>& type) { type.ExecutionOrder(10); }

GARAGE_REGISTER_COMPONENT(Recorder)
GARAGE_REGISTER_COMPONENT(EarlyRecorder)
GARAGE_REGISTER_COMPONENT(LateRecorder)
