#include "platform/routines/RoutineScheduler.h"

#include "platform/core/SceneComponent.h"
#include "platform/core/SceneObject.h"
#include "platform/core/DiagnosticLog.h"
#include "platform/time/FrameClock.h"

#include <algorithm>
#include <string>

namespace {

// Scaled time is a sum of float frame times; without a little slack a two-second wait could
// finish one frame late through rounding alone.
constexpr double kWaitTolerance = 1e-6;

} // namespace

// Soonest first. Routines due together are put in start order as they resume.
bool RoutineScheduler::Later(const Timer& a, const Timer& b) { return a.wakeTime > b.wakeTime; }

RoutineScheduler::RoutineScheduler(const FrameClock& clock) : clock_(clock) {}

RoutineScheduler::~RoutineScheduler() {
    for (Entry& entry : slots_) {
        if (entry.coroutine) {
            std::exchange(entry.coroutine, {}).destroy();
        }
    }
}

RoutineHandle RoutineScheduler::HandleOf(const Entry& entry) {
    return {(static_cast<std::uint64_t>(entry.generation) << 32) | (static_cast<std::uint64_t>(entry.slot) + 1)};
}

std::size_t RoutineScheduler::SlotOf(RoutineHandle handle) const {
    const std::uint64_t slot = (handle.id & 0xffffffffu) - 1;
    if (handle.id == 0 || slot >= slots_.size()) {
        return kNoSlot;
    }
    const Entry& entry = slots_[static_cast<std::size_t>(slot)];
    const bool current = entry.generation == static_cast<std::uint32_t>(handle.id >> 32) && entry.coroutine;
    return current ? static_cast<std::size_t>(slot) : kNoSlot;
}

RoutineScheduler::Entry* RoutineScheduler::Find(RoutineHandle handle) {
    const std::size_t slot = SlotOf(handle);
    return slot == kNoSlot ? nullptr : &slots_[slot];
}

bool RoutineScheduler::IsCurrent(const Queued& queued) { return queued.entry->ticket == queued.ticket; }

RoutineScheduler::Queued RoutineScheduler::Place(Entry& entry) { return {&entry, entry.ticket}; }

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
    Entry* entry = nullptr;
    if (!freeSlots_.empty()) {
        entry = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        entry = &slots_.emplace_back();
        entry->slot = static_cast<std::uint32_t>(slots_.size() - 1);
    }
    entry->generation += 1;
    entry->order = nextOrder_++;
    entry->owner = &owner;
    entry->coroutine = coroutine;
    entry->stopRequested = false;
    ++running_;
    LinkToOwner(*entry);
    const RoutineHandle handle = HandleOf(*entry);
    Step(*entry);
    return handle;
}

void RoutineScheduler::LinkToOwner(Entry& entry) {
    SceneComponent& owner = *entry.owner;
    auto* last = static_cast<Entry*>(owner.lastRoutine_);
    entry.ownerPrevious = last;
    entry.ownerNext = nullptr;
    if (last != nullptr) {
        last->ownerNext = &entry;
    } else {
        owner.firstRoutine_ = &entry;
    }
    owner.lastRoutine_ = &entry;
}

void RoutineScheduler::UnlinkFromOwner(Entry& entry) {
    SceneComponent& owner = *entry.owner;
    if (entry.ownerPrevious != nullptr) {
        entry.ownerPrevious->ownerNext = entry.ownerNext;
    } else {
        owner.firstRoutine_ = entry.ownerNext;
    }
    if (entry.ownerNext != nullptr) {
        entry.ownerNext->ownerPrevious = entry.ownerPrevious;
    } else {
        owner.lastRoutine_ = entry.ownerPrevious;
    }
    entry.ownerPrevious = entry.ownerNext = nullptr;
}

void RoutineScheduler::Step(Entry& entry) {
    entry.ticket += 1; // whatever place the last wait held is spent
    entry.queued = false;
    RoutineWait& wait = entry.coroutine.promise().wait;
    wait.kind = RoutineWait::Kind::None;
    if (wait.operation != nullptr) {
        wait.operation.reset(); // the operation waited for is no longer held
    }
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
    Enqueue(entry);
}

void RoutineScheduler::Enqueue(Entry& entry) {
    const RoutineWait& wait = entry.coroutine.promise().wait;
    const Queued place = Place(entry);
    entry.queued = true;
    switch (wait.kind) {
    case RoutineWait::Kind::None:
    case RoutineWait::Kind::NextFrame:
        PushNextFrame(place);
        return;
    case RoutineWait::Kind::Seconds:
        scaledTimers_.push_back({clock_.time + static_cast<double>(wait.seconds), place});
        std::push_heap(scaledTimers_.begin(), scaledTimers_.end(), Later);
        return;
    case RoutineWait::Kind::UnscaledSeconds:
        unscaledTimers_.push_back({clock_.unscaledTime + static_cast<double>(wait.seconds), place});
        std::push_heap(unscaledTimers_.begin(), unscaledTimers_.end(), Later);
        return;
    case RoutineWait::Kind::EndOfFrame:
        endOfFrame_.push_back(place);
        return;
    case RoutineWait::Kind::Operation:
        operationWaits_.push_back(place);
        return;
    case RoutineWait::Kind::Routine:
        if (Entry* awaited = Find(wait.routine)) {
            awaited->waiters.push_back(place);
        } else {
            endedWaits_.push_back(place);
        }
        return;
    }
}

void RoutineScheduler::Finish(Entry& entry) {
    if (!entry.coroutine) {
        return;
    }
    Routine::Handle coroutine = std::exchange(entry.coroutine, {});
    entry.ticket += 1;
    if (entry.queued) {
        entry.queued = false;
        ++stalePlaces_;
    }
    UnlinkFromOwner(entry);
    // Those waiting for this routine are due in the next frame phase.
    for (const Queued& waiter : entry.waiters) {
        if (IsCurrent(waiter)) {
            endedWaits_.push_back(waiter);
        }
    }
    entry.waiters.clear();
    --running_;
    freeSlots_.push_back(&entry);
    // Destroying the frame runs the destructors of the routine's locals, which may stop or start
    // others (even in this entry); the entry is not touched after this.
    coroutine.destroy();
    if (stalePlaces_ > 256 && stalePlaces_ > running_) {
        DropStalePlaces();
    }
}

void RoutineScheduler::PushNextFrame(const Queued& queued) {
    if (!nextFrame_.empty() && queued.entry->order < lastNextFrameOrder_) {
        nextFrameInOrder_ = false;
    }
    lastNextFrameOrder_ = queued.entry->order;
    nextFrame_.push_back(queued);
}

void RoutineScheduler::TakeNextFrame() {
    spare_.swap(nextFrame_);
    nextFrameInOrder_ = true;
}

void RoutineScheduler::DropStalePlaces() {
    if (resumeDepth_ > 0 || inPass_) {
        return; // a pass is walking the queues; the next end of a routine tries again
    }
    stalePlaces_ = 0;
    auto stale = [](const Queued& queued) { return !IsCurrent(queued); };
    auto staleTimer = [](const Timer& timer) { return !IsCurrent(timer.queued); };
    std::erase_if(nextFrame_, stale); // keeps the order
    std::erase_if(operationWaits_, stale);
    std::erase_if(endedWaits_, stale);
    std::erase_if(endOfFrame_, stale);
    std::erase_if(scaledTimers_, staleTimer);
    std::make_heap(scaledTimers_.begin(), scaledTimers_.end(), Later);
    std::erase_if(unscaledTimers_, staleTimer);
    std::make_heap(unscaledTimers_.begin(), unscaledTimers_.end(), Later);
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    Entry* entry = Find(handle);
    if (entry == nullptr) {
        return;
    }
    if (entry->running) {
        // A routine cannot be destroyed while it runs; it ends when its current step returns.
        entry->stopRequested = true;
        return;
    }
    Finish(*entry);
}

void RoutineScheduler::StopAllOf(const SceneComponent& owner) {
    const auto* first = static_cast<const Entry*>(owner.firstRoutine_);
    if (first == nullptr) {
        return;
    }
    // Stopping runs destructors that may stop or start routines: decide who ends first.
    std::vector<RoutineHandle> owned;
    for (const Entry* entry = first; entry != nullptr; entry = entry->ownerNext) {
        owned.push_back(HandleOf(*entry));
    }
    for (RoutineHandle handle : owned) {
        Stop(handle);
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const { return SlotOf(handle) != kNoSlot; }

std::size_t RoutineScheduler::RunningCount() const { return running_; }

// Moves what is due in this frame phase from the queues into due_. A routine whose wait began in
// this very frame waits for a later frame; operation and routine waits need no later frame.
void RoutineScheduler::CollectDueFrameWaits() {
    TakeNextFrame();
    for (const Queued& queued : spare_) {
        if (!IsCurrent(queued)) {
            continue;
        }
        if (queued.entry->waitFrame < clock_.frameCount) {
            due_.push_back(queued);
        } else {
            PushNextFrame(queued);
        }
    }
    spare_.clear();
    CollectDueTimers(scaledTimers_, clock_.time);
    CollectDueTimers(unscaledTimers_, clock_.unscaledTime);
    std::size_t kept = 0;
    for (const Queued& queued : operationWaits_) {
        if (!IsCurrent(queued)) {
            continue;
        }
        const auto& operation = queued.entry->coroutine.promise().wait.operation;
        if (operation == nullptr || operation->isDone()) {
            due_.push_back(queued);
        } else {
            operationWaits_[kept++] = queued;
        }
    }
    operationWaits_.resize(kept);
    for (const Queued& queued : endedWaits_) {
        if (IsCurrent(queued)) {
            due_.push_back(queued);
        }
    }
    endedWaits_.clear();
}

void RoutineScheduler::CollectDueTimers(std::vector<Timer>& timers, double now) {
    while (!timers.empty() && now + kWaitTolerance >= timers.front().wakeTime) {
        std::pop_heap(timers.begin(), timers.end(), Later);
        const Timer timer = timers.back();
        timers.pop_back();
        if (!IsCurrent(timer.queued)) {
            continue;
        }
        if (timer.queued.entry->waitFrame < clock_.frameCount) {
            due_.push_back(timer.queued);
        } else {
            notYet_.push_back(timer);
        }
    }
    for (const Timer& timer : notYet_) {
        timers.push_back(timer);
        std::push_heap(timers.begin(), timers.end(), Later);
    }
    notYet_.clear();
}

// Resumes due_ in start order. Who is due was decided before anyone resumed, so a routine that
// waits again during this pass, or one started by it, is not resumed twice in one phase.
void RoutineScheduler::ResumeCollected() {
    // A place left behind may point at an entry reused since; it is skipped below whatever its rank.
    auto byOrder = [](const Queued& a, const Queued& b) { return a.entry->order < b.entry->order; };
    if (!std::is_sorted(due_.begin(), due_.end(), byOrder)) {
        std::sort(due_.begin(), due_.end(), byOrder);
    }
    for (const Queued& queued : due_) {
        // An earlier routine of this pass may have stopped this one.
        if (IsCurrent(queued) && !queued.entry->running) {
            Step(*queued.entry);
        }
    }
    due_.clear();
}

bool RoutineScheduler::OnlyNextFrameWaitsDue() const {
    auto nothingDue = [](const std::vector<Timer>& timers, double now) {
        return timers.empty() || now + kWaitTolerance < timers.front().wakeTime;
    };
    return nextFrameInOrder_ && operationWaits_.empty() && endedWaits_.empty() &&
           nothingDue(scaledTimers_, clock_.time) && nothingDue(unscaledTimers_, clock_.unscaledTime);
}

// The common frame: only next-frame waits are due and they are queued in start order, so they are
// resumed straight from their queue.
void RoutineScheduler::ResumeNextFrameInPlace() {
    TakeNextFrame();
    for (const Queued& queued : spare_) {
        if (!IsCurrent(queued)) {
            continue;
        }
        if (queued.entry->waitFrame >= clock_.frameCount) {
            PushNextFrame(queued); // began waiting in this very frame
        } else if (!queued.entry->running) {
            Step(*queued.entry);
        }
    }
    spare_.clear();
}

void RoutineScheduler::ResumeFramePhase() {
    inPass_ = true;
    if (OnlyNextFrameWaitsDue()) {
        ResumeNextFrameInPlace();
    } else {
        CollectDueFrameWaits();
        ResumeCollected();
    }
    inPass_ = false;
    RunDueRepeats();
    Compact();
}

void RoutineScheduler::RunDueRepeats() {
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
}

void RoutineScheduler::ResumeEndOfFrame() {
    inPass_ = true;
    spare_.swap(endOfFrame_);
    for (const Queued& queued : spare_) {
        if (IsCurrent(queued)) {
            due_.push_back(queued);
        }
    }
    spare_.clear();
    ResumeCollected();
    inPass_ = false;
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
        if (repeat.owner == &owner && !repeat.cancelled &&
            (operation.empty() || repeat.operation->name == operation)) {
            repeat.cancelled = true;
            needsCompaction_ = true;
        }
    }
}

void RoutineScheduler::Compact() {
    if (!needsCompaction_ || resumeDepth_ > 0) {
        return;
    }
    needsCompaction_ = false;
    std::erase_if(repeats_, [](const RepeatEntry& repeat) { return repeat.cancelled; });
}
