// Track pieces' materials: the optional field is read, written back and checked; without it the
// kind and prop choose.
#include "scenes/track_material.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace sky::trackfile {
namespace {

// The committed first track, whose pieces carry no material field.
nlohmann::json FirstTrack() {
    // EXPECT, because ASSERT needs a function that returns void.
    const ParseResult r = LoadTrackFile(TrackPath(1));
    EXPECT_TRUE(r) << r.error;
    // The track goes through the reader and writer first, so tests edit the writer's form of it
    // and not the file's own text.
    return nlohmann::json::parse(WriteTrack(*r.track));
}

// Dumps the edited document and reads it as text, so a test's edit meets the full reader. Errors
// start with "t.json: ".
ParseResult Parse(const nlohmann::json& j) {
    return ParseTrack(j.dump(), "t.json");
}

TEST(TrackMaterial, AbsentFieldKeepsTheFileAsWrittenAndFallsBackToTheKind) {
    const ParseResult r = LoadTrackFile(TrackPath(1));
    ASSERT_TRUE(r) << r.error;
    // The reader leaves the optional empty instead of storing a default, so MaterialOf has to fall
    // back to DefaultMaterial.
    for (const Piece& p : r.track->pieces) {
        EXPECT_FALSE(p.material.has_value()) << p.id;
        EXPECT_EQ(MaterialOf(p), DefaultMaterial(p)) << p.id;
    }
    // An empty optional must leave no key behind: writing the fallback would pin the material in
    // the file, and later changes to the defaults would pass it by.
    EXPECT_EQ(WriteTrack(*r.track).find("\"material\""), std::string::npos);
}

TEST(TrackMaterial, FieldIsReadAndWrittenBack) {
    nlohmann::json j = FirstTrack();
    j["pieces"][0]["material"] = "wood";
    const ParseResult r = Parse(j);
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ(r.track->pieces[0].material, SurfaceMaterial::Wood);
    EXPECT_EQ(MaterialOf(r.track->pieces[0]), SurfaceMaterial::Wood);
    const ParseResult again = ParseTrack(WriteTrack(*r.track), "again.json");
    ASSERT_TRUE(again) << again.error;
    EXPECT_EQ(*again.track, *r.track);
}

TEST(TrackMaterial, UnknownOrMistypedMaterialNamesTheField) {
    // An unknown name and a value that isn't a string give the same message, the list of accepted
    // names.
    for (const nlohmann::json& bad : {nlohmann::json("lava"), nlohmann::json(3)}) {
        nlohmann::json j = FirstTrack();
        j["pieces"][2]["material"] = bad;
        const ParseResult r = Parse(j);
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error,
                  "t.json: pieces[2].material: expected one of road, asphalt, chevron, checker, "
                  "metal, wood, hazard, panel");
    }
}

TEST(TrackMaterial, LineFieldsAreOptionalReadWrittenBackAndChecked) {
    const ParseResult plain = LoadTrackFile(TrackPath(1));
    ASSERT_TRUE(plain) << plain.error;
    EXPECT_FALSE(plain.track->start.line.has_value());
    EXPECT_EQ(WriteTrack(*plain.track).find("\"line\""), std::string::npos);

    nlohmann::json j = FirstTrack();
    // The finish is taken to be the last piece; the ASSERT stops the test if the track no longer
    // ends with one.
    const std::size_t finish = j["pieces"].size() - 1;
    ASSERT_EQ(j["pieces"][finish]["kind"], "finish");
    j["start"]["line"] = "hazard";
    j["pieces"][finish]["line"] = "panel";
    const ParseResult r = Parse(j);
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ(r.track->start.line, SurfaceMaterial::Hazard);
    EXPECT_EQ(r.track->pieces[finish].line, SurfaceMaterial::Panel);
    const ParseResult again = ParseTrack(WriteTrack(*r.track), "again.json");
    ASSERT_TRUE(again) << again.error;
    EXPECT_EQ(*again.track, *r.track);

    // The finish piece keeps its valid "panel", so the start line is the only bad field.
    j["start"]["line"] = "lava";
    const ParseResult bad = Parse(j);
    ASSERT_FALSE(bad);
    // rfind from position 0 can match at the start only, so this is a prefix test; the full list
    // of names is compared in the test above.
    EXPECT_EQ(bad.error.rfind("t.json: start.line: expected one of road, asphalt", 0), 0u)
        << bad.error;
}

TEST(TrackMaterial, DefaultsFollowKindAndProp) {
    struct Case {
        PieceKind kind;
        PropKind prop;
        bool status;
        SurfaceMaterial want;
    };
    // Moving props come before the kind: a ramp up alone is chevron, but with AutoMove it is
    // metal. SetSceneObject gives wood on a straight with status true, while the gate with status
    // false stays hazard.
    const Case cases[] = {
        {PieceKind::Straight, PropKind::None, false, SurfaceMaterial::Road},
        {PieceKind::BankedTurn, PropKind::None, false, SurfaceMaterial::Road},
        {PieceKind::Finish, PropKind::None, false, SurfaceMaterial::Road},
        {PieceKind::RampUp, PropKind::None, false, SurfaceMaterial::Chevron},
        {PieceKind::RampDown, PropKind::None, false, SurfaceMaterial::Chevron},
        {PieceKind::Gate, PropKind::None, false, SurfaceMaterial::Hazard},
        {PieceKind::Gate, PropKind::SetSceneObject, false, SurfaceMaterial::Hazard},
        {PieceKind::Straight, PropKind::SetSceneObject, true, SurfaceMaterial::Wood},
        {PieceKind::Straight, PropKind::LeftRightMove, false, SurfaceMaterial::Metal},
        {PieceKind::RampUp, PropKind::AutoMove, false, SurfaceMaterial::Metal},
        {PieceKind::Straight, PropKind::AutoRotate, false, SurfaceMaterial::Metal},
    };
    for (const Case& c : cases) {
        Piece p;
        p.kind = c.kind;
        p.prop.kind = c.prop;
        p.prop.status = c.status;
        EXPECT_EQ(DefaultMaterial(p), c.want) << ToString(c.kind) << " " << ToString(c.prop);
        // No row expects checker, so a match here can only come from the field set on this line.
        p.material = SurfaceMaterial::Checker;
        EXPECT_EQ(MaterialOf(p), SurfaceMaterial::Checker);
    }
}

}  // namespace
}  // namespace sky::trackfile
