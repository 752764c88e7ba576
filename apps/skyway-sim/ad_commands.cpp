// The runner's ad commands: fill and latency of the simulated network, the player on a shown
// video, and what banners and full-screen ads are on screen.
#include "platform/ads/ads.h"
#include "runner.h"
#include "values.h"

namespace sky::sim {
namespace {

// Turns script words into calls on the simulated ad network and reads the share sheet's record,
// then reports each command as an outcome. A handler first checks word count and spelling and
// returns a usage Error before it changes anything, while a well-formed command that does not hold
// returns Failed with what was seen instead. The expect handlers run through Shifted, so they see
// their own word at index 0 and count one word fewer than the script line has. Share checks look
// at the latest request or text, never at earlier ones.
std::string Word(const Command& c, std::size_t i) {
    return i < c.words.size() ? c.words[i].text : "";
}

Outcome Usage(const Command& c, const std::string& form) {
    return Outcome::Error("bad arguments to " + c.Rest(0) + " (expected " + form + ")");
}

// App-open ads are refused although KindFromName knows them. Read kind only after a true result.
bool DisplayKind(const std::string& name, ads::AdKind& kind) {
    return ads::KindFromName(name, kind) && kind != ads::AdKind::AppOpen;
}

Outcome Ads(Context&, const Command& c) {
    ads::SimulatedNetwork& network = ads::SimulatedNetwork::Get();
    if (Word(c, 1) == "fill") {
        ads::AdKind kind;
        // Word gives an empty text for a missing word, so this can run before the count is
        // checked.
        const std::string on = Word(c, 3);
        if (c.words.size() != 4 || !DisplayKind(Word(c, 2), kind) ||
            (on != "true" && on != "false"))
            return Usage(c, "ads fill small|long|large|interstitial|rewarded true|false");
        network.SetFill(kind, on == "true");
        return Outcome::Ok();
    }
    if (Word(c, 1) == "latency") {
        auto seconds = ParseNumber(Word(c, 2));
        // Zero is accepted; a negative or unreadable number is a usage error and leaves the
        // latency as it was.
        if (c.words.size() != 3 || !seconds || *seconds < 0) return Usage(c, "ads latency SECONDS");
        network.SetLatency(*seconds);
        return Outcome::Ok();
    }
    return Usage(c, "ads fill ... or ads latency SECONDS");
}

Outcome Ad(Context& ctx, const Command& c) {
    ads::SimulatedNetwork& network = ads::SimulatedNetwork::Get();
    const std::string what = Word(c, 1);
    bool acted = false;
    if (what == "reward") {
        // A bare `ad reward` pays 1, and `ad reward 5` pays 5.
        double amount = 1;
        if (c.words.size() == 3) {
            auto a = ParseNumber(Word(c, 2));
            if (!a) return Usage(c, "ad reward [AMOUNT]");
            amount = *a;
        } else if (c.words.size() != 2) {
            return Usage(c, "ad reward [AMOUNT]");
        }
        acted = network.Reward(amount);
    } else if (what == "close" && c.words.size() == 2) {
        acted = network.Close();
    } else if (what == "fail-show" && c.words.size() == 3) {
        acted = network.FailShow(Word(c, 2));
    } else {
        return Usage(c, "ad reward [AMOUNT] | ad close | ad fail-show TEXT");
    }
    // The network answers false when it had no ad to act on, which fails the script rather than
    // counting as a bad command.
    if (!acted) return Outcome::Failed("a full-screen ad on screen for " + c.Rest(0), "none shown");
    // The game gets a frame to react before the next script command looks at it.
    ctx.RunFrame();
    return Outcome::Ok();
}

Outcome ExpectBanner(Context&, const Command& c) {
    ads::AdKind kind;
    const std::string state = Word(c, 2);
    // Interstitial and rewarded pass DisplayKind, so they are ruled out here by hand. The order
    // matters: kind has no value until DisplayKind has accepted the name.
    if (c.words.size() != 3 || !DisplayKind(Word(c, 1), kind) ||
        kind == ads::AdKind::Interstitial || kind == ads::AdKind::Rewarded ||
        (state != "shown" && state != "hidden"))
        return Usage(c, "expect banner small|long|large shown|hidden");
    const bool shown = ads::SimulatedNetwork::Get().BannerShown(kind);
    // For `expect banner small shown` with the banner hidden, false differs from true and the
    // failure reports "hidden".
    if (shown != (state == "shown")) return Outcome::Failed(c.Rest(0), shown ? "shown" : "hidden");
    return Outcome::Ok();
}

Outcome ExpectAds(Context&, const Command& c) {
    auto want = ParseInt(Word(c, 2));
    const std::string what = Word(c, 1);
    if (c.words.size() != 3 || !want || (what != "interstitials" && what != "rewarded"))
        return Usage(c, "expect ads interstitials|rewarded N");
    const ads::SimulatedNetwork& network = ads::SimulatedNetwork::Get();
    const int got =
        what == "interstitials" ? network.InterstitialsShown() : network.RewardedShown();
    // The count must match exactly; more ads than N fail as well.
    if (got != *want) return Outcome::Failed(c.Rest(0), std::to_string(got));
    return Outcome::Ok();
}

// The quotes keep an absent text, none, apart from a text that reads "none".
std::string Shown(const std::optional<std::string>& text) {
    return text ? "\"" + *text + "\"" : "none";
}

// `expect share type|title|subject ...`: a detail of the last share request.
Outcome ExpectShareDetail(const Command& c) {
    const std::string form = "expect share type TEXT | title none|TEXT | subject none|TEXT";
    const std::string what = Word(c, 1);
    if (c.words.size() != 3 || (what != "type" && what != "title" && what != "subject"))
        return Usage(c, form);
    const auto& requests = ShareSheet::requests();
    if (requests.empty()) return Outcome::Failed("a share request", "nothing shared");
    const ShareRequest& last = requests.back();
    const Token& want = c.words[2];
    std::optional<std::string> wanted;
    // An unquoted none asks for an absent text; a quoted "none" is compared as ordinary text.
    if (want.quoted || want.text != "none") wanted = want.text;
    if (what == "type") {
        // The type is not optional, so an unquoted none makes no sense for it.
        if (!wanted) return Usage(c, form);
        if (last.type != *wanted)
            return Outcome::Failed("share type \"" + *wanted + "\"", "\"" + last.type + "\"");
        return Outcome::Ok();
    }
    const std::optional<std::string>& got = what == "title" ? last.title : last.subject;
    // Two absent texts are equal, while an absent one differs from an empty one.
    if (got != wanted) return Outcome::Failed("share " + what + " " + Shown(wanted), Shown(got));
    return Outcome::Ok();
}

Outcome ExpectShare(Context&, const Command& c) {
    // Quoting decides the form: `share title "A"` goes to the details, while `share "title"`
    // searches the shared text for that word.
    if (c.words.size() == 3 && !c.words[1].quoted) return ExpectShareDetail(c);
    if (c.words.size() != 2 || !c.words[1].quoted) return Usage(c, "expect share \"TEXT\"");
    const auto& shared = ShareSheet::shared();
    if (shared.empty())
        return Outcome::Failed("a shared text containing \"" + Word(c, 1) + "\"", "nothing shared");
    if (shared.back().find(Word(c, 1)) == std::string::npos)
        return Outcome::Failed("a shared text containing \"" + Word(c, 1) + "\"",
                               "\"" + shared.back() + "\"");
    return Outcome::Ok();
}

}  // namespace

void RegisterAdCommands(CommandTable& table) {
    table.Add("ads", Ads);
    table.Add("ad", Ad);
    table.Add("expect banner", Shifted(ExpectBanner));
    table.Add("expect ads", Shifted(ExpectAds));
    table.Add("expect share", Shifted(ExpectShare));
}

}  // namespace sky::sim
