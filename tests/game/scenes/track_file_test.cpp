// Track files: bad files give errors naming the file and field; writing and reading agree.
#include "scenes/track_file.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

namespace sky::trackfile {
namespace {

// A small valid track to break one field at a time.
TrackData SmallTrack() {
    TrackData t;
    t.level = 1;
    t.chapter = 1;
    t.name = "Test";
    // The pieces join on one level: the platform is centred at y 9.5 and is 1 high, p01 at y 9.7
    // and 0.6 high, so both tops lie at y 10. Along z the platform ends at 5 + 5 = 10, where the
    // road starts (20 - 10), and the road ends at 30, where the turn starts.
    t.start.platform = Box{{0, 9.5f, 5}, {}, {10, 1, 10}};
    t.start.spawn = Pose{{0, 10.6f, 2}, {}};
    Piece road;
    road.id = "p01";
    road.position = {0, 9.7f, 20};
    road.size = {9, 0.6f, 20};
    // The order matters to the bad cases, which reach this piece as pieces[1]: it is the one with
    // sections and a prop to damage.
    Piece turn;
    turn.id = "p02";
    turn.kind = PieceKind::BankedTurn;
    turn.shape = ShapeKind::Strip;
    turn.position = {0, 10, 30};
    // Two sections, the fewest a strip may have, so erasing one is enough to make the file bad.
    // The second one banks: its left edge is 0.5 up and its right edge 0.5 down.
    turn.sections = {Section{{-4.5f, 0, 0}, {4.5f, 0, 0}},
                     Section{{-4.5f, 0.5f, 5}, {4.5f, -0.5f, 5}}};
    turn.prop.kind = PropKind::AutoRotate;
    turn.prop.newRotation = {0, 90, 0};
    turn.prop.trigger = Box{{0, 12, 15}, {}, {11, 5, 2}};
    t.pieces = {road, turn};
    t.checkpoints = {Checkpoint{Box{{0, 13, 15}, {}, {11, 6, 3}}, Pose{{0, 10.6f, 15}, {}}}};
    t.finish = Box{{0, 13, 28}, {}, {14, 6, 4}};
    t.failures = {FailureVolume{FailureWhere::Under, Box{{0, -5, 20}, {}, {100, 10, 100}}}};
    // Channels 1, 2 and 3 need a leading zero as two hex digits ("#010203"), so a writer that
    // dropped it would fail the round trip.
    t.sky = Sky{Rgb{1, 2, 3}, Rgb{250, 251, 252}, 10, 1.5f};
    t.billboards = {Billboard{{16, 15, 20}, {8, 4}, Rgb{255, 0, 0}, "GO!"}};
    // In the file a point is one flat array, position then speed, so the speed is at index 3,
    // which the zero speed case overwrites.
    t.centreLine = {CentrePoint{{0, 10, 2}, 40}, CentrePoint{{0, 10, 30}, 50}};
    return t;
}

TEST(TrackFile, WriteThenParseGivesTheSameTrack) {
    const TrackData track = SmallTrack();
    const std::string text = WriteTrack(track);
    ParseResult parsed = ParseTrack(text, "small.json");
    // ASSERT ends the test on a failed parse, because the lines after it dereference parsed.track.
    ASSERT_TRUE(parsed) << parsed.error;
    EXPECT_EQ(*parsed.track, track);
    // Writing the parsed track again must give the same text, so loading and saving a file in the
    // writer's form leaves it unchanged.
    EXPECT_EQ(WriteTrack(*parsed.track), text);
    // Numbers are written in their shortest form and number arrays stay on one line.
    EXPECT_NE(text.find("\"position\": [0.0, 9.7, 20.0]"), std::string::npos) << text;
}

struct BadCase {
    const char* what;
    // Changes the JSON of a valid track in place, by one edit, so the expected error has a single
    // cause.
    std::function<void(nlohmann::json&)> edit;
    const char* error;  // the whole message after the file name
};

TEST(TrackFile, BadFilesNameTheFileAndTheField) {
    const std::vector<BadCase> cases = {
        {"missing field", [](auto& j) { j.erase("finish"); }, "finish: missing"},
        {"format", [](auto& j) { j["format"] = 2; }, "format: unsupported format 2, expected 1"},
        {"wrong type", [](auto& j) { j["level"] = "one"; }, "level: expected a whole number"},
        {"short vector",
         [](auto& j) {
             // The two-element list becomes a JSON array, so the type is right and the length is
             // what fails.
             j["pieces"][0]["size"] = {1, 2};
         },
         "pieces[0].size: expected an array of 3 numbers"},
        {"negative size", [](auto& j) { j["pieces"][0]["size"][1] = -1; },
         "pieces[0].size: sizes must not be negative"},
        {"unknown kind", [](auto& j) { j["pieces"][1]["kind"] = "loop"; },
         "pieces[1].kind: expected one of straight, ramp_up, ramp_down, gap, banked_turn, "
         "tight_turn, narrow, stunt_bumps, stunt_twist, gate, finish"},
        {"bad colour", [](auto& j) { j["sky"]["top"] = "#12345"; },
         "sky.top: expected a colour \"#rrggbb\""},
        {"bad colour digits", [](auto& j) { j["start"]["color"] = "#12345g"; },
         "start.color: expected a colour \"#rrggbb\""},
        {"strip of one section", [](auto& j) { j["pieces"][1]["sections"].erase(1); },
         "pieces[1].sections: a strip needs at least 2 sections"},
        {"prop without trigger", [](auto& j) { j["pieces"][1]["prop"].erase("trigger"); },
         "pieces[1].prop.trigger: missing"},
        {"unknown prop", [](auto& j) { j["pieces"][1]["prop"]["type"] = "Spin"; },
         "pieces[1].prop.type: expected one of none, LeftRightMove, AutoMove, AutoRotate, "
         "SetSceneObject"},
        {"no checkpoint", [](auto& j) { j["checkpoints"] = nlohmann::json::array(); },
         "checkpoints: a track needs at least one checkpoint"},
        {"no failure volume", [](auto& j) { j["failures"] = nlohmann::json::array(); },
         "failures: a track needs at least one failure volume"},
        {"no pieces", [](auto& j) { j["pieces"] = nlohmann::json::array(); },
         "pieces: a track needs at least one piece"},
        {"zero speed", [](auto& j) { j["centreLine"][1][3] = 0; },
         "centreLine[1]: target speed must be above 0 km/h"},
        {"pieces not an array", [](auto& j) { j["pieces"] = 3; }, "pieces: expected an array"},
        // Past the float range a number would turn infinite: unwritable and unplaceable.
        {"huge coordinate", [](auto& j) { j["centreLine"][0][1] = 1e300; },
         "centreLine[0]: expected a number within the float range"},
        {"huge scalar", [](auto& j) { j["sky"]["rotation"] = -1e39; },
         "sky.rotation: expected a number within the float range"},
        {"top not an object", [](auto& j) { j = nlohmann::json::array(); },
         ": expected an object at the top"},
    };
    for (const BadCase& c : cases) {
        // Parsed afresh for each case, so one case's damage can't reach the next.
        nlohmann::json doc = nlohmann::json::parse(WriteTrack(SmallTrack()));
        c.edit(doc);
        ParseResult parsed = ParseTrack(doc.dump(), "bad.json");
        EXPECT_FALSE(parsed) << c.what;
        // The whole message is compared. In the last case the field path is empty, so the text is
        // "bad.json: " followed by ": expected an object at the top".
        EXPECT_EQ(parsed.error, std::string("bad.json: ") + c.error) << c.what;
    }
}

TEST(TrackFile, UnreadableInputsSayWhy) {
    // The text breaks off after a key, so it fails as JSON before a field can be checked, and the
    // message names no field.
    EXPECT_EQ(ParseTrack("{\"format\": ", "cut.json").error, "cut.json: not valid JSON");
    ParseResult missing = LoadTrackFile("/nonexistent/track99.json");
    EXPECT_FALSE(missing);
    EXPECT_EQ(missing.error, "/nonexistent/track99.json: is missing");
}

TEST(TrackFile, GeneratedMarkerIsOptional) {
    nlohmann::json doc = nlohmann::json::parse(WriteTrack(SmallTrack()));
    // Erasing an absent key does nothing in nlohmann, so the test holds whether or not the writer
    // emits it.
    doc.erase("generated");
    ParseResult parsed = ParseTrack(doc.dump(), "hand.json");
    ASSERT_TRUE(parsed) << parsed.error;
    EXPECT_FALSE(parsed.track->generated);
}

}  // namespace
}  // namespace sky::trackfile
