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
    for (std::size_t slot = 0; slot < slotCount_; ++slot) {
        Entry& entry = SlotAt(slot);
        if (entry.coroutine) {
            StopWaitingForOperation(entry); // the operation may outlive the scheduler
            std::exchange(entry.coroutine, {}).destroy();
        }
    }
}

RoutineHandle RoutineScheduler::HandleOf(const Entry& entry) {
    return {(static_cast<std::uint64_t>(entry.generation) << 32) | (static_cast<std::uint64_t>(entry.slot) + 1)};
}

std::size_t RoutineScheduler::SlotOf(RoutineHandle handle) const {
    const std::uint64_t slot = (handle.id & 0xffffffffu) - 1;
    if (handle.id == 0 || slot >= slotCount_) {
        return kNoSlot;
    }
    const Entry& entry = SlotAt(static_cast<std::size_t>(slot));
    const bool current = entry.generation == static_cast<std::uint32_t>(handle.id >> 32) && entry.coroutine;
    return current ? static_cast<std::size_t>(slot) : kNoSlot;
}

RoutineScheduler::Entry* RoutineScheduler::Find(RoutineHandle handle) {
    const std::size_t slot = SlotOf(handle);
    return slot == kNoSlot ? nullptr : &SlotAt(slot);
}

RoutineScheduler::Entry& RoutineScheduler::SlotAt(std::size_t slot) const {
    return entryBlocks_[slot / kEntriesPerBlock][slot % kEntriesPerBlock];
}

RoutineScheduler::Entry& RoutineScheduler::NewSlot() {
    if (slotCount_ == entryBlocks_.size() * kEntriesPerBlock) {
        entryBlocks_.push_back(std::make_unique<Entry[]>(kEntriesPerBlock));
    }
    Entry& entry = SlotAt(slotCount_);
    entry.slot = static_cast<std::uint32_t>(slotCount_);
    ++slotCount_;
    return entry;
}

bool RoutineScheduler::IsCurrent(Queued queued) { return queued.entry->ticket == queued.ticket; }

RoutineScheduler::Entry& RoutineScheduler::RecordOf(Routine::Handle coroutine) {
    return *static_cast<Entry*>(coroutine.promise().state.record);
}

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
        entry = &NewSlot();
    }
    entry->generation += 1;
    entry->order = nextOrder_++;
    entry->owner = &owner;
    entry->coroutine = coroutine;
    coroutine.promise().state.record = entry;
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

// Runs the routine's next step; false once it has ended or was stopped during the step.
bool RoutineScheduler::Resume(Routine::Handle coroutine) {
    Routine::promise_type& promise = coroutine.promise();
    promise.state.running = true;
    coroutine.resume();
    promise.state.running = false;
    return !promise.state.stopRequested && !coroutine.done();
}

void RoutineScheduler::Step(Entry& entry) {
    entry.ticket += 1; // whatever place the last wait held is spent
    entry.queued = false;
    ++resumeDepth_;
    const bool goesOn = Resume(entry.coroutine);
    --resumeDepth_;
    if (goesOn) {
        Enqueue(entry);
    } else {
        Finish(entry);
    }
}

void RoutineScheduler::Enqueue(Entry& entry) {
    if (entry.coroutine.promise().wait.kind == RoutineWait::Kind::NextFrame) {
        PushNextFrame({entry.coroutine}); // by far the most common wait
    } else {
        EnqueueTicketed(entry);
    }
}

void RoutineScheduler::EnqueueTicketed(Entry& entry) {
    const RoutineWait& wait = entry.coroutine.promise().wait;
    const Queued place = Place(entry);
    entry.queued = true;
    switch (wait.kind) {
    case RoutineWait::Kind::None:
    case RoutineWait::Kind::NextFrame:
        entry.queued = false;
        PushNextFrame({entry.coroutine});
        return;
    case RoutineWait::Kind::Seconds:
        entry.waitFrame = clock_.frameCount;
        scaledTimers_.push_back({clock_.time + static_cast<double>(wait.seconds), place});
        std::push_heap(scaledTimers_.begin(), scaledTimers_.end(), Later);
        return;
    case RoutineWait::Kind::UnscaledSeconds:
        entry.waitFrame = clock_.frameCount;
        unscaledTimers_.push_back({clock_.unscaledTime + static_cast<double>(wait.seconds), place});
        std::push_heap(unscaledTimers_.begin(), unscaledTimers_.end(), Later);
        return;
    case RoutineWait::Kind::EndOfFrame:
        endOfFrame_.push_back(place);
        return;
    case RoutineWait::Kind::Operation:
        if (wait.operation == nullptr || wait.operation->isDone()) {
            woken_.push_back(place);
        } else if (wait.operation->reportsCompletion_) {
            entry.queued = false; // the operation's list is left at once when the routine ends
            WaitForOperation(entry, *wait.operation);
        } else {
            polledOperations_.push_back(place);
        }
        return;
    case RoutineWait::Kind::Routine:
        if (Entry* awaited = Find(RoutineHandle{wait.routine})) {
            awaited->waiters.push_back(place);
        } else {
            woken_.push_back(place);
        }
        return;
    }
}

void RoutineScheduler::WaitForOperation(Entry& entry, const AsyncOperation& operation) {
    entry.operation = &operation;
    entry.scheduler = this;
    entry.previous = nullptr;
    entry.next = operation.firstWaiter_;
    if (entry.next != nullptr) {
        entry.next->previous = &entry;
    }
    operation.firstWaiter_ = &entry;
}

void RoutineScheduler::StopWaitingForOperation(Entry& entry) {
    if (entry.operation == nullptr) {
        return;
    }
    if (entry.previous != nullptr) {
        entry.previous->next = entry.next;
    } else {
        entry.operation->firstWaiter_ = entry.next;
    }
    if (entry.next != nullptr) {
        entry.next->previous = entry.previous;
    }
    entry.operation = nullptr;
    entry.previous = entry.next = nullptr;
}

// The waiter has left the operation's list already; its place is due in the next frame phase.
void RoutineScheduler::OperationDone(routine_detail::OperationWaiter& waiter) {
    woken_.push_back(Place(static_cast<Entry&>(waiter)));
}

void AsyncOperation::MarkDone() {
    while (routine_detail::OperationWaiter* waiter = firstWaiter_) {
        firstWaiter_ = waiter->next;
        if (firstWaiter_ != nullptr) {
            firstWaiter_->previous = nullptr;
        }
        waiter->operation = nullptr;
        waiter->next = nullptr;
        waiter->scheduler->OperationDone(*waiter);
    }
}

void RoutineScheduler::Finish(Entry& entry) {
    if (!entry.coroutine) {
        return;
    }
    Routine::Handle coroutine = std::exchange(entry.coroutine, {});
    entry.ticket += 1;
    ClearNextFramePlace(coroutine.promise().state);
    StopWaitingForOperation(entry);
    if (entry.queued) {
        ++stalePlaces_;
    }
    entry.queued = false;
    UnlinkFromOwner(entry);
    // Those waiting for this routine are due in the next frame phase.
    for (const Queued& waiter : entry.waiters) {
        if (IsCurrent(waiter)) {
            woken_.push_back(waiter);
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

void RoutineScheduler::PushNextFrame(NextFramePlace place) {
    routine_detail::RoutineState& state = place.coroutine.promise().state;
    const std::uint64_t order = RecordOf(place.coroutine).order;
    if (nextFrame_.empty()) {
        nextFrameInOrder_ = true;
        lastNextFrameOrder_ = order;
    } else if (order < lastNextFrameOrder_) {
        nextFrameInOrder_ = false;
    } else {
        lastNextFrameOrder_ = order;
    }
    if (clock_.frameCount != newestFrame_) {
        newestFrame_ = clock_.frameCount;
        firstOfNewestFrame_ = nextFrame_.size();
    }
    state.inNextFrame = true;
    state.nextFramePlace = static_cast<std::uint32_t>(nextFrame_.size());
    nextFrame_.push_back(place);
}

void RoutineScheduler::ClearNextFramePlace(routine_detail::RoutineState& state) {
    if (!state.inNextFrame) {
        return;
    }
    state.inNextFrame = false;
    nextFrame_[state.nextFramePlace].coroutine = {};
    ++nextFrameHoles_;
    if (inPass_) {
        return; // the pass walks the queue by place; it closes the holes itself
    }
    // A routine started and stopped between frames leaves nothing behind.
    while (!nextFrame_.empty() && !nextFrame_.back().coroutine) {
        nextFrame_.pop_back();
        --nextFrameHoles_; // counts every hole, so it is at least 1 here
    }
    firstOfNewestFrame_ = std::min(firstOfNewestFrame_, nextFrame_.size());
    if (nextFrameHoles_ > 256 && nextFrameHoles_ > nextFrame_.size() / 2) {
        CompactNextFrame();
    }
}

// Places are pushed in time order, so those that began waiting in this very frame (and wait for a
// later one) are the tail from firstOfNewestFrame_ on.
std::size_t RoutineScheduler::DueNextFrameCount() const {
    return newestFrame_ < clock_.frameCount ? nextFrame_.size() : firstOfNewestFrame_;
}

// After a pass that kept the first `kept` places: moves the places from `from` on (those not due,
// and those pushed during the pass) down behind them, closing their holes, and returns the number
// of places. Every place left began waiting in this frame.
std::size_t RoutineScheduler::CloseNextFrameQueue(std::size_t kept, std::size_t from) {
    for (std::size_t i = from; i < nextFrame_.size(); ++i) {
        const NextFramePlace place = nextFrame_[i];
        if (place.coroutine) {
            place.coroutine.promise().state.nextFramePlace = static_cast<std::uint32_t>(kept);
            nextFrame_[kept++] = place;
        }
    }
    nextFrame_.resize(kept);
    newestFrame_ = clock_.frameCount;
    firstOfNewestFrame_ = 0;
    return kept;
}

// Closes the holes between frames, keeping the order and where the newest frame's places begin.
void RoutineScheduler::CompactNextFrame() {
    std::size_t kept = 0;
    std::size_t keptBeforeNewest = 0;
    for (std::size_t i = 0; i < nextFrame_.size(); ++i) {
        const NextFramePlace place = nextFrame_[i];
        if (place.coroutine) {
            keptBeforeNewest += i < firstOfNewestFrame_ ? 1 : 0;
            place.coroutine.promise().state.nextFramePlace = static_cast<std::uint32_t>(kept);
            nextFrame_[kept++] = place;
        }
    }
    nextFrame_.resize(kept);
    nextFrameHoles_ = 0;
    firstOfNewestFrame_ = keptBeforeNewest;
}

void RoutineScheduler::DropStalePlaces() {
    if (resumeDepth_ > 0 || inPass_) {
        return; // a pass is walking the queues; the next end of a routine tries again
    }
    stalePlaces_ = 0;
    auto stale = [](Queued queued) { return !IsCurrent(queued); };
    auto staleTimer = [](const Timer& timer) { return !IsCurrent(timer.queued); };
    std::erase_if(polledOperations_, stale);
    std::erase_if(woken_, stale);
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
    if (entry->coroutine.promise().state.running) {
        // A routine cannot be destroyed while it runs; it ends when its current step returns.
        entry->coroutine.promise().state.stopRequested = true;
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
// Operations that report their completion have put their waiters in woken_ already.
void RoutineScheduler::CollectDueFrameWaits() {
    const std::size_t due = DueNextFrameCount();
    for (std::size_t i = 0; i < due; ++i) {
        const NextFramePlace place = nextFrame_[i];
        if (place.coroutine) {
            place.coroutine.promise().state.inNextFrame = false;
            due_.push_back(Place(RecordOf(place.coroutine)));
        }
    }
    // What stays is in start order only if it was, and it is rare: look.
    const std::size_t left = CloseNextFrameQueue(0, due);
    nextFrameHoles_ = 0;
    nextFrameInOrder_ = true;
    lastNextFrameOrder_ = 0;
    for (std::size_t i = 0; i < left; ++i) {
        const std::uint64_t order = RecordOf(nextFrame_[i].coroutine).order;
        nextFrameInOrder_ = nextFrameInOrder_ && order > lastNextFrameOrder_;
        lastNextFrameOrder_ = std::max(lastNextFrameOrder_, order);
    }
    CollectDueTimers(scaledTimers_, clock_.time);
    CollectDueTimers(unscaledTimers_, clock_.unscaledTime);
    std::size_t kept = 0;
    for (const Queued& queued : polledOperations_) {
        if (!IsCurrent(queued)) {
            continue;
        }
        if (queued.entry->coroutine.promise().wait.operation->isDone()) {
            due_.push_back(queued);
        } else {
            polledOperations_[kept++] = queued;
        }
    }
    polledOperations_.resize(kept);
    for (const Queued& queued : woken_) {
        if (IsCurrent(queued)) {
            due_.push_back(queued);
        }
    }
    woken_.clear();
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
        if (IsCurrent(queued) && !queued.entry->coroutine.promise().state.running) {
            Step(*queued.entry);
        }
    }
    due_.clear();
}

bool RoutineScheduler::OnlyNextFrameWaitsDue() const {
    auto nothingDue = [](const std::vector<Timer>& timers, double now) {
        return timers.empty() || now + kWaitTolerance < timers.front().wakeTime;
    };
    return nextFrameInOrder_ && polledOperations_.empty() && woken_.empty() &&
           nothingDue(scaledTimers_, clock_.time) && nothingDue(unscaledTimers_, clock_.unscaledTime);
}

// The common frame: only next-frame waits are due and they are queued in start order, so they are
// resumed straight from their queue, and a routine that waits a frame again keeps its place.
// Those that began waiting in this very frame keep waiting, behind the ones that wait again now.
void RoutineScheduler::ResumeNextFrameInPlace() {
    const std::size_t due = DueNextFrameCount();
    const std::size_t holesBefore = nextFrameHoles_;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < due; ++i) {
        // Read again at every place: a routine may start others, which moves the queue.
        const NextFramePlace place = nextFrame_[i];
        if (!place.coroutine) {
            continue; // ended, or waits for something else, since it was queued
        }
        // No pass depth is counted: inPass_ already holds back what must not run during a pass.
        Routine::promise_type& promise = place.coroutine.promise();
        promise.state.running = true;
        place.coroutine.resume();
        promise.state.running = false;
        // An ended routine waits for nothing (None), so this needs no look at whether it ended.
        if (promise.wait.kind == RoutineWait::Kind::NextFrame && !promise.state.stopRequested) {
            if (kept != i) {
                promise.state.nextFramePlace = static_cast<std::uint32_t>(kept);
                nextFrame_[kept] = place;
            }
            ++kept;
        } else if (promise.state.stopRequested || place.coroutine.done()) {
            Finish(RecordOf(place.coroutine));
        } else {
            promise.state.inNextFrame = false;
            EnqueueTicketed(RecordOf(place.coroutine));
        }
    }
    // The holes left are those of routines kept and then stopped during the pass.
    nextFrameHoles_ -= holesBefore;
    // The kept places are still in start order, and every place pushed during the pass came later.
    if (CloseNextFrameQueue(kept, due) == 0) {
        nextFrameInOrder_ = true;
    }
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
