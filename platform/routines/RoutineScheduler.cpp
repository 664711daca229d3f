#include "platform/routines/RoutineScheduler.h"

#include "platform/core/SceneComponent.h"
#include "platform/core/SceneObject.h"
#include "platform/core/DiagnosticLog.h"
#include "platform/time/FrameClock.h"

#include <string>

namespace {

// Scaled time is a sum of float frame times; without a little slack a two-second wait could
// finish one frame late through rounding alone.
constexpr double kWaitTolerance = 1e-6;

} // namespace

RoutineScheduler::RoutineScheduler(const FrameClock& clock) : clock_(clock) {}

RoutineScheduler::~RoutineScheduler() {
    for (auto& entry : entries_) {
        if (entry->coroutine) {
            entry->coroutine.destroy();
            entry->coroutine = {};
        }
    }
}

RoutineHandle RoutineScheduler::Start(SceneComponent& owner, Routine routine) {
    Routine::Handle coroutine = routine.Release();
    if (!coroutine) {
        return {};
    }
    if (owner.IsDestroyed() || !owner.Object().activeInHierarchy()) {
        DiagnosticLog::Warning("Routine not started: its object is inactive or destroyed", &owner);
        coroutine.destroy();
        return {};
    }
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->owner = &owner;
    entry->coroutine = coroutine;
    Entry& started = *entry;
    byId_[started.id] = &started;
    entries_.push_back(std::move(entry));
    const RoutineHandle handle{started.id};
    Step(started);
    return handle;
}

void RoutineScheduler::Step(Entry& entry) {
    auto& promise = entry.coroutine.promise();
    promise.wait = RoutineWait{};
    entry.running = true;
    ++resumeDepth_;
    entry.coroutine.resume();
    --resumeDepth_;
    entry.running = false;
    if (entry.stopRequested || entry.coroutine.done()) {
        Finish(entry);
        return;
    }
    entry.waitFrame = clock_.frameCount;
    if (promise.wait.kind == RoutineWait::Kind::Seconds) {
        entry.wakeTime = clock_.time + static_cast<double>(promise.wait.seconds);
    }
}

void RoutineScheduler::Finish(Entry& entry) {
    if (!entry.coroutine) {
        return;
    }
    Routine::Handle coroutine = std::exchange(entry.coroutine, {});
    byId_.erase(entry.id);
    needsCompaction_ = true;
    // Destroying the frame runs the destructors of the routine's locals, which may stop others.
    coroutine.destroy();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    auto it = byId_.find(handle.id);
    if (it == byId_.end()) {
        return;
    }
    Entry& entry = *it->second;
    if (entry.running) {
        // A routine cannot be destroyed while it runs; it ends when its current step returns.
        entry.stopRequested = true;
        return;
    }
    Finish(entry);
}

void RoutineScheduler::StopAllOf(const SceneComponent& owner) {
    std::vector<RoutineHandle> owned;
    for (const auto& entry : entries_) {
        if (entry->owner == &owner && entry->coroutine) {
            owned.push_back({entry->id});
        }
    }
    for (RoutineHandle handle : owned) {
        Stop(handle);
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const { return byId_.contains(handle.id); }

std::size_t RoutineScheduler::RunningCount() const { return byId_.size(); }

bool RoutineScheduler::IsDue(const Entry& entry, Phase phase) const {
    const RoutineWait& wait = entry.coroutine.promise().wait;
    if (phase == Phase::EndOfFrame) {
        return wait.kind == RoutineWait::Kind::EndOfFrame;
    }
    const bool laterFrame = clock_.frameCount > entry.waitFrame;
    switch (wait.kind) {
    case RoutineWait::Kind::None:
    case RoutineWait::Kind::NextFrame:
        return laterFrame;
    case RoutineWait::Kind::Seconds:
        return laterFrame && clock_.time + kWaitTolerance >= entry.wakeTime;
    case RoutineWait::Kind::EndOfFrame:
        return false;
    case RoutineWait::Kind::Operation:
        return wait.operation == nullptr || wait.operation->isDone();
    case RoutineWait::Kind::Routine:
        return !IsRunning(wait.routine);
    }
    return false;
}

void RoutineScheduler::ResumeDue(Phase phase) {
    // Decide who is due before resuming anyone, so a routine that waits again during this pass,
    // or one started by it, is not resumed twice in one frame.
    std::vector<std::uint64_t> due;
    for (const auto& entry : entries_) {
        if (entry->coroutine && !entry->running && IsDue(*entry, phase)) {
            due.push_back(entry->id);
        }
    }
    for (std::uint64_t id : due) {
        auto it = byId_.find(id);
        if (it != byId_.end() && !it->second->running) {
            Step(*it->second);
        }
    }
}

void RoutineScheduler::ResumeFramePhase() {
    ResumeDue(Phase::Frame);

    const std::size_t repeatCount = repeats_.size();
    for (std::size_t i = 0; i < repeatCount; ++i) {
        if (repeats_[i].cancelled || clock_.time + kWaitTolerance < repeats_[i].nextTime) {
            continue;
        }
        // Copy what the call needs: the call may add repeats and move the vector.
        SceneComponent* owner = repeats_[i].owner;
        const OperationInfo& operation = *repeats_[i].operation;
        if (repeats_[i].rate > 0.0f) {
            repeats_[i].nextTime += static_cast<double>(repeats_[i].rate);
        } else {
            repeats_[i].cancelled = true;
            needsCompaction_ = true;
        }
        std::string error;
        if (!operation.invoke(static_cast<void*>(owner), {}, error)) {
            DiagnosticLog::Error("Repeated call of " + operation.name + " failed: " + error, owner);
        }
    }
    Compact();
}

void RoutineScheduler::ResumeEndOfFrame() {
    ResumeDue(Phase::EndOfFrame);
    Compact();
}

void RoutineScheduler::Repeat(SceneComponent& owner, std::string_view operation, float delay, float rate) {
    const OperationInfo* info = owner.Type().FindOperation(operation);
    if (info == nullptr || !info->arguments.empty()) {
        DiagnosticLog::Error("RepeatByName: " + owner.Type().name + " has no operation " + std::string(operation) +
                                 " without arguments",
                             &owner);
        return;
    }
    repeats_.push_back(RepeatEntry{&owner, info, clock_.time + static_cast<double>(delay), rate});
}

void RoutineScheduler::CancelRepeat(const SceneComponent& owner, std::string_view operation) {
    for (RepeatEntry& repeat : repeats_) {
        if (repeat.owner == &owner && (operation.empty() || repeat.operation->name == operation)) {
            repeat.cancelled = true;
        }
    }
    needsCompaction_ = true;
}

void RoutineScheduler::Compact() {
    if (!needsCompaction_ || resumeDepth_ > 0) {
        return;
    }
    needsCompaction_ = false;
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& entry) { return !entry->coroutine; });
    std::erase_if(repeats_, [](const RepeatEntry& repeat) { return repeat.cancelled; });
}
