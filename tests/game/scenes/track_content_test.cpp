// The sixty committed tracks: each parses, is drivable as laid out, and matches the generator.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include "scenes/track_file.h"
#include "trackgen/track_generator.h"

namespace sky::trackfile {
namespace {

// Checks the track files as plain data, without building objects or running physics. The fixture
// parses all levels once into a shared list, and the tests read it through small geometry helpers
// working in doubles. Nearest ties a place to an index on the centre line, which serves both as
// the driving order and as the source of the expected speed there. The last test stands apart from
// the fixture: it reads the raw bytes again and compares them with fresh generator output.
constexpr double kPi = 3.14159265358979323846;

struct P {
    double x, y, z;
};
P ToP(const Vec3& v) {
    return {v[0], v[1], v[2]};
}
double Rad(double d) {
    return d * kPi / 180;
}
// Distance in plan, ignoring height: from (0, 5, 0) to (3, 9, 4) it is 5.
double Flat(P a, P b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// Forward and up of an Euler rotation [pitch, yaw, 0] in the file's convention.
P Forward(const Vec3& r) {
    // A positive pitch points the nose down, hence the minus sign on y. Pitch -30 and yaw 0 give
    // (0, 0.5, 0.87), a climb.
    return {std::cos(Rad(r[0])) * std::sin(Rad(r[1])), -std::sin(Rad(r[0])),
            std::cos(Rad(r[0])) * std::cos(Rad(r[1]))};
}
// Perpendicular to Forward for the same angles. Level pieces give (0, 1, 0), and a climbing one
// leans backwards because its pitch is negative.
P Up(const Vec3& r) {
    return {std::sin(Rad(r[0])) * std::sin(Rad(r[1])), std::cos(Rad(r[0])),
            std::sin(Rad(r[0])) * std::cos(Rad(r[1]))};
}
P Along(P p, P d, double s) {
    return {p.x + d.x * s, p.y + d.y * s, p.z + d.z * s};
}

// Whether a point lies in a yawed box grown by margin upwards.
bool InYawedBox(const Box& b, P p, double upMargin) {
    // Turns the offset back by the box's yaw and then compares it with half sizes. At yaw 90 a
    // point 3 away along x gets lx 0 and lz 3, so it is measured along the box's length. Pitch and
    // roll are ignored.
    const double yaw = Rad(b.rotation[1]);
    const double dx = p.x - b.position[0], dz = p.z - b.position[2];
    const double lx = dx * std::cos(yaw) - dz * std::sin(yaw);
    const double lz = dx * std::sin(yaw) + dz * std::cos(yaw);
    // Callers that only care about the plan pass the box's own centre height, which makes this
    // zero and the height check pass.
    const double ly = p.y - b.position[1];
    return std::abs(lx) <= b.size[0] / 2 && std::abs(lz) <= b.size[2] / 2 && ly >= -b.size[1] / 2 &&
           ly <= b.size[1] / 2 + upMargin;
}

// Compares in plan only, so height plays no part where stretches of road pass over each other. On
// a tie the earlier point wins.
std::size_t Nearest(const TrackData& t, P p) {
    std::size_t best = 0;
    for (std::size_t i = 1; i < t.centreLine.size(); ++i) {
        if (Flat(ToP(t.centreLine[i].position), p) < Flat(ToP(t.centreLine[best].position), p)) {
            best = i;
        }
    }
    return best;
}

double Flight(double v, double theta, double x) {
    return x * std::tan(theta) - 9.81 * x * x / (2 * v * v * std::cos(theta) * std::cos(theta));
}

class CommittedTracks : public ::testing::Test {
  protected:
    // Runs once before the suite's first test. Levels are appended in order, so level n sits at
    // index n - 1.
    static void SetUpTestSuite() {
        for (int level = 1; level <= kTrackCount; ++level) {
            ParseResult r = LoadTrackFile(TrackPath(level));
            ASSERT_TRUE(r) << r.error;
            tracks_.push_back(*r.track);
        }
    }
    static std::vector<TrackData> tracks_;
};
std::vector<TrackData> CommittedTracks::tracks_;

TEST_F(CommittedTracks, KnowTheirLevelAndChapter) {
    for (int level = 1; level <= kTrackCount; ++level) {
        const TrackData& t = tracks_[static_cast<std::size_t>(level - 1)];
        EXPECT_EQ(t.level, level);
        // Whole-number division: level 10 gives chapter 1, level 11 gives 2 and level 60 gives 6.
        EXPECT_EQ(t.chapter, (level - 1) / 10 + 1) << level;
    }
}

TEST_F(CommittedTracks, StartOnAFlatPlatformHighAboveTheUnderVolume) {
    for (const TrackData& t : tracks_) {
        const Box& p = t.start.platform;
        // With no pitch or roll, the top is simply half the thickness above the centre, and
        // InYawedBox describes the platform exactly.
        EXPECT_EQ(p.rotation[0], 0) << t.level;
        EXPECT_EQ(p.rotation[2], 0) << t.level;
        const double top = p.position[1] + p.size[1] / 2;
        const P spawn = ToP(t.start.spawn.position);
        EXPECT_GT(spawn.y - top, 0.2) << t.level;
        EXPECT_LT(spawn.y - top, 1.5) << t.level;
        EXPECT_TRUE(InYawedBox(p, {spawn.x, p.position[1], spawn.z}, 0)) << t.level;
        EXPECT_LT(Flat(spawn, ToP(t.centreLine.front().position)), 1) << t.level;

        const auto under =
            std::find_if(t.failures.begin(), t.failures.end(),
                         [](const FailureVolume& f) { return f.where == FailureWhere::Under; });
        ASSERT_NE(under, t.failures.end()) << t.level;
        const double underTop = under->volume.position[1] + under->volume.size[1] / 2;
        for (const CentrePoint& c : t.centreLine) {
            const P at = ToP(c.position);
            // The lowest road point of a level still has 10 m of fall before the volume's top.
            EXPECT_GE(at.y - underTop, 10) << t.level;
            EXPECT_TRUE(InYawedBox(under->volume, {at.x, under->volume.position[1], at.z}, 0))
                << "the under volume must reach below every point, level " << t.level;
        }
    }
}

TEST_F(CommittedTracks, FailureVolumesLieBelowAndBesideButNeverOnTheRoad) {
    for (const TrackData& t : tracks_) {
        bool side = false;
        for (const FailureVolume& f : t.failures) {
            side = side || f.where == FailureWhere::Side;
            for (const CentrePoint& c : t.centreLine) {
                // A car is about 1.5 m tall: driving the line must not touch any volume.
                ASSERT_FALSE(InYawedBox(f.volume, ToP(c.position), 1.5))
                    << "level " << t.level << " failure volume at " << f.volume.position[0] << ","
                    << f.volume.position[2];
            }
        }
        EXPECT_TRUE(side) << t.level;
    }
}

TEST_F(CommittedTracks, CheckpointsReviveOnTheRoadAndTheFinishComesLast) {
    for (const TrackData& t : tracks_) {
        ASSERT_FALSE(t.checkpoints.empty()) << t.level;
        std::size_t last = 0;
        for (const Checkpoint& c : t.checkpoints) {
            const P revive = ToP(c.revive.position);
            EXPECT_TRUE(InYawedBox(c.volume, {revive.x, c.volume.position[1], revive.z}, 0))
                << t.level;
            // The index along the centre line stands for progress, so comparing it with the
            // previous checkpoint's shows the driving order.
            const std::size_t i = Nearest(t, revive);
            const P road = ToP(t.centreLine[i].position);
            EXPECT_LT(Flat(road, revive), 1) << t.level;
            EXPECT_GT(revive.y - road.y, 0.2) << t.level;
            EXPECT_LT(revive.y - road.y, 1.5) << t.level;
            EXPECT_GE(i, last) << "checkpoints in driving order, level " << t.level;
            last = i;
        }
        const std::size_t finish = Nearest(t, ToP(t.finish.position));
        EXPECT_GT(finish, last) << t.level;
        // The finish must lie near the end of the line: with 200 points its index has to be at
        // least 180.
        EXPECT_GE(finish + 20, t.centreLine.size()) << t.level;
        // Uses the point's real height, so the road must pass through the finish volume and not
        // merely under or over it.
        EXPECT_TRUE(InYawedBox(t.finish, ToP(t.centreLine[finish].position), 0)) << t.level;
    }
}

TEST_F(CommittedTracks, CentreLineIsContinuousWithSaneSpeeds) {
    for (const TrackData& t : tracks_) {
        for (std::size_t i = 1; i < t.centreLine.size(); ++i) {
            const CentrePoint& a = t.centreLine[i - 1];
            const CentrePoint& b = t.centreLine[i];
            EXPECT_LT(Flat(ToP(a.position), ToP(b.position)), 20) << t.level << " point " << i;
            EXPECT_GE(b.speedKmh, 20) << t.level;
            EXPECT_LE(b.speedKmh, 120) << t.level;
        }
    }
}

TEST_F(CommittedTracks, EveryJumpIsClearedAtTheCentreLineSpeed) {
    for (const TrackData& t : tracks_) {
        for (std::size_t i = 0; i < t.pieces.size(); ++i) {
            if (t.pieces[i].kind != PieceKind::Gap) continue;
            // Fatal, because the pieces on either side of the gap are indexed next.
            ASSERT_TRUE(i > 0 && i + 1 < t.pieces.size()) << t.level;
            const Piece& kicker = t.pieces[i - 1];
            const Piece& landing = t.pieces[i + 1];
            ASSERT_EQ(kicker.kind, PieceKind::RampUp) << t.level;
            // The middle of the kicker's top front edge: half its thickness up from the centre,
            // then half its length forward, both along its tilted axes.
            const P lip =
                Along(Along(ToP(kicker.position), Up(kicker.rotation), kicker.size[1] / 2),
                      Forward(kicker.rotation), kicker.size[2] / 2);
            const P edge =
                Along(Along(ToP(landing.position), Up(landing.rotation), landing.size[1] / 2),
                      Forward(landing.rotation), -landing.size[2] / 2);
            // Kilometres per hour to metres per second: 72 becomes 20.
            const double v = t.centreLine[Nearest(t, lip)].speedKmh / 3.6;
            // A climbing kicker has a negative pitch, while Flight wants the launch angle
            // positive.
            const double theta = Rad(-kicker.rotation[0]);
            // Even at 85 % of the asked speed the wheels pass the landing edge with room.
            EXPECT_GT(Flight(0.85 * v, theta, Flat(lip, edge) + 1.5), edge.y - lip.y)
                << "level " << t.level << " jump " << kicker.id;
        }
    }
}

TEST_F(CommittedTracks, TriggeredPiecesAreInPlaceBeforeTheCarArrives) {
    for (const TrackData& t : tracks_) {
        for (const Piece& p : t.pieces) {
            if (!p.prop.trigger) continue;
            const P trigger = ToP(p.prop.trigger->position);
            const std::size_t at = Nearest(t, trigger);
            // Centre points are about 4 m apart, so on the road means within 3 m of one.
            EXPECT_LT(Flat(trigger, ToP(t.centreLine[at].position)), 3) << "trigger on the road";
            // A rotating piece is judged in the pose it ends in, since that is where the car will
            // meet it.
            const Vec3 rotation =
                p.prop.kind == PropKind::AutoRotate ? p.prop.newRotation : p.rotation;
            // A gate's position is itself the point to reach; for others the near edge lies half a
            // length behind the centre.
            const double length = p.kind == PieceKind::Gate ? 0 : p.size[2];
            const P start = Along(ToP(p.position), Forward(rotation), -length / 2);
            const double v = t.centreLine[at].speedKmh / 3.6;
            // The moving pieces take 0.5 s to settle; switched ones change at once.
            const double lead = p.prop.kind == PropKind::SetSceneObject ? 0.5 : 1.0;
            // At 72 km/h the car covers 20 m/s, so a moving piece must start more than 20 m beyond
            // its trigger and a switched one more than 10 m.
            EXPECT_GT(Flat(trigger, start), v * lead) << "level " << t.level << " piece " << p.id;
        }
    }
}

TEST_F(CommittedTracks, DifficultyRisesOverTheChapters) {
    // Seven entries let chapters 1 to 6 index directly; entry 0 stays unused.
    std::vector<double> longestGap(7, 0);
    std::vector<std::set<PropKind>> props(7);
    std::vector<std::set<PieceKind>> kinds(7);
    for (const TrackData& t : tracks_) {
        for (const Piece& p : t.pieces) {
            if (p.kind == PieceKind::Gap)
                longestGap[t.chapter] = std::max<double>(longestGap[t.chapter], p.size[2]);
            props[t.chapter].insert(p.prop.kind);
            kinds[t.chapter].insert(p.kind);
        }
    }
    // The first chapter is gentle: no gaps, tight turns, narrow parts or moving pieces.
    EXPECT_EQ(longestGap[1], 0);
    // Plain pieces insert None too, so a chapter without props holds exactly that one kind.
    EXPECT_EQ(props[1], std::set<PropKind>{PropKind::None});
    EXPECT_FALSE(kinds[1].contains(PieceKind::TightTurn));
    EXPECT_FALSE(kinds[1].contains(PieceKind::Narrow));
    // Each chapter's longest gap must be strictly longer than the one before, starting with
    // chapter 3 against chapter 2.
    for (int c = 3; c <= 6; ++c) EXPECT_GT(longestGap[c], longestGap[c - 1]) << c;
    for (PropKind k : {PropKind::LeftRightMove, PropKind::AutoMove, PropKind::AutoRotate,
                       PropKind::SetSceneObject}) {
        EXPECT_TRUE(props[6].contains(k)) << ToString(k);
    }
    for (PieceKind k : {PieceKind::BankedTurn, PieceKind::TightTurn, PieceKind::Narrow,
                        PieceKind::StuntBumps, PieceKind::StuntTwist, PieceKind::Gate}) {
        EXPECT_TRUE(kinds[5].contains(k) || kinds[6].contains(k)) << ToString(k);
    }
}

TEST(TrackGenerator, RegeneratingGivesTheCommittedFilesByteForByte) {
    for (int level = 1; level <= kTrackCount; ++level) {
        // Binary mode stops newline translation, which would otherwise hide or create differences
        // in a comparison of bytes.
        std::ifstream in(TrackPath(level), std::ios::binary);
        std::stringstream committed;
        committed << in.rdbuf();
        ParseResult parsed = ParseTrack(committed.str(), TrackFileName(level));
        ASSERT_TRUE(parsed) << parsed.error;
        const TrackData generated = trackgen::GenerateTrack(level);
        // Generates the level a second time to show that the output is repeatable. This runs
        // before the skip below, so hand-edited levels are covered too.
        EXPECT_EQ(WriteTrack(generated), WriteTrack(trackgen::GenerateTrack(level))) << level;
        if (!parsed.track->generated) continue;  // edited by hand on purpose
        EXPECT_EQ(WriteTrack(generated), committed.str())
            << TrackFileName(level) << " drifted from the generator: rerun skyway-trackgen or set "
            << "\"generated\": false";
    }
}

}  // namespace
}  // namespace sky::trackfile
