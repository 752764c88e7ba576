// The simulated ad network: fill and latency per kind, loads ticked by real time, what is on
// screen, the player's controls for full-screen ads, and events handed to the main thread.
#pragma once

#include <array>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads/types.h"

namespace sky::ads {

namespace detail {

// One ad as the network sees it; shared by the ad object and the network's registry.
struct AdSlot {
    int id = 0;
    AdKind kind = AdKind::Small;
    std::string unitId;
    AdSize size;
    // Guarded by the network's mutex.
    AdPosition position = AdPosition::Top;
    bool loaded = false;
    bool visible = true;
    unsigned generation = 0;
    // Main thread only; empty once the ad object is gone.
    std::function<void(const AdEvent&)> deliver;
};

}  // namespace detail

struct BannerState {
    int id = 0;
    std::string unitId;
    AdKind kind = AdKind::Small;
    AdSize size;
    AdPosition position = AdPosition::Top;
    bool loaded = false;
    bool visible = false;
    // A banner is on screen once it has loaded and its view is visible.
    bool shown() const { return loaded && visible; }
};

struct KindSettings {
    bool fill = true;
    double latency = 0.5;  // real seconds from load to loaded or failed
};

class SimulatedNetwork {
  public:
    static SimulatedNetwork& Get();
    ~SimulatedNetwork();

    // Default settings, nothing loaded or shown, the event worker stopped. Ad objects that
    // outlive a reset stay inert. Main thread, between runs.
    void Reset();

    void SetFill(AdKind kind, bool fill);
    void SetLatency(AdKind kind, double seconds);
    void SetLatency(double seconds);
    KindSettings Settings(AdKind kind) const;
    // Raise events on the network's own worker thread instead of the caller's.
    void SetThreadedEvents(bool on);
    // While on, the call throws AdNetworkError.
    void SetThrowing(NetworkCall call, bool on);

    // Completes every load due by now, in real seconds: the frame loop ticks at each frame's
    // start, so a load lands at the first frame start at or after its latency. Main thread.
    void Tick(double now);
    // Where a load's latency starts counting: the engine's real-time clock when set, else the
    // last tick. Kept across resets.
    void SetClock(std::function<double()> clock);
    double Now() const;
    // Waits until the worker has raised everything handed to it so far.
    void Flush();

    // The player on the full-screen ad: a rewarded video pays, then closes. Each returns false
    // when there is nothing on screen to act on.
    bool Reward(double amount);
    bool Close();
    bool FailShow(std::string message);

    // One event on an ad, from any thread, as the network's own threads would raise it. The
    // ad's state changes with the delivery on the main thread; an unknown ad's event drops.
    void Raise(int adId, AdEvent event);

    std::vector<BannerState> Banners() const;
    bool BannerShown(AdKind kind) const;
    bool Initialized() const;
    int InterstitialsShown() const;
    int RewardedShown() const;
    int AppOpenShown() const;
    bool RewardedOnScreen() const;
    bool InterstitialOnScreen() const;
    int LoadsRequested(AdKind kind) const;

    static constexpr std::string_view kRewardType = "coins";
    static constexpr std::string_view kNotReady = "The ad is not ready to be shown.";
    static constexpr std::string_view kNoFill = "No fill.";

  private:
    friend class BannerView;
    friend class FullScreenAd;
    friend class AdNetwork;
    friend class AppStateNotifier;
    friend class AppOpenAdLoader;

    SimulatedNetwork() = default;

    void ThrowIfSet(NetworkCall call) const;
    std::shared_ptr<detail::AdSlot> Register(AdKind kind, std::string unitId, AdSize size,
                                             AdPosition position);
    void Unregister(int id);
    void StartLoad(int id);
    bool IsLoaded(int id) const;
    void SetVisible(int id, bool visible);
    void SetPosition(int id, AdPosition position);
    void ShowFullScreen(int id, bool rewarded);
    void MarkInitialized();
    void LoadAppOpen();
    int Subscribe(std::function<void(AppState)> handler);
    void Unsubscribe(int token);
    void NotifyAppState(AppState state);
    void PostToMain(std::function<void()> task);

    void Emit(int id, AdEvent event);
    void RunOnNetworkThread(std::function<void()> task);
    void Deliver(int id, unsigned generation, const AdEvent& event);
    void StopWorker();
    void WorkerLoop();

    struct PendingLoad {
        int id;
        unsigned generation;
        double due;
    };

    mutable std::mutex mutex_;
    std::array<KindSettings, kAdKindCount> settings_{};
    std::array<bool, kNetworkCallCount> throwing_{};
    std::array<int, kAdKindCount> loadsRequested_{};
    std::map<int, std::shared_ptr<detail::AdSlot>> slots_;
    std::vector<PendingLoad> pending_;
    std::vector<double> appOpenDue_;
    std::map<int, std::function<void(AppState)>> subscribers_;
    std::function<double()> clock_;
    double now_ = 0;
    int nextId_ = 1;
    int nextToken_ = 1;
    unsigned epoch_ = 0;
    bool initialized_ = false;
    int interstitialsShown_ = 0;
    int rewardedShown_ = 0;
    int appOpenShown_ = 0;
    int rewardedOnScreen_ = 0;
    int interstitialOnScreen_ = 0;

    bool threaded_ = false;
    std::mutex workerMutex_;
    std::condition_variable workerWake_;
    std::condition_variable workerIdle_;
    std::deque<std::function<void()>> workerTasks_;
    bool workerBusy_ = false;
    bool workerStop_ = false;
    std::thread worker_;
};

}  // namespace sky::ads
