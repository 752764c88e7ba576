// The simulated ad network: loads, banner state, full-screen ads, failures and delivery.
#include "platform/ads/ads.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/core/main_thread.h"

namespace sky::ads {
namespace {

// Drives the simulated ad network with a hand-kept clock and checks the callbacks and on-screen
// state that result. Tick carries loads forward to the given time, events wait in MainThreadQueue,
// and Drain runs the callbacks. Frame joins these steps, while some tests call them singly to look
// at the state in between. The network is one shared instance, so the fixture resets it and
// empties the queue before and after each test.
class NetworkTest : public ::testing::Test {
  protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    void Reset() {
        net.Reset();
        MainThreadQueue::Drain();
    }
    // One frame of the engine: the network ticks, then the queue drains between frames.
    void Frame(double dt = 1.0 / 60) {
        now += dt;
        net.Tick(now);
        // Flush has to come before Drain, which can run only what has already reached the queue.
        // This matters once events are raised from another thread.
        net.Flush();
        MainThreadQueue::Drain();
    }
    void RunFor(double seconds) {
        // The small slack keeps rounding in the summed 1/60 steps from adding a frame, so 0.5
        // seconds comes to 30 frames.
        const double end = now + seconds;
        while (now < end - 1e-9) Frame();
    }

    SimulatedNetwork& net = SimulatedNetwork::Get();
    double now = 0;
};

struct KindCase {
    AdKind kind;
    bool fill;
};

class LoadTest : public NetworkTest, public ::testing::WithParamInterface<KindCase> {};

// With a latency of 0.25, nothing may have happened after 0.2 seconds, and exactly one event must
// have arrived after 0.3. A fill gives "loaded", and no fill gives a failure carrying kNoFill.
TEST_P(LoadTest, CompletesAfterItsLatencyAsFilled) {
    const auto [kind, fill] = GetParam();
    net.SetFill(kind, fill);
    net.SetLatency(kind, 0.25);
    std::vector<std::string> events;
    auto onLoaded = [&] { events.push_back("loaded"); };
    auto onFailed = [&](const std::string& m) { events.push_back("failed:" + m); };

    // One of the three is created per case. They are declared out here because an ad must outlive
    // its load, as events for a destroyed ad are dropped.
    std::unique_ptr<BannerView> banner;
    std::unique_ptr<InterstitialAd> interstitial;
    std::unique_ptr<RewardedAd> rewarded;
    std::function<bool()> isLoaded;
    if (kind == AdKind::Interstitial) {
        interstitial = std::make_unique<InterstitialAd>("inter");
        interstitial->OnLoaded = onLoaded;
        interstitial->OnLoadFailed = onFailed;
        interstitial->Load({});
        isLoaded = [&] { return interstitial->IsLoaded(); };
    } else if (kind == AdKind::Rewarded) {
        rewarded = std::make_unique<RewardedAd>("video");
        rewarded->OnLoaded = onLoaded;
        rewarded->OnLoadFailed = onFailed;
        rewarded->Load({});
        isLoaded = [&] { return rewarded->IsLoaded(); };
    } else {
        // A banner is not told its kind. The size decides which kind the network counts it under,
        // so each banner kind needs its matching size here.
        const AdSize size = kind == AdKind::Small   ? AdSize::Banner
                            : kind == AdKind::Large ? AdSize::MediumRectangle
                                                    : AdSize{728, 50};
        banner = std::make_unique<BannerView>("strip", size, AdPosition::TopRight);
        banner->OnLoaded = onLoaded;
        banner->OnLoadFailed = onFailed;
        banner->Load({});
        // The view is asked about through the network, where a loaded banner shows by itself. kind
        // is copied by name because C++17 lambdas cannot capture a structured binding directly.
        isLoaded = [&, kind = kind] { return net.BannerShown(kind); };
    }

    RunFor(0.2);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(isLoaded());
    RunFor(0.1);
    const std::vector<std::string> expected{fill ? "loaded" : "failed:" + std::string(net.kNoFill)};
    EXPECT_EQ(events, expected);
    EXPECT_EQ(isLoaded(), fill);
    // One request must stay one request, also after a failure, so there is no automatic retry.
    EXPECT_EQ(net.LoadsRequested(kind), 1);
}

// App-open loads are left to their own test below, since that loader gives back no object to
// question.
INSTANTIATE_TEST_SUITE_P(
    Kinds, LoadTest,
    ::testing::Values(KindCase{AdKind::Small, true}, KindCase{AdKind::Small, false},
                      KindCase{AdKind::Long, true}, KindCase{AdKind::Large, false},
                      KindCase{AdKind::Large, true}, KindCase{AdKind::Interstitial, true},
                      KindCase{AdKind::Interstitial, false}, KindCase{AdKind::Rewarded, true},
                      KindCase{AdKind::Rewarded, false}));

TEST_F(NetworkTest, EventsWaitForTheQueueBetweenFrames) {
    net.SetLatency(0);
    RewardedAd video("video");
    int loaded = 0;
    video.OnLoaded = [&] { ++loaded; };
    video.Load({});
    // Ticks without Frame, which would also drain the queue and hide the moment between the two.
    net.Tick(now += 0.016);
    EXPECT_EQ(loaded, 0);
    EXPECT_FALSE(video.IsLoaded()) << "the state changes with the event";
    MainThreadQueue::Drain();
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(video.IsLoaded());
}

// With the default latency of 0.5, the first load would be due at 0.5 and the second at 0.8.
// Nothing at 0.6 shows that the first was replaced, and a single event at 0.9 shows that the
// second arrived.
TEST_F(NetworkTest, ANewerLoadOvertakesTheOlderOne) {
    InterstitialAd ad("inter");
    int loaded = 0;
    ad.OnLoaded = [&] { ++loaded; };
    ad.Load({});
    RunFor(0.3);
    ad.Load({});
    RunFor(0.3);
    EXPECT_EQ(loaded, 0);
    RunFor(0.3);
    EXPECT_EQ(loaded, 1);
}

TEST_F(NetworkTest, BannerStateFollowsShowHideMoveAndDestroy) {
    auto banner = std::make_unique<BannerView>("strip", AdSize::Banner, AdPosition::TopRight);
    banner->Load({});
    EXPECT_FALSE(net.BannerShown(AdKind::Small)) << "not loaded yet";
    RunFor(0.5);
    ASSERT_EQ(net.Banners().size(), 1u);
    EXPECT_TRUE(net.BannerShown(AdKind::Small)) << "a loaded banner shows by itself";
    banner->Hide();
    EXPECT_FALSE(net.BannerShown(AdKind::Small));
    // Moved while hidden, so the new position has to be kept and be in force once the banner shows
    // again.
    banner->SetPosition(AdPosition::BottomLeft);
    banner->Show();
    const BannerState state = net.Banners().front();
    EXPECT_TRUE(state.shown());
    EXPECT_EQ(state.position, AdPosition::BottomLeft);
    EXPECT_EQ(state.size, AdSize::Banner);
    EXPECT_EQ(state.unitId, "strip");

    banner->Destroy();
    EXPECT_TRUE(net.Banners().empty());
    banner->Show();  // a destroyed view ignores calls
    EXPECT_TRUE(net.Banners().empty());
}

TEST_F(NetworkTest, AnEventForADestroyedAdIsDropped) {
    auto banner = std::make_unique<BannerView>("strip", AdSize::Banner, AdPosition::Top);
    int loaded = 0;
    banner->OnLoaded = [&] { ++loaded; };
    banner->Load({});
    net.SetLatency(0);
    net.Tick(now += 1);
    // The loaded event is already queued when the view goes away, so it has to be dropped on
    // delivery and not at the tick.
    banner.reset();
    MainThreadQueue::Drain();
    EXPECT_EQ(loaded, 0);
}

TEST_F(NetworkTest, RewardedVideoStaysUntilFinishedOrClosed) {
    RewardedAd video("video");
    std::vector<std::string> events;
    video.OnOpened = [&] { events.push_back("opening"); };
    video.OnShowFailed = [&](const std::string& m) { events.push_back("failed:" + m); };
    video.OnRewardEarned = [&](const Reward& r) {
        // The amount is a double, and the cast makes it read "7" in the event text instead of
        // "7.000000".
        events.push_back("reward:" + r.type + ":" + std::to_string(static_cast<int>(r.amount)));
    };
    video.OnClosed = [&] { events.push_back("closed"); };

    // Nothing is loaded yet, so this show must fail with kNotReady and not be counted as shown.
    video.Show();
    Frame();
    EXPECT_EQ(events, std::vector<std::string>{"failed:" + std::string(net.kNotReady)});
    EXPECT_EQ(net.RewardedShown(), 0);

    events.clear();
    video.Load({});
    RunFor(0.5);
    video.Show();
    Frame();
    EXPECT_FALSE(video.IsLoaded()) << "a shown video is used up";
    // Five seconds pass without input to show that the video does not end by itself.
    RunFor(5);
    EXPECT_TRUE(net.RewardedOnScreen());
    EXPECT_EQ(net.RewardedShown(), 1);
    // Paying the reward also ends the video. The screen state changes at once, which is why a
    // second call fails before any frame has run, while the callbacks wait for the next frame.
    EXPECT_TRUE(net.Reward(7));
    EXPECT_FALSE(net.Reward(7)) << "the video has left the screen";
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"opening", "reward:coins:7", "closed"}));
    EXPECT_FALSE(net.RewardedOnScreen());

    events.clear();
    video.Load({});
    RunFor(0.5);
    video.Show();
    // Closing early must give "closed" with no reward before it.
    EXPECT_TRUE(net.Close());
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"opening", "closed"}));

    events.clear();
    video.Load({});
    RunFor(0.5);
    video.Show();
    // A failure after opening replaces the closed event, so the game hears of the end through
    // OnShowFailed alone.
    EXPECT_TRUE(net.FailShow("decoder lost"));
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"opening", "failed:decoder lost"}));
    EXPECT_FALSE(net.Close());
    EXPECT_FALSE(net.FailShow("nothing"));
}

TEST_F(NetworkTest, InterstitialsCountAndCloseAfterTheVideo) {
    InterstitialAd ad("inter");
    ad.Load({});
    RunFor(0.5);
    ASSERT_TRUE(ad.IsLoaded());
    ad.Show();
    ad.Show();  // used up: the second show fails
    Frame();
    EXPECT_EQ(net.InterstitialsShown(), 1);
    EXPECT_TRUE(net.InterstitialOnScreen());
    EXPECT_TRUE(net.Close());
    // No frame runs after Close, so the on-screen flag must change immediately.
    EXPECT_FALSE(net.InterstitialOnScreen());
}

// Once shown, the ad's place on screen belongs to the network and not to the game's object. Close
// still succeeds after the object is gone, but its callback is no longer run.
TEST_F(NetworkTest, AFullScreenAdStaysOnScreenAfterTheGameLetsGoOfIt) {
    auto ad = std::make_unique<InterstitialAd>("inter");
    int closed = 0;
    ad->OnClosed = [&] { ++closed; };
    ad->Load({});
    RunFor(0.5);
    ad->Show();
    ad.reset();  // the game asks for the next one at once
    EXPECT_TRUE(net.InterstitialOnScreen());
    EXPECT_TRUE(net.Close());
    Frame();
    EXPECT_EQ(closed, 0) << "nobody is left to tell";
    EXPECT_FALSE(net.InterstitialOnScreen());
}

TEST_F(NetworkTest, EveryCallCanBeMadeToThrow) {
    BannerView banner("strip", AdSize::Banner, AdPosition::Top);
    InterstitialAd inter("inter");
    RewardedAd video("video");
    // Create rows build a temporary because the constructor is the call under test. Destroy must
    // stay behind the other rows that use banner, since a destroyed view ignores calls.
    const std::vector<std::pair<NetworkCall, std::function<void()>>> calls{
        {NetworkCall::Initialize, [] { AdNetwork::Initialize({}); }},
        {NetworkCall::CreateBanner, [] { BannerView b("x", AdSize::Banner, AdPosition::Top); }},
        {NetworkCall::LoadBanner, [&] { banner.Load({}); }},
        {NetworkCall::ShowBanner, [&] { banner.Show(); }},
        {NetworkCall::HideBanner, [&] { banner.Hide(); }},
        {NetworkCall::MoveBanner, [&] { banner.SetPosition(AdPosition::Bottom); }},
        {NetworkCall::DestroyBanner, [&] { banner.Destroy(); }},
        {NetworkCall::CreateInterstitial, [] { InterstitialAd a("x"); }},
        {NetworkCall::LoadInterstitial, [&] { inter.Load({}); }},
        {NetworkCall::ShowInterstitial, [&] { inter.Show(); }},
        {NetworkCall::CreateRewarded, [] { RewardedAd a("x"); }},
        {NetworkCall::LoadRewarded, [&] { video.Load({}); }},
        {NetworkCall::ShowRewarded, [&] { video.Show(); }},
        {NetworkCall::LoadAppOpen, [] { AppOpenAdLoader::LoadAndShow(Orientation::Landscape); }},
    };
    // A new NetworkCall without a row here makes the test fail.
    ASSERT_EQ(calls.size(), static_cast<size_t>(kNetworkCallCount));
    for (const auto& [call, run] : calls) {
        SCOPED_TRACE(std::string(CallName(call)));
        net.SetThrowing(call, true);
        EXPECT_THROW(run(), AdNetworkError);
        net.SetThrowing(call, false);
        // The same call must work once throwing is off, so the exception may not leave the ad
        // unusable.
        EXPECT_NO_THROW(run());
    }
}

// The network counts as initialized at once, but the completion callback waits for the queue like
// other events.
TEST_F(NetworkTest, InitializeCompletesOnTheMainThread) {
    int completed = 0;
    AdNetwork::Initialize([&] { ++completed; });
    EXPECT_TRUE(net.Initialized());
    EXPECT_EQ(completed, 0);
    Frame();
    EXPECT_EQ(completed, 1);
}

TEST_F(NetworkTest, AppStateFollowsFocusUntilUnsubscribed) {
    std::vector<AppState> states;
    const int token = AppStateNotifier::Subscribe([&](AppState s) { states.push_back(s); });
    AppStateNotifier::FocusChanged(false);
    AppStateNotifier::FocusChanged(true);
    // Both focus changes are still queued here. One frame then delivers them together, in the
    // order they were made.
    EXPECT_TRUE(states.empty());
    Frame();
    EXPECT_EQ(states, (std::vector<AppState>{AppState::Background, AppState::Foreground}));
    AppStateNotifier::Unsubscribe(token);
    AppStateNotifier::FocusChanged(false);
    Frame();
    EXPECT_EQ(states.size(), 2u);
}

// The ad shows itself when its load completes. The second load gets no fill, so the count has to
// stay at 1.
TEST_F(NetworkTest, AppOpenAdShowsOnceLoadedAndDropsAFailure) {
    AppOpenAdLoader::LoadAndShow(Orientation::Landscape);
    RunFor(0.5);
    EXPECT_EQ(net.AppOpenShown(), 1);
    net.SetFill(AdKind::AppOpen, false);
    AppOpenAdLoader::LoadAndShow(Orientation::Landscape);
    RunFor(0.5);
    EXPECT_EQ(net.AppOpenShown(), 1);
}

TEST_F(NetworkTest, ThreadedEventsStillArriveOnTheMainThread) {
    net.SetThreadedEvents(true);
    RewardedAd video("video");
    const auto mainThread = std::this_thread::get_id();
    std::vector<std::thread::id> seen;
    // The vector has no lock, which is sound only while callbacks run on the main thread, the very
    // thing checked below.
    video.OnLoaded = [&] { seen.push_back(std::this_thread::get_id()); };
    video.OnOpened = [&] { seen.push_back(std::this_thread::get_id()); };
    video.OnRewardEarned = [&](const Reward&) { seen.push_back(std::this_thread::get_id()); };
    video.OnClosed = [&] { seen.push_back(std::this_thread::get_id()); };
    video.Load({});
    RunFor(0.5);
    video.Show();
    Frame();
    net.Reward(1);
    Frame();
    // Four events are due: loaded, opened, then reward and closed, both from the single Reward
    // call.
    ASSERT_EQ(seen.size(), 4u);
    for (auto id : seen) EXPECT_EQ(id, mainThread);
}

TEST_F(NetworkTest, AResetDropsTheEventsOfTheLastRun) {
    RewardedAd video("video");
    int loaded = 0;
    video.OnLoaded = [&] { ++loaded; };
    net.SetLatency(0);
    video.Load({});
    net.Tick(now += 0.1);
    // The event has already left the tick for the queue, so Reset must also make queued events
    // harmless. It restores the default latency of 0.5 as well, which is checked at the end.
    net.Reset();
    MainThreadQueue::Drain();
    EXPECT_EQ(loaded, 0);
    EXPECT_EQ(net.Settings(AdKind::Rewarded).latency, 0.5);
}

}  // namespace
}  // namespace sky::ads
