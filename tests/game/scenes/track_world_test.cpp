// The world under the tracks: ground below every failure volume, hills wound outside and away
// from the road, the same world for a track every time, each chapter in its own colours.
#include "scenes/track_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>

namespace sky {
namespace {

trackfile::TrackData Track(int level) {
    const trackfile::ParseResult r = trackfile::LoadTrackFile(trackfile::TrackPath(level));
    EXPECT_TRUE(r) << r.error;
    return r ? *r.track : trackfile::TrackData{};
}

TEST(TrackWorldTest, GroundLiesBelowTheFailuresAndEveryFaceLooksUpAndOut) {
    for (int level : {1, 17, 30, 44, 60}) {
        const trackfile::TrackData track = Track(level);
        const WorldMesh world = BuildWorldMesh(track);
        ASSERT_EQ(world.triangles.size(), world.faceColors.size() * 3);
        float ground = 1e9f;
        for (const Vec3& v : world.vertices) ground = std::min(ground, v.y);
        for (const trackfile::FailureVolume& f : track.failures)
            EXPECT_LT(ground, f.volume.position[1] - f.volume.size[1] / 2) << "level " << level;
        EXPECT_LT(ground, track.start.platform.position[1]);
        for (std::size_t t = 0; t < world.faceColors.size(); ++t) {
            const Vec3 a = world.vertices[static_cast<std::size_t>(world.triangles[3 * t])];
            const Vec3 b = world.vertices[static_cast<std::size_t>(world.triangles[3 * t + 1])];
            const Vec3 c = world.vertices[static_cast<std::size_t>(world.triangles[3 * t + 2])];
            // Hills have no overhangs: a face wound the wrong way would point down.
            EXPECT_GT(Normalized(Cross(b - a, c - a)).y, 0.0f)
                << "level " << level << " face " << t;
        }
        // No hill top within 60 m of a piece: the road never runs into one.
        for (const Vec3& v : world.vertices) {
            if (v.y < ground + 10) continue;
            for (const trackfile::Piece& p : track.pieces) {
                const float dx = v.x - p.position[0], dz = v.z - p.position[2];
                EXPECT_GT(dx * dx + dz * dz, 60.0f * 60.0f) << "level " << level;
            }
        }
    }
}

TEST(TrackWorldTest, SameTrackSameWorldAndChaptersDiffer) {
    const trackfile::TrackData one = Track(1);
    const WorldMesh a = BuildWorldMesh(one), b = BuildWorldMesh(one);
    ASSERT_EQ(a.vertices.size(), b.vertices.size());
    for (std::size_t i = 0; i < a.vertices.size(); ++i) EXPECT_EQ(a.vertices[i], b.vertices[i]);
    EXPECT_EQ(a.triangles, b.triangles);
    std::set<std::array<float, 3>> grounds;
    for (int chapter = 1; chapter <= 6; ++chapter) {
        const Color g = WorldOfChapter(chapter).ground;
        grounds.insert({g.r, g.g, g.b});
    }
    EXPECT_EQ(grounds.size(), 6u);
    EXPECT_EQ(WorldOfChapter(7).ground, WorldOfChapter(1).ground);
}

}  // namespace
}  // namespace sky
