// The simulated ad network.
#include "platform/ads/network.h"

#include <algorithm>

#include "platform/core/main_thread.h"

namespace sky::ads {
namespace {

// The same tolerance as a real-time wait: a shortfall under a microsecond counts as passed.
constexpr double kDueTolerance = 1e-6;

}  // namespace

// Built on first use and shared by all ad objects; the language makes this initialisation
// thread-safe.
SimulatedNetwork& SimulatedNetwork::Get() {
    static SimulatedNetwork network;
    return network;
}

SimulatedNetwork::~SimulatedNetwork() {
    // Destroying a std::thread that is still joinable ends the program, so the worker is joined
    // first.
    StopWorker();
}

void SimulatedNetwork::Reset() {
    // Has to happen before mutex_ is taken: queued tasks lock mutex_ in PostToMain, so joining the
    // worker while holding it would deadlock.
    StopWorker();
    std::lock_guard lock(mutex_);
    settings_.fill(KindSettings{});
    throwing_.fill(false);
    loadsRequested_.fill(0);
    // Old ad objects keep their slots, but the network forgets them: their events drop.
    slots_.clear();
    pending_.clear();
    appOpenDue_.clear();
    subscribers_.clear();
    now_ = 0;
    // Tasks already posted to the main thread carry the old epoch and return without running. The
    // id and token counters are not restarted, so an ad object from before the reset cannot reach
    // a new slot by its old id.
    ++epoch_;
    initialized_ = false;
    interstitialsShown_ = rewardedShown_ = appOpenShown_ = 0;
    rewardedOnScreen_ = interstitialOnScreen_ = 0;
    threaded_ = false;
}

void SimulatedNetwork::SetFill(AdKind kind, bool fill) {
    std::lock_guard lock(mutex_);
    settings_[static_cast<int>(kind)].fill = fill;
}

void SimulatedNetwork::SetLatency(AdKind kind, double seconds) {
    std::lock_guard lock(mutex_);
    // A negative latency becomes 0, which makes the load due at the next Tick.
    settings_[static_cast<int>(kind)].latency = std::max(0.0, seconds);
}

void SimulatedNetwork::SetLatency(double seconds) {
    // Takes no lock here, because the overload it calls locks mutex_ for each kind.
    for (int i = 0; i < kAdKindCount; ++i) SetLatency(static_cast<AdKind>(i), seconds);
}

KindSettings SimulatedNetwork::Settings(AdKind kind) const {
    std::lock_guard lock(mutex_);
    return settings_[static_cast<int>(kind)];
}

void SimulatedNetwork::SetClock(std::function<double()> clock) {
    std::lock_guard lock(mutex_);
    clock_ = std::move(clock);
}

void SimulatedNetwork::SetThreadedEvents(bool on) {
    // The worker is joined before mutex_ is taken, as in Reset, and finishes its queued events
    // first.
    if (!on) StopWorker();
    std::lock_guard lock(mutex_);
    threaded_ = on;
}

void SimulatedNetwork::SetThrowing(NetworkCall call, bool on) {
    std::lock_guard lock(mutex_);
    throwing_[static_cast<int>(call)] = on;
}

void SimulatedNetwork::ThrowIfSet(NetworkCall call) const {
    std::lock_guard lock(mutex_);
    // The setting stays on after a throw, so each later call of this kind fails too until
    // SetThrowing turns it off.
    if (throwing_[static_cast<int>(call)]) {
        throw AdNetworkError("simulated network failure in " + std::string(CallName(call)));
    }
}

// Works in two steps: under the lock it collects the loads that have come due, then it sends their
// events with the lock released.
void SimulatedNetwork::Tick(double now) {
    std::vector<std::pair<PendingLoad, AdEvent>> due;
    {
        std::lock_guard lock(mutex_);
        now_ = now;
        // Loads still waiting move to the front and due ones to the back, both in their original
        // order, so results go out in the order requested. At now = 2.0 a load due at 2.0000005
        // completes, while one due at 2.1 waits.
        auto split = std::stable_partition(pending_.begin(), pending_.end(), [&](const auto& p) {
            return p.due > now + kDueTolerance;
        });
        for (auto it = split; it != pending_.end(); ++it) {
            // The ad may have been unregistered since it asked for the load; then there is nobody
            // to tell.
            auto slot = slots_.find(it->id);
            if (slot == slots_.end()) continue;
            AdEvent event;
            // Fill is read when the load completes, not when it was requested, so a change made in
            // between decides the outcome.
            if (settings_[static_cast<int>(slot->second->kind)].fill) {
                event.type = AdEventType::Loaded;
            } else {
                event.type = AdEventType::FailedToLoad;
                event.message = std::string(kNoFill);
            }
            due.emplace_back(*it, std::move(event));
        }
        pending_.erase(split, pending_.end());
        // App-open ads show themselves once loaded; a failed one is dropped without a word.
        const bool fill = settings_[static_cast<int>(AdKind::AppOpen)].fill;
        auto open = std::remove_if(appOpenDue_.begin(), appOpenDue_.end(),
                                   [&](double d) { return d <= now + kDueTolerance; });
        // The values past open are unspecified after remove_if, but their number equals the loads
        // that came due, and only the number is used.
        if (fill) appOpenShown_ += static_cast<int>(appOpenDue_.end() - open);
        appOpenDue_.erase(open, appOpenDue_.end());
    }
    // The lock must be free by now, since both RunOnNetworkThread and PostToMain take it. The
    // generation travels along so that Deliver can tell a stale result.
    for (auto& [load, event] : due) {
        RunOnNetworkThread([this, id = load.id, generation = load.generation, event = event] {
            PostToMain([this, id, generation, event] { Deliver(id, generation, event); });
        });
    }
}

double SimulatedNetwork::Now() const {
    std::lock_guard lock(mutex_);
    return now_;
}

void SimulatedNetwork::Raise(int adId, AdEvent event) {
    // Generation 0 turns off the stale-load test in Deliver, because these events do not complete
    // a load. The slot must still be registered when the event arrives.
    PostToMain([this, adId, event = std::move(event)] { Deliver(adId, 0, event); });
}

void SimulatedNetwork::Emit(int id, AdEvent event) {
    RunOnNetworkThread([this, id, event = std::move(event)]() mutable { Raise(id, event); });
}

void SimulatedNetwork::Deliver(int id, unsigned generation, const AdEvent& event) {
    std::shared_ptr<detail::AdSlot> slot;
    {
        std::lock_guard lock(mutex_);
        auto it = slots_.find(id);
        if (it == slots_.end()) return;
        // A newer load overtook the one this event completes.
        if (generation != 0 && it->second->generation != generation) return;
        slot = it->second;
        // The state changes with the event, so game code never sees one without the other.
        switch (event.type) {
            case AdEventType::Loaded:
                slot->loaded = true;
                break;
            case AdEventType::FailedToLoad:
                slot->loaded = false;
                break;
            case AdEventType::Closed:
                // The id is compared so that a late Closed from one ad does not clear another that
                // has since taken the screen. Reward and Close have usually zeroed the field
                // already.
                if (rewardedOnScreen_ == id) rewardedOnScreen_ = 0;
                if (interstitialOnScreen_ == id) interstitialOnScreen_ = 0;
                break;
            // A failed show leaves whatever is on screen: FailShow takes its own video off.
            case AdEventType::FailedToShow:
            case AdEventType::Opening:
            case AdEventType::EarnedReward:
                break;
        }
    }
    // A copy: the handler may destroy the ad that raised the event.
    auto deliver = slot->deliver;
    // Called with the lock released, so a handler can call back into the network, for instance to
    // load again. The shared pointer keeps the slot alive meanwhile.
    if (deliver) deliver(event);
}

void SimulatedNetwork::PostToMain(std::function<void()> task) {
    // The epoch is noted when the task is posted and compared when it runs, so a Reset in between
    // drops the task.
    unsigned epoch;
    {
        std::lock_guard lock(mutex_);
        epoch = epoch_;
    }
    // Game code sees network events between frames only, whichever thread raised them.
    MainThreadQueue::Post([this, epoch, task = std::move(task)] {
        {
            std::lock_guard lock(mutex_);
            if (epoch != epoch_) return;
        }
        // Runs outside the lock, because tasks such as Deliver take mutex_ themselves.
        task();
    });
}

std::shared_ptr<detail::AdSlot> SimulatedNetwork::Register(AdKind kind, std::string unitId,
                                                           AdSize size, AdPosition position) {
    auto slot = std::make_shared<detail::AdSlot>();
    slot->kind = kind;
    slot->unitId = std::move(unitId);
    slot->size = size;
    slot->position = position;
    std::lock_guard lock(mutex_);
    slot->id = nextId_++;
    // The map and the ad object share the slot. After Unregister or Reset the object can still
    // read its id, but the network no longer finds it.
    slots_[slot->id] = slot;
    return slot;
}

void SimulatedNetwork::Unregister(int id) {
    std::lock_guard lock(mutex_);
    auto it = slots_.find(id);
    if (it == slots_.end()) return;
    // Loads still in flight see the bumped generation and drop.
    ++it->second->generation;
    slots_.erase(it);
    // A full-screen ad on screen stays there until the player closes it, even once the game
    // has let go of it; its events then go nowhere.
}

void SimulatedNetwork::StartLoad(int id) {
    std::lock_guard lock(mutex_);
    auto it = slots_.find(id);
    if (it == slots_.end()) return;
    detail::AdSlot& slot = *it->second;
    const int kind = static_cast<int>(slot.kind);
    ++loadsRequested_[kind];
    // A new load withdraws the earlier result, so the ad is not ready again until this one
    // succeeds.
    slot.loaded = false;
    // now_ moves only in Tick, so the clock can be ahead of it. With now_ at 10.0, the clock at
    // 10.4 and a latency of 1, the load is due at 11.4 rather than 11.0.
    const double start = clock_ ? std::max(now_, clock_()) : now_;
    // Raising the generation makes an earlier pending load stale: after two quick calls only the
    // second result passes the test in Deliver.
    pending_.push_back({id, ++slot.generation, start + settings_[kind].latency});
}

bool SimulatedNetwork::IsLoaded(int id) const {
    std::lock_guard lock(mutex_);
    auto it = slots_.find(id);
    return it != slots_.end() && it->second->loaded;
}

void SimulatedNetwork::SetVisible(int id, bool visible) {
    std::lock_guard lock(mutex_);
    if (auto it = slots_.find(id); it != slots_.end()) it->second->visible = visible;
}

void SimulatedNetwork::SetPosition(int id, AdPosition position) {
    std::lock_guard lock(mutex_);
    if (auto it = slots_.find(id); it != slots_.end()) it->second->position = position;
}

void SimulatedNetwork::ShowFullScreen(int id, bool rewarded) {
    bool ready = false;
    {
        std::lock_guard lock(mutex_);
        auto it = slots_.find(id);
        // A rewarded video on screen turns down any further show; an interstitial on screen does
        // not.
        if (it != slots_.end() && it->second->loaded && rewardedOnScreen_ == 0) {
            ready = true;
            // A shown ad is used up; the next show needs a fresh load.
            it->second->loaded = false;
            if (rewarded) {
                ++rewardedShown_;
                rewardedOnScreen_ = id;
            } else {
                ++interstitialsShown_;
                interstitialOnScreen_ = id;
            }
        }
    }
    // The events wait until the lock is released, because Emit takes it again. For an unregistered
    // id the failure is raised too, but Deliver finds no slot and drops it.
    if (ready) {
        Emit(id, {AdEventType::Opening, {}, {}});
    } else {
        Emit(id, {AdEventType::FailedToShow, std::string(kNotReady), {}});
    }
}

bool SimulatedNetwork::Reward(double amount) {
    int id;
    {
        std::lock_guard lock(mutex_);
        id = rewardedOnScreen_;
        // Off the screen now, so a second tap cannot pay again before the events land.
        rewardedOnScreen_ = 0;
    }
    if (id == 0) return false;
    // The reward is raised before the close, so the game can pay out before it reacts to the video
    // closing.
    Emit(id, {AdEventType::EarnedReward, {}, {std::string(kRewardType), amount}});
    Emit(id, {AdEventType::Closed, {}, {}});
    return true;
}

bool SimulatedNetwork::Close() {
    int id;
    {
        std::lock_guard lock(mutex_);
        // A rewarded video is closed ahead of an interstitial, and the reference lets the lines
        // below read and clear whichever was chosen. With both up, it takes two calls to clear the
        // screen.
        int& onScreen = rewardedOnScreen_ != 0 ? rewardedOnScreen_ : interstitialOnScreen_;
        id = onScreen;
        onScreen = 0;
    }
    if (id == 0) return false;
    Emit(id, {AdEventType::Closed, {}, {}});
    return true;
}

// Applies to rewarded videos only: an interstitial stays up and the result is false. The count of
// shown videos is not taken back.
bool SimulatedNetwork::FailShow(std::string message) {
    int id;
    {
        std::lock_guard lock(mutex_);
        id = rewardedOnScreen_;
        rewardedOnScreen_ = 0;
    }
    if (id == 0) return false;
    Emit(id, {AdEventType::FailedToShow, std::move(message), {}});
    return true;
}

void SimulatedNetwork::MarkInitialized() {
    std::lock_guard lock(mutex_);
    initialized_ = true;
}

void SimulatedNetwork::LoadAppOpen() {
    std::lock_guard lock(mutex_);
    ++loadsRequested_[static_cast<int>(AdKind::AppOpen)];
    const double start = clock_ ? std::max(now_, clock_()) : now_;
    // App-open ads have no slot and raise no events; only the due time is kept, and Tick later
    // counts the ad as shown or drops it.
    appOpenDue_.push_back(start + settings_[static_cast<int>(AdKind::AppOpen)].latency);
}

int SimulatedNetwork::Subscribe(std::function<void(AppState)> handler) {
    std::lock_guard lock(mutex_);
    const int token = nextToken_++;
    subscribers_[token] = std::move(handler);
    return token;
}

void SimulatedNetwork::Unsubscribe(int token) {
    std::lock_guard lock(mutex_);
    subscribers_.erase(token);
}

void SimulatedNetwork::NotifyAppState(AppState state) {
    RunOnNetworkThread([this, state] {
        PostToMain([this, state] {
            // The list is read at delivery, so a handler added after the notice was raised still
            // hears it. Copying it lets handlers subscribe or unsubscribe while they run; one
            // removed during the round is still called in that round.
            std::vector<std::function<void(AppState)>> handlers;
            {
                std::lock_guard lock(mutex_);
                for (const auto& [token, handler] : subscribers_) handlers.push_back(handler);
            }
            for (const auto& handler : handlers) handler(state);
        });
    });
}

// Returns copies, so the caller can look through them without holding the lock and they do not
// follow later changes.
std::vector<BannerState> SimulatedNetwork::Banners() const {
    std::lock_guard lock(mutex_);
    std::vector<BannerState> banners;
    for (const auto& [id, slot] : slots_) {
        if (slot->kind != AdKind::Small && slot->kind != AdKind::Long &&
            slot->kind != AdKind::Large) {
            continue;
        }
        banners.push_back({id, slot->unitId, slot->kind, slot->size, slot->position, slot->loaded,
                           slot->visible});
    }
    return banners;
}

bool SimulatedNetwork::BannerShown(AdKind kind) const {
    // Takes no lock of its own, since Banners locks and hands back a copy.
    for (const auto& banner : Banners()) {
        if (banner.kind == kind && banner.shown()) return true;
    }
    return false;
}

bool SimulatedNetwork::Initialized() const {
    std::lock_guard lock(mutex_);
    return initialized_;
}

int SimulatedNetwork::InterstitialsShown() const {
    std::lock_guard lock(mutex_);
    return interstitialsShown_;
}

int SimulatedNetwork::RewardedShown() const {
    std::lock_guard lock(mutex_);
    return rewardedShown_;
}

int SimulatedNetwork::AppOpenShown() const {
    std::lock_guard lock(mutex_);
    return appOpenShown_;
}

bool SimulatedNetwork::RewardedOnScreen() const {
    std::lock_guard lock(mutex_);
    return rewardedOnScreen_ != 0;
}

bool SimulatedNetwork::InterstitialOnScreen() const {
    std::lock_guard lock(mutex_);
    return interstitialOnScreen_ != 0;
}

int SimulatedNetwork::LoadsRequested(AdKind kind) const {
    std::lock_guard lock(mutex_);
    return loadsRequested_[static_cast<int>(kind)];
}

void SimulatedNetwork::RunOnNetworkThread(std::function<void()> task) {
    bool threaded;
    {
        std::lock_guard lock(mutex_);
        threaded = threaded_;
    }
    // Without threading the task runs at once on the caller's thread, so callers must not hold
    // mutex_, which the task may need.
    if (!threaded) {
        task();
        return;
    }
    std::lock_guard lock(workerMutex_);
    if (!worker_.joinable()) {
        // The flag may still be set from an earlier StopWorker; left that way, the new worker
        // would quit as soon as its queue ran dry.
        workerStop_ = false;
        worker_ = std::thread([this] { WorkerLoop(); });
    }
    workerTasks_.push_back(std::move(task));
    workerWake_.notify_one();
}

void SimulatedNetwork::WorkerLoop() {
    std::unique_lock lock(workerMutex_);
    for (;;) {
        workerWake_.wait(lock, [&] { return workerStop_ || !workerTasks_.empty(); });
        // Woken with an empty queue means a stop was asked for, so the loop ends only after the
        // queued tasks have run.
        if (workerTasks_.empty()) return;
        auto task = std::move(workerTasks_.front());
        workerTasks_.pop_front();
        // Set before the lock is released, so that Flush does not take an empty queue for finished
        // while the last task is still running.
        workerBusy_ = true;
        // Tasks run unlocked, so other threads can queue more work in the meantime.
        lock.unlock();
        task();
        lock.lock();
        workerBusy_ = false;
        workerIdle_.notify_all();
    }
}

// Waits only until the worker has handed its events over; they still reach the game when the main
// thread's queue is drained. With no worker and nothing queued it returns at once.
void SimulatedNetwork::Flush() {
    std::unique_lock lock(workerMutex_);
    workerIdle_.wait(lock, [&] { return workerTasks_.empty() && !workerBusy_; });
}

void SimulatedNetwork::StopWorker() {
    std::thread worker;
    {
        std::lock_guard lock(workerMutex_);
        // Whatever is queued is still raised before the worker ends.
        workerStop_ = true;
        workerWake_.notify_all();
        // The thread is moved out under the lock but joined after it, because the worker needs
        // workerMutex_ to finish. It also leaves worker_ empty, so a second call does nothing and
        // a later task can start a new worker.
        worker = std::move(worker_);
    }
    if (worker.joinable()) worker.join();
}

}  // namespace sky::ads
