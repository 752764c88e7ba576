// skyway-monkey: the seeded monkey, the bad stored values sweep and the soak, each over headless
// apps in child processes.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>
#include <vector>

#include "children.h"
#include "monkey.h"
#include "soak.h"
#include "sweep.h"

namespace {

using sky::monkey::ChildEnd;

constexpr int kFault = 3;

int Monkey(int firstSeed, int lastSeed, int steps, int jobs, bool trace) {
    const int count = lastSeed - firstSeed + 1;
    int failed = 0;
    long long total = 0;
    sky::monkey::RunInChildren(
        count, jobs,
        [&](int i) {
            const int seed = firstSeed + i;
            const sky::monkey::MonkeyResult r = sky::monkey::RunMonkey(
                static_cast<std::uint64_t>(seed), steps, [&](int step, const std::string& what) {
                    sky::monkey::NoteStep(step, what);
                    if (trace) std::printf("seed %d step %d: %s\n", seed, step, what.c_str());
                });
            if (r.ok) return 0;
            std::printf("FAIL seed %d step %d: %s\n  after: %s\n", seed, r.steps, r.fault.c_str(),
                        r.action.c_str());
            return kFault;
        },
        [&](int i, const ChildEnd& end) {
            const int seed = firstSeed + i;
            if (end.clean()) {
                total += steps;
                std::printf("PASS seed %d: %d steps\n", seed, steps);
                return;
            }
            ++failed;
            total += end.step;
            if (!(end.exited && end.code == kFault))
                std::printf("FAIL seed %d step %d: crashed (%s)\n  after: %s\n", seed, end.step,
                            end.How().c_str(), end.note.c_str());
            std::printf("  replay: skyway-monkey monkey --seeds %d --steps %d --trace\n", seed,
                        end.step);
        });
    std::printf("%lld steps over seeds %d to %d, %d failed\n", total, firstSeed, lastSeed, failed);
    return failed ? 1 : 0;
}

int Sweep(double seconds, int jobs, bool allKeysOnly) {
    std::vector<sky::monkey::SweepCase> cases;
    for (const sky::monkey::SweepCase& c : sky::monkey::SweepCases())
        if (!allKeysOnly || c.keys.size() > 1) cases.push_back(c);
    int ran = 0, skipped = 0, failed = 0;
    sky::monkey::RunInChildren(
        static_cast<int>(cases.size()), jobs,
        [&](int i) {
            return sky::monkey::RunSweepCase(cases[static_cast<std::size_t>(i)], seconds);
        },
        [&](int i, const ChildEnd& end) {
            const std::string name = cases[static_cast<std::size_t>(i)].Name();
            if (end.exited && end.code == sky::monkey::kSceneNotBuilt) {
                ++skipped;
            } else if (end.clean()) {
                ++ran;
            } else {
                ++failed;
                std::printf("FAIL %s: %s\n", name.c_str(), end.How().c_str());
            }
        });
    std::printf("%d cases ran %.0f s each, %d failed, %d skipped (scene not built)\n", ran + failed,
                seconds, failed, skipped);
    return failed ? 1 : 0;
}

int Soak(int attempts) {
    const sky::monkey::SoakResult r = sky::monkey::RunSoak(attempts, [](int i, const std::string&) {
        if (i % 100 == 0)
            std::printf("attempt %d: resident %zu KiB\n", i, sky::monkey::ResidentBytes() / 1024);
        std::fflush(stdout);
    });
    if (!r.ok) {
        std::printf("FAIL %s\n", r.fault.c_str());
        return 1;
    }
    std::printf("%d attempts; resident %zu KiB after %d, %zu KiB at the end (%+lld KiB)\n",
                r.attempts, r.baselineBytes / 1024, sky::monkey::kSoakWarmUp, r.finalBytes / 1024,
                r.growth() / 1024);
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer's quarantine holds freed memory back, so resident size says nothing here;
    // the leak check at exit does.
    std::printf("address-sanitizer build: memory growth not judged, leaks are\n");
    return 0;
#else
    if (r.growth() >= static_cast<long long>(sky::monkey::kSoakGrowthLimit)) {
        std::printf("FAIL resident memory grew by 1 MiB or more after the first %d attempts\n",
                    sky::monkey::kSoakWarmUp);
        return 1;
    }
    return 0;
#endif
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Skyway Stunts hardening runs over the headless game"};
    app.require_subcommand(1);

    std::string seeds = "1-100";
    int steps = 1000, jobs = 1;
    bool trace = false;
    CLI::App* monkey =
        app.add_subcommand("monkey", "random play, seeded; a failure replays by seed");
    monkey->add_option("--seeds", seeds, "one seed or a range FIRST-LAST")->capture_default_str();
    monkey->add_option("--steps", steps, "steps per seed")
        ->capture_default_str()
        ->check(CLI::PositiveNumber);
    monkey->add_option("--jobs", jobs, "seeds run at once")->capture_default_str();
    monkey->add_flag("--trace", trace, "print every step");

    double seconds = sky::monkey::kSweepSeconds;
    bool allKeysOnly = false;
    CLI::App* sweep = app.add_subcommand("sweep", "every progress key at bad values, every scene");
    sweep->add_option("--seconds", seconds, "run time of each case")->capture_default_str();
    sweep->add_option("--jobs", jobs, "cases run at once")->capture_default_str();
    sweep->add_flag("--all-keys-only", allKeysOnly, "only the cases with every key set at once");

    int attempts = 1000;
    CLI::App* soak = app.add_subcommand("soak", "level attempts in one app, memory watched");
    soak->add_option("--attempts", attempts, "level attempts")->capture_default_str();

    CLI11_PARSE(app, argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);

    if (*monkey) {
        int first = 0, last = 0;
        const std::size_t dash = seeds.find('-');
        try {
            first = std::stoi(seeds.substr(0, dash));
            last = dash == std::string::npos ? first : std::stoi(seeds.substr(dash + 1));
        } catch (const std::exception&) {
            std::fprintf(stderr, "--seeds: expected N or FIRST-LAST, got %s\n", seeds.c_str());
            return 2;
        }
        if (last < first) {
            std::fprintf(stderr, "--seeds: the range is empty\n");
            return 2;
        }
        return Monkey(first, last, steps, jobs, trace);
    }
    if (*sweep) return Sweep(seconds, jobs, allKeysOnly);
    return Soak(attempts);
}
