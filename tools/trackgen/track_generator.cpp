// Lays out each track as a chain of modules along a cursor, sized so that a car at the centre
// line's target speed clears every jump and holds every turn.
#include "trackgen/track_generator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace sky::trackgen {
namespace {

using namespace sky::trackfile;

// Turns a level number into a complete track: pieces, centre line, checkpoints, failure volumes,
// billboards and sky. A layout object keeps a cursor, made of a position on the road surface and a
// heading, and each piece it lays starts at the cursor and moves it on. The same steps collect
// centre line points with target speeds, which are later lowered for braking and used to place the
// volume under the track and the billboards. The random choices come from one stream seeded by the
// level, so adding, removing or reordering a draw changes everything drawn after it.
constexpr double kPi = 3.14159265358979323846;
constexpr double kG = 9.81;
constexpr double kThickness = 0.6;
constexpr double kWidth = 9;
// The longest step between centre line points on straights and ramps, in metres; turns and stunt
// strips place a point at each section instead.
constexpr double kPointSpacing = 4;
constexpr double kBrake = 3.5;       // m/s², the deceleration the speed plan allows
constexpr double kAccelerate = 2.5;  // m/s², what a run-up assumes the car can gain
constexpr double kReviveHeight = 0.6;
constexpr double kLandingSlope = 6;  // degrees
constexpr double kLandingRamp = 12;  // metres along the slope

double Rad(double deg) {
    return deg * kPi / 180;
}
double Ms(double kmh) {
    return kmh / 3.6;
}
// Rounds to thousandths. For example -0.0004 rounds to negative zero, which equals 0 and is
// returned as plain 0.
double Round3(double v) {
    const double r = std::round(v * 1000) / 1000;
    return r == 0 ? 0 : r;  // never "-0"
}

struct V {
    double x = 0, y = 0, z = 0;
    V operator+(V b) const { return {x + b.x, y + b.y, z + b.z}; }
    V operator-(V b) const { return {x - b.x, y - b.y, z - b.z}; }
    V operator*(double s) const { return {x * s, y * s, z * s}; }
};
constexpr V kUp{0, 1, 0};

// Rounding happens only on the way into the track data. The cursor stays in full double precision,
// so rounding errors do not add up from piece to piece.
Vec3 F(V v) {
    return {static_cast<float>(Round3(v.x)), static_cast<float>(Round3(v.y)),
            static_cast<float>(Round3(v.z))};
}
Vec3 Euler(double pitch, double yaw, double roll = 0) {
    return F(V{pitch, yaw, roll});
}
// Yaw is in degrees: 0 looks along +z and 90 along +x, so a growing yaw turns right.
V Forward(double yaw) {
    return {std::sin(Rad(yaw)), 0, std::cos(Rad(yaw))};
}
V Right(double yaw) {
    return {std::cos(Rad(yaw)), 0, -std::sin(Rad(yaw))};
}
// A piece-local point turned by the piece's yaw into the track's frame.
V Yawed(V local, double yaw) {
    // Local +z lands on Forward(yaw) and local +x on Right(yaw); height is unchanged.
    const double c = std::cos(Rad(yaw)), s = std::sin(Rad(yaw));
    return {local.x * c + local.z * s, local.y, -local.x * s + local.z * c};
}

// splitmix64: the same numbers on every machine, unlike the standard distributions.
class Rng {
  public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double Uniform(double lo, double hi) {
        // The top 53 bits, divided by 2^53, fill a double exactly and give a fraction from 0 up to
        // but not including 1.
        return lo + (hi - lo) * static_cast<double>(Next() >> 11) / 9007199254740992.0;
    }
    // Both ends are included: Int(0, 2) gives 0, 1 or 2. hi must not be below lo, as the remainder
    // needs a divisor of at least 1.
    int Int(int lo, int hi) { return lo + static_cast<int>(Next() % (hi - lo + 1)); }
    // Takes one number from the stream whatever p is, so changing a probability does not itself
    // shift the later draws.
    bool Chance(double p) { return Uniform(0, 1) < p; }

  private:
    std::uint64_t state_;
};

Rgb Hex(std::uint32_t v) {
    // Each cast keeps the low eight bits: 0xe08a2c gives 0xe0, 0x8a and 0x2c.
    return Rgb{static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
               static_cast<std::uint8_t>(v)};
}

// One row per chapter, picked by chapter - 1. Road pieces alternate between road and roadAlt,
// which makes the joints visible.
struct Palette {
    std::uint32_t road, roadAlt, skyTop, skyHorizon;
};
constexpr std::array<Palette, 6> kPalettes{{
    {0x5b6770, 0x68757e, 0x4a90d9, 0xcfe8ff},
    {0x6d5d50, 0x7b6a5c, 0x3d7cc9, 0xffe0b8},
    {0x50606d, 0x5c6d7b, 0x2f5fa8, 0xf7c8a0},
    {0x4f5560, 0x5b626e, 0x5a4a9e, 0xf4a6b8},
    {0x594d63, 0x665870, 0x2b3a78, 0xe59a7a},
    {0x3f4650, 0x4a525d, 0x1b2350, 0xc8708a},
}};
constexpr std::uint32_t kRampColor = 0xe08a2c;
constexpr std::uint32_t kSwayColor = 0x3a8fd6;
constexpr std::uint32_t kAutoMoveColor = 0x8e5bd1;
constexpr std::uint32_t kAutoRotateColor = 0x2bb3a3;
constexpr std::uint32_t kBridgeColor = 0x4caf50;
constexpr std::uint32_t kGateColor = 0xd64545;
constexpr std::uint32_t kStuntColor = 0xe0c02c;
constexpr std::uint32_t kStartColor = 0x2e7d32;
constexpr std::uint32_t kFinishColor = 0xf5f5f5;

constexpr std::array<const char*, 6> kChapterNames{
    "First Flight", "Cloud Hops", "Sky Bends", "Rising Trouble", "Turning Tides", "Skyway Masters"};
constexpr std::array<const char*, 8> kBillboardTexts{"SKYWAY",     "STUNTS",  "GO!",       "JUMP!",
                                                     "FULL SPEED", "HOLD ON", "NO BRAKES", "FLY"};

// A module is a short run of pieces laid together. A new value needs its own case in Lay, or it
// adds nothing to the track; EntryKmh gives it 50 unless told otherwise.
enum class Module {
    Hill,
    BankedTurn,
    Jump,
    Bridge,
    TightTurn,
    Narrow,
    Sway,
    AutoMove,
    Bumps,
    Gate,
    AutoRotate,
    Twist
};

// What each chapter adds to the mix; a chapter also uses everything before it.
constexpr std::array<std::array<Module, 3>, 6> kNewInChapter{{
    {Module::Hill, Module::BankedTurn, Module::Hill},
    {Module::Jump, Module::Bridge, Module::BankedTurn},
    {Module::TightTurn, Module::Narrow, Module::Sway},
    {Module::AutoMove, Module::Bumps, Module::Gate},
    {Module::AutoRotate, Module::Twist, Module::Jump},
    {Module::Jump, Module::Sway, Module::AutoRotate},
}};

// One row per chapter. Gaps and widths are in metres, angles in degrees, and checkpointEvery
// counts modules. The first row's zero gaps are not used, because chapter 1 has no Jump in its
// pool.
struct Difficulty {
    double cruiseKmh;
    double gapMin, gapMax;
    double kickerDeg;
    double narrowWidth;
    double swaySpeed;
    double bankDeg;
    int checkpointEvery;
};
constexpr std::array<Difficulty, 6> kDifficulty{{
    {55, 0, 0, 8, 6.0, 0.6, 8, 2},
    {60, 3, 5, 8, 6.0, 0.7, 10, 3},
    {65, 5, 7, 10, 5.0, 0.9, 12, 3},
    {70, 7, 9, 10, 4.5, 1.1, 14, 3},
    {75, 8, 11, 12, 4.0, 1.3, 16, 4},
    {80, 10, 13, 12, 3.8, 1.5, 18, 4},
}};

// The speed at which a turn is held, from v² = g · r · (0.8 + tan bank), with 15% taken off. A
// flat turn of radius 12 gives 0.85 · √94.2 = 8.25 m/s, or 29.7 km/h; radius 28 banked at 8
// degrees gives about 49 km/h.
double TurnKmh(double radius, double bankDeg) {
    return 3.6 * 0.85 * std::sqrt(kG * radius * (0.8 + std::tan(Rad(bankDeg))));
}

class Layout {
  public:
    // The level must be 1 to 60, since the six-row tables are indexed by chapter_ - 1. Level 23
    // gives chapter 3 and index 2. diff_ and palette_ read chapter_, so it has to stay declared
    // before them.
    explicit Layout(int level)
        : level_(level),
          chapter_((level - 1) / 10 + 1),
          index_((level - 1) % 10),
          rng_(0x5157A9ull * static_cast<std::uint64_t>(level) + 17),
          diff_(kDifficulty[chapter_ - 1]),
          palette_(kPalettes[chapter_ - 1]) {}

    // Runs once per object, since pieces and points pile up in the members. The start platform
    // sets the cursor before any module is laid, and the finish is laid before PlanSpeeds so that
    // braking towards it is planned too. UnderVolume and Billboards need the whole line, so they
    // come last.
    TrackData Build() {
        track_.format = kFormat;
        track_.generated = true;
        track_.level = level_;
        track_.chapter = chapter_;
        track_.name = std::string(kChapterNames[chapter_ - 1]) + " " + std::to_string(index_ + 1);
        startY_ = 30 + 3 * chapter_;
        StartPlatform();
        std::vector<Module> plan = Plan();
        const int every = diff_.checkpointEvery;
        for (std::size_t i = 0; i < plan.size(); ++i) {
            // The speed the next module wants on entry; after the last module it is 40, the speed
            // of the finish straight.
            const double next = i + 1 < plan.size() ? EntryKmh(plan[i + 1]) : 40;
            Lay(plan[i], next);
            const bool last = i + 1 == plan.size();
            // No checkpoint follows the last module, as the finish comes next. The second
            // condition puts one before the last module when a plan is too short to have reached
            // checkpointEvery.
            if (!last &&
                ((i + 1) % every == 0 || (track_.checkpoints.empty() && i + 2 == plan.size()))) {
                Rest(next);
            }
        }
        // Covers a plan of a single module, which the loop above leaves without a checkpoint.
        if (track_.checkpoints.empty()) Rest(40);
        Finish();
        PlanSpeeds();
        UnderVolume();
        Billboards();
        Sky();
        track_.carAids.boundRotationZ = false;
        track_.carAids.rotateToNormal = chapter_ >= 5;
        return track_;
    }

  private:
    std::vector<Module> Plan() {
        // Repeated entries are kept, so a module listed twice is twice as likely to be drawn: in
        // chapter 1 Hill fills two of the three places.
        std::vector<Module> pool;
        for (int c = 0; c < chapter_; ++c) {
            for (Module m : kNewInChapter[c]) pool.push_back(m);
        }
        // Starting from the chapter's own row guarantees that each of its modules appears; only
        // the rest are drawn from the pool.
        std::vector<Module> plan(kNewInChapter[chapter_ - 1].begin(),
                                 kNewInChapter[chapter_ - 1].end());
        // Grows from 4 modules on level 1 to 3 + 6 + 3 = 12 on level 60.
        const int count = 3 + chapter_ + index_ / 3;
        while (static_cast<int>(plan.size()) < count) {
            plan.push_back(
                pool[static_cast<std::size_t>(rng_.Int(0, static_cast<int>(pool.size()) - 1))]);
        }
        // A Fisher-Yates shuffle on the level's own stream. The result of std::shuffle may differ
        // between standard libraries, so using it here would make tracks depend on the build.
        for (std::size_t i = plan.size() - 1; i > 0; --i) {
            std::swap(plan[i], plan[static_cast<std::size_t>(rng_.Int(0, static_cast<int>(i)))]);
        }
        return plan;
    }

    // The speed a module should be entered at, which the jump or checkpoint before it slows down
    // to. It can be lower than the speed the module then uses: a Hill is entered at 50 but laid at
    // cruise speed.
    double EntryKmh(Module m) const {
        switch (m) {
            case Module::TightTurn:
                return TurnKmh(12, 0);
            case Module::BankedTurn:
                // With the present table the turn's own limit is the lower one, about 49 to 54
                // km/h against a cruise of 55 to 80.
                return std::min(diff_.cruiseKmh, TurnKmh(28, diff_.bankDeg));
            case Module::Narrow:
            case Module::Bumps:
                return 45;
            default:
                return 50;
        }
    }

    // Pieces and centre line.

    Piece& NewPiece(PieceKind kind, ShapeKind shape, Rgb color) {
        Piece& p = track_.pieces.emplace_back();
        char id[8];
        // The count already includes the new piece, so ids start at p01.
        std::snprintf(id, sizeof id, "p%02zu", track_.pieces.size());
        p.id = id;
        p.kind = kind;
        p.shape = shape;
        p.color = color;
        return p;
    }
    // Chosen from the number of pieces already laid, so call it before the piece is added, as the
    // argument lists here do. Ramps, gaps and gates count as well.
    Rgb RoadColor() { return Hex((track_.pieces.size() % 2) ? palette_.road : palette_.roadAlt); }

    // Drops a point closer than 0.5 m to the last one. Neighbouring pieces both offer their shared
    // joint, and the first offer wins, so the joint keeps the speed and lock of the earlier piece.
    void Point(V p, double kmh, bool locked = false) {
        if (!line_.empty()) {
            const V d = p - line_.back().p;
            if (std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) < 0.5) return;
        }
        line_.push_back({p, kmh, locked});
    }
    // Points from the cursor along a straight run, the end point included.
    void PointsAlong(V from, V dir, double length, double kmh, bool locked = false) {
        // Rounding up keeps each step at 4 m or less: 18 m becomes five steps of 3.6 m. At least
        // one step is made, so the division below is never by zero.
        const int n = std::max(1, static_cast<int>(std::ceil(length / kPointSpacing)));
        for (int i = 0; i <= n; ++i) Point(from + dir * (length * i / n), kmh, locked);
    }

    // Adds a box on each side of a piece, 6 m wide and starting 2.5 m out from the road's edge.
    // For a 9 m road the centre is 10 m out and the box covers 7 to 13 m. Its top is 2 m below
    // lowestTop.
    void SideVolumes(V centre, double yaw, double halfWidth, double length, double lowestTop) {
        for (double side : {-1.0, 1.0}) {
            const V c = centre + Right(yaw) * (side * (halfWidth + 2.5 + 3));
            FailureVolume& f = track_.failures.emplace_back();
            f.where = FailureWhere::Side;
            f.volume = Box{F({c.x, lowestTop - 2 - 4, c.z}), Euler(0, yaw), F({6, 8, length})};
        }
    }

    // Lays a flat box from the cursor and moves the cursor to its far end. Callers that set the
    // piece moving pass false for sides, so it gets no side volumes.
    Piece& Straight(double length, double width, PieceKind kind, double kmh, Rgb color,
                    bool sides = true) {
        // The cursor is on the road surface, so the box centre sits half a thickness below it.
        const V centre = pos_ + Forward(yaw_) * (length / 2) - kUp * (kThickness / 2);
        Piece& p = NewPiece(kind, ShapeKind::Box, color);
        p.position = F(centre);
        p.rotation = Euler(0, yaw_);
        p.size = F({width, kThickness, length});
        if (sides) SideVolumes(centre, yaw_, width / 2, length, pos_.y);
        PointsAlong(pos_, Forward(yaw_), length, kmh);
        pos_ = pos_ + Forward(yaw_) * length;
        return track_.pieces.back();
    }

    // length is measured along the slope and angle is a positive number of degrees for both
    // directions. A ramp of 18 m at 4.8 degrees moves the cursor 17.94 m forward and 1.51 m up or
    // down.
    void Ramp(double length, double angle, bool up, double kmh, bool locked = false) {
        const double s = up ? 1 : -1;
        const V along = Forward(yaw_) * std::cos(Rad(angle)) + kUp * (s * std::sin(Rad(angle)));
        const V normal = kUp * std::cos(Rad(angle)) - Forward(yaw_) * (s * std::sin(Rad(angle)));
        // The half thickness is taken off along the slope's normal, not straight down, so that the
        // top face passes through the cursor.
        const V centre = pos_ + along * (length / 2) - normal * (kThickness / 2);
        Piece& p =
            NewPiece(up ? PieceKind::RampUp : PieceKind::RampDown, ShapeKind::Box, Hex(kRampColor));
        p.position = F(centre);
        // A negative pitch lifts the far end, hence the minus for a ramp that climbs.
        p.rotation = Euler(-s * angle, yaw_);
        p.size = F({kWidth, kThickness, length});
        const V end = pos_ + along * length;
        // The side boxes stay level, so they take the horizontal run and the lower of the two
        // ends.
        SideVolumes(centre, yaw_, kWidth / 2, length * std::cos(Rad(angle)),
                    std::min(pos_.y, end.y));
        PointsAlong(pos_, along, length, kmh, locked);
        pos_ = end;
    }

    // Lays an arc as a strip of cross sections in the piece's own frame, then moves the cursor to
    // its end and turns the heading. angle is positive; the side is drawn here, and a positive
    // signed angle turns right.
    void Turn(double angle, double radius, double bank, PieceKind kind, double kmh) {
        // Keep the heading within a quarter turn of the start so the track never folds back.
        double signedAngle = rng_.Chance(0.5) ? angle : -angle;
        // With the turn angles used, flipping is enough: at yaw 90 another +90 would give 180, so
        // the track turns back to 0. The small tolerance lets exactly 90 through.
        if (std::abs(yaw_ + signedAngle) > 90.001) signedAngle = -signedAngle;
        const double s = signedAngle > 0 ? 1 : -1;
        Piece& p = NewPiece(kind, ShapeKind::Strip, RoadColor());
        p.position = F(pos_);
        p.rotation = Euler(0, yaw_);
        p.thickness = static_cast<float>(kThickness);
        // Sections are at most 5 degrees apart, with at least six steps: 90 degrees gives 18 steps
        // and 45 gives 9.
        const int n = std::max(6, static_cast<int>(std::ceil(angle / 5)));
        V local;
        for (int i = 0; i <= n; ++i) {
            const double t = static_cast<double>(i) / n;
            const double phi = Rad(angle * t);
            local = {s * radius * (1 - std::cos(phi)), 0, radius * std::sin(phi)};
            // The level direction to the right of the path at this section; the road's two edges
            // are set out along it.
            const V lat{std::cos(s * phi), 0, -std::sin(s * phi)};
            // Bank eases in over the first quarter and out over the last.
            const double ease = std::clamp(std::min(t, 1 - t) * 4, 0.0, 1.0);
            // Smoothstep, so the bank starts and ends without a kink. At t = 0.125 ease is 0.5 and
            // half the bank is applied; from t = 0.25 to 0.75 it is full.
            const double beta = Rad(bank) * (ease * ease * (3 - 2 * ease));
            const double half = kWidth / 2;
            // The outer edge rises and the inner edge falls by the same amount, left being the
            // outer one when s is 1. The centre stays level, so the cursor's height needs no
            // change.
            const V left =
                local - lat * (half * std::cos(beta)) + kUp * (s * half * std::sin(beta));
            const V right =
                local + lat * (half * std::cos(beta)) - kUp * (s * half * std::sin(beta));
            p.sections.push_back(Section{F(left), F(right)});
            Point(pos_ + Yawed(local, yaw_), kmh);
        }
        // local still holds the last section's centre. Move the cursor before changing yaw_,
        // because the arc was built in the old heading's frame.
        pos_ = pos_ + Yawed(local, yaw_);
        yaw_ += signedAngle;
    }

    // A straight strip whose sections come from a height and roll profile along it.
    template <typename Profile>
    void StuntStrip(PieceKind kind, double length, double kmh, Profile profile) {
        Piece& p = NewPiece(kind, ShapeKind::Strip, Hex(kStuntColor));
        p.position = F(pos_);
        p.rotation = Euler(0, yaw_);
        p.thickness = static_cast<float>(kThickness);
        // Sections are 1 m apart or slightly less, and each also gives a centre line point.
        const int n = static_cast<int>(std::ceil(length));
        const double half = kWidth / 2;
        for (int i = 0; i <= n; ++i) {
            const double z = length * i / n;
            // The profile takes a fraction from 0 to 1 and returns metres of height and degrees of
            // roll; a positive roll lifts the left edge. Both values must be 0 at each end, or the
            // strip will not meet the flat pieces around it.
            const auto [height, roll] = profile(z / length);
            const double c = std::cos(Rad(roll)), sn = std::sin(Rad(roll));
            p.sections.push_back(Section{F({-half * c, height + half * sn, z}),
                                         F({half * c, height - half * sn, z})});
            Point(pos_ + Yawed({0, height, z}, yaw_), kmh);
        }
        SideVolumes(pos_ + Forward(yaw_) * (length / 2), yaw_, half, length, pos_.y);
        pos_ = pos_ + Forward(yaw_) * length;
    }

    Box TriggerAt(V roadPoint, double width) const {
        // Centred 2.5 m up and 5 m high, the box stands on the road, and it reaches 1 m past each
        // edge.
        return Box{F(roadPoint + kUp * 2.5), Euler(0, yaw_), F({width + 2, 5, 2})};
    }

    // Modules.

    void Lay(Module m, double nextKmh) {
        const double cruise = diff_.cruiseKmh;
        // Each case starts at the cursor and both begins and ends with a plain straight, so
        // modules can follow one another in any order. nextKmh matters only to Jump.
        switch (m) {
            case Module::Hill: {
                const double angle = 4 + chapter_ * 0.8;
                // Decides only which ramp comes first. Both have the same length and angle, so the
                // hill ends at the height where it began.
                const bool upFirst = pos_.y < startY_ + 4;
                Straight(16, kWidth, PieceKind::Straight, cruise, RoadColor());
                Ramp(18, angle, upFirst, cruise);
                Straight(rng_.Uniform(12, 24), kWidth, PieceKind::Straight, cruise, RoadColor());
                Ramp(18, angle, !upFirst, cruise);
                Straight(12, kWidth, PieceKind::Straight, cruise, RoadColor());
                break;
            }
            case Module::BankedTurn: {
                const double kmh = EntryKmh(m);
                Straight(12, kWidth, PieceKind::Straight, kmh, RoadColor());
                // Half the banked turns in chapter 1 are 45 degrees, the rest 90. Later chapters
                // skip this draw altogether, because the chapter is tested first.
                Turn(chapter_ == 1 && rng_.Chance(0.5) ? 45 : 90, 28, diff_.bankDeg,
                     PieceKind::BankedTurn, kmh);
                Straight(14, kWidth, PieceKind::Straight, kmh, RoadColor());
                break;
            }
            case Module::TightTurn: {
                const double kmh = EntryKmh(m);
                Straight(16, kWidth, PieceKind::Straight, kmh, RoadColor());
                Turn(90, 12, 0, PieceKind::TightTurn, kmh);
                Straight(14, kWidth, PieceKind::Straight, kmh, RoadColor());
                break;
            }
            case Module::Jump:
                Jump(nextKmh);
                break;
            case Module::Narrow: {
                Straight(10, kWidth, PieceKind::Straight, 45, RoadColor());
                Straight(rng_.Uniform(20, 30 + chapter_ * 4), diff_.narrowWidth, PieceKind::Narrow,
                         45, RoadColor());
                Straight(10, kWidth, PieceKind::Straight, 45, RoadColor());
                break;
            }
            case Module::Bumps: {
                const double height = 0.25 + 0.05 * chapter_;
                const double wave = 7.5;
                // A whole number of waves, so the profile comes back to 0 at the end. Chapter 4
                // gives 3 + 2 = 5 bumps over 37.5 m.
                const double length = wave * (3 + chapter_ / 2);
                Straight(10, kWidth, PieceKind::Straight, 45, RoadColor());
                StuntStrip(PieceKind::StuntBumps, length, 45, [&](double t) {
                    // t · length is the distance in metres, and squaring the sine gives one bump
                    // per 7.5 m that never dips below the road.
                    const double b = std::sin(kPi * t * length / wave);
                    return std::pair{height * b * b, 0.0};
                });
                Straight(10, kWidth, PieceKind::Straight, 45, RoadColor());
                break;
            }
            case Module::Twist: {
                const double roll = (rng_.Chance(0.5) ? 1 : -1) * (10 + 2 * chapter_);
                Straight(10, kWidth, PieceKind::Straight, 50, RoadColor());
                StuntStrip(PieceKind::StuntTwist, 40, 50, [&](double t) {
                    // Half a sine wave: level at both ends, full roll in the middle, which is 20
                    // degrees either way in chapter 5.
                    return std::pair{0.0, roll * std::sin(kPi * t)};
                });
                Straight(10, kWidth, PieceKind::Straight, 50, RoadColor());
                break;
            }
            case Module::Sway: {
                const int count = chapter_ >= 6 ? 2 : 1;
                Straight(12, kWidth, PieceKind::Straight, 50, RoadColor());
                for (int i = 0; i < count; ++i) {
                    Piece& p =
                        Straight(20, kWidth, PieceKind::Straight, 50, Hex(kSwayColor), false);
                    p.prop.kind = PropKind::LeftRightMove;
                    p.prop.delta = static_cast<float>(Round3(rng_.Uniform(1.0, 1.5)));
                    p.prop.xSpeed =
                        static_cast<float>(Round3(diff_.swaySpeed * rng_.Uniform(0.8, 1.2)));
                }
                Straight(12, kWidth, PieceKind::Straight, 50, RoadColor());
                break;
            }
            case Module::AutoMove:
            case Module::AutoRotate:
            case Module::Bridge: {
                const double kmh = 55;
                // The distance from the trigger to the special piece: 1.5 seconds at 55 km/h is
                // 22.9 m, just above the 22 m floor. The straight is 6 m longer, so the trigger
                // stands 6 m after its start.
                const double lead = std::max(22.0, Ms(kmh) * 1.5);
                Straight(lead + 6, kWidth, PieceKind::Straight, kmh, RoadColor());
                const V trigger = pos_ - Forward(yaw_) * lead;
                const std::uint32_t color = m == Module::AutoMove     ? kAutoMoveColor
                                            : m == Module::AutoRotate ? kAutoRotateColor
                                                                      : kBridgeColor;
                Piece& p = Straight(m == Module::AutoRotate ? 16 : 20, kWidth, PieceKind::Straight,
                                    kmh, Hex(color), false);
                p.prop.trigger = TriggerAt(trigger, kWidth);
                if (m == Module::AutoMove) {
                    p.prop.kind = PropKind::AutoMove;
                } else if (m == Module::AutoRotate) {
                    p.prop.kind = PropKind::AutoRotate;
                    // Save the driving rotation before the next line overwrites it. Straight has
                    // already moved the cursor and placed the centre line along the road, so
                    // turning the piece does not affect what follows.
                    p.prop.newRotation = p.rotation;
                    p.rotation = Euler(0, yaw_ + 90);  // lies across the road until the car comes
                } else {
                    p.prop.kind = PropKind::SetSceneObject;
                    p.prop.status = true;
                    p.prop.playSound = true;
                    p.prop.audioClipIndex = 2;
                }
                Straight(12, kWidth, PieceKind::Straight, kmh, RoadColor());
                break;
            }
            case Module::Gate: {
                const double kmh = 55;
                // Here the floor wins, as 0.9 seconds at 55 km/h is only 13.75 m. On the 22 m
                // straight the wall stands 4 m before the end and the trigger 4 m after the start.
                const double lead = std::max(14.0, Ms(kmh) * 0.9);
                Straight(lead + 8, kWidth, PieceKind::Straight, kmh, RoadColor());
                const V wall = pos_ - Forward(yaw_) * 4;
                // The gate stands on a straight that is already laid, so it is added directly and
                // moves neither the cursor nor the centre line.
                Piece& p = NewPiece(PieceKind::Gate, ShapeKind::Box, Hex(kGateColor));
                p.position = F(wall + kUp * 1.5);
                p.rotation = Euler(0, yaw_);
                p.size = F({kWidth, 3, 0.6});
                p.prop.kind = PropKind::SetSceneObject;
                p.prop.status = false;
                p.prop.playSound = true;
                p.prop.audioClipIndex = 2;
                p.prop.trigger = TriggerAt(wall - Forward(yaw_) * lead, kWidth);
                Straight(12, kWidth, PieceKind::Straight, kmh, RoadColor());
                break;
            }
        }
    }

    // Height of a launch at speed v (m/s) and angle theta over horizontal distance x.
    static double Flight(double v, double theta, double x) {
        // The height is relative to the launch point and negative below it. theta is in radians,
        // unlike most angles here, and air drag is ignored.
        const double c = std::cos(theta);
        return x * std::tan(theta) - kG * x * x / (2 * v * v * c * c);
    }

    // Lays a run-up, a kicker, an empty gap, a landing ramp and a flat with room to brake. The gap
    // is drawn first, then the launch speed is worked out from it, and the lengths before and
    // after follow from that speed.
    void Jump(double nextKmh) {
        const double theta = Rad(diff_.kickerDeg);
        const double drop = 1.0 + 0.2 * chapter_;
        double gap = rng_.Uniform(diff_.gapMin, diff_.gapMax);
        // The slowest launch that still puts the wheels 3 m past the landing edge, 0.3 m high.
        const double x = gap + 3;
        // Solves Flight(v, theta, x) = 0.3 - drop for v. With a gap of 5 m, a kicker of 8 degrees
        // and a drop of 1.4 m, x is 8 and v comes to about 12.0 m/s, or 43.2 km/h.
        const double need = std::sqrt(
            kG * x * x / (2 * std::pow(std::cos(theta), 2) * (x * std::tan(theta) + drop - 0.3)));
        // Dividing by 0.78 means that a car at 78% of the target still clears the gap: 43.2
        // becomes 55.4, rounded up to 56.
        const double kmh = std::clamp(std::ceil(3.6 * need / 0.78), 55.0, 110.0);
        const double prev = line_.empty() ? 0 : line_.back().kmh;
        // The distance needed to gain the speed, (v² - u²) / 2a, plus 15 m. From 29.7 to 56 km/h
        // that is 34.8 + 15 = 49.8 m; a smaller gain falls back on 35 m.
        const double runUp =
            std::max(35.0, (Ms(kmh) * Ms(kmh) - Ms(prev) * Ms(prev)) / (2 * kAccelerate) + 15);

        Straight(runUp, kWidth, PieceKind::Straight, kmh, RoadColor());
        Ramp(8, diff_.kickerDeg, true, kmh, true);
        const V lip = pos_;
        // Rounded before use, so the cursor moves by exactly the gap that the piece records.
        gap = Round3(gap);
        Piece& g = NewPiece(PieceKind::Gap, ShapeKind::None, Rgb{});
        g.position = F(lip + Forward(yaw_) * (gap / 2));
        g.rotation = Euler(0, yaw_);
        g.size = F({kWidth, 0, gap});
        // The cursor crosses the gap without adding points, so the centre line goes straight from
        // the lip to the landing edge.
        pos_ = lip + Forward(yaw_) * gap - kUp * drop;
        Ramp(kLandingRamp, kLandingSlope, false, kmh, true);

        // The fastest expected launch must come down on the landing flat, with room to brake.
        const double fast = Ms(kmh) * 1.15;
        const double rampRun = kLandingRamp * std::cos(Rad(kLandingSlope));
        // The height of the landing flat measured from the lip, the same origin that Flight uses:
        // -1.4 - 1.25 = -2.65 m for a drop of 1.4 m.
        const double flatY = -drop - kLandingRamp * std::sin(Rad(kLandingSlope));
        // Steps forward by 0.25 m until the fast car has fallen to the flat's height; the limit of
        // 200 ends the search in any case. For the 5 m gap at 56 km/h it stops at 18.5 m.
        double land = gap;
        while (Flight(fast, theta, land) > flatY && land < 200) land += 0.25;
        // The distance to slow to the next module's speed: 56 to 40 km/h at 3.5 m/s² takes 16.9 m.
        // It is zero when the next speed is higher.
        const double brake =
            std::max(0.0, (Ms(kmh) * Ms(kmh) - Ms(nextKmh) * Ms(nextKmh)) / (2 * kBrake));
        const double flat = std::max(25.0, land - gap - rampRun + 15) + brake;
        // The locked part reaches 8 m past the touchdown and the flat at least 15 m, so the second
        // straight is always at least 7 m long.
        const double landingLocked = std::max(0.0, land - gap - rampRun + 8);
        Straight(landingLocked, kWidth, PieceKind::Straight, kmh, RoadColor());
        // Walks back over the landing, both ramps and the run-up while the speed is unchanged.
        // Without the lock PlanSpeeds could lower the launch speed to suit a slow module after the
        // jump, and the car would fall short.
        for (auto it = line_.rbegin(); it != line_.rend() && it->kmh == kmh; ++it)
            it->locked = true;
        // Left unlocked, so that braking for the next module can be planned here.
        Straight(flat - landingLocked, kWidth, PieceKind::Straight, kmh, RoadColor());
    }

    // A level 24 m straight with the checkpoint 6 m in. A revived car starts just above that
    // point, facing along the road with 18 m ahead of it.
    void Rest(double kmh) {
        Straight(6, kWidth, PieceKind::Straight, kmh, RoadColor());
        const V at = pos_;
        Checkpoint& c = track_.checkpoints.emplace_back();
        c.volume = Box{F(at + kUp * 3), Euler(0, yaw_), F({kWidth + 2, 6, 3})};
        c.revive = Pose{F(at + kUp * kReviveHeight), Euler(0, yaw_)};
        Straight(18, kWidth, PieceKind::Straight, kmh, RoadColor());
    }

    void StartPlatform() {
        const double length = 30, width = 14;
        // The platform covers z from 0 to 30 with its top at startY_, and the cursor starts at its
        // far end. The centre line begins at the spawn point instead, at z = 8.
        pos_ = {0, startY_, length};
        yaw_ = 0;
        track_.start.platform =
            Box{F({0, startY_ - 0.5, length / 2}), Euler(0, 0), F({width, 1, length})};
        track_.start.spawn = Pose{F({0, startY_ + kReviveHeight, 8}), Euler(0, 0)};
        track_.start.color = Hex(kStartColor);
        SideVolumes({0, startY_, length / 2}, 0, width / 2, length, startY_);
        PointsAlong({0, startY_, 8}, Forward(0), length - 8, 40);
        Straight(20, kWidth, PieceKind::Straight, diff_.cruiseKmh, RoadColor());
    }

    void Finish() {
        const double length = 60, width = 12;
        Straight(length, width, PieceKind::Finish, 40, Hex(kFinishColor));
        // The finish box stands 10 m into the straight and leaves 50 m to stop; from 40 km/h the
        // planned braking needs about 18 m.
        const V at = pos_ - Forward(yaw_) * (length - 10);
        track_.finish = Box{F(at + kUp * 3), Euler(0, yaw_), F({width + 2, 6, 4})};
    }

    // Braking zones: a point may ask no more than the car can lose before the next one.
    void PlanSpeeds() {
        // Works from the end backwards, so a lowered speed is passed on to the points before it.
        // line_ must not be empty, or the unsigned index would wrap; the start platform has
        // already filled it.
        for (std::size_t i = line_.size() - 1; i > 0; --i) {
            LinePoint& a = line_[i - 1];
            const LinePoint& b = line_[i];
            // A locked point keeps its own speed but still limits the points before it.
            if (a.locked) continue;
            const V d = b.p - a.p;
            const double dist = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
            // From v² = u² + 2ad: 4 m before a point at 40 km/h, no more than 44.3 is allowed.
            // Speeds are only ever lowered here.
            const double cap = 3.6 * std::sqrt(Ms(b.kmh) * Ms(b.kmh) + 2 * kBrake * dist);
            a.kmh = std::min(a.kmh, cap);
        }
        for (const LinePoint& p : line_) {
            track_.centreLine.push_back(CentrePoint{F(p.p), static_cast<float>(std::round(p.kmh))});
        }
    }

    void UnderVolume() {
        double minX = 1e9, maxX = -1e9, minZ = 1e9, maxZ = -1e9, minY = 1e9;
        for (const LinePoint& p : line_) {
            minX = std::min(minX, p.p.x), maxX = std::max(maxX, p.p.x);
            minZ = std::min(minZ, p.p.z), maxZ = std::max(maxZ, p.p.z);
            minY = std::min(minY, p.p.y);
        }
        const double margin = 60;
        FailureVolume& f = track_.failures.emplace_back();
        f.where = FailureWhere::Under;
        // The box top is 12 m below the lowest centre line point, and the box reaches 60 m past
        // the line on each side.
        f.volume = Box{F({(minX + maxX) / 2, minY - 12 - 5, (minZ + maxZ) / 2}), Euler(0, 0),
                       F({maxX - minX + 2 * margin, 10, maxZ - minZ + 2 * margin})};
    }

    void Billboards() {
        double travelled = 0, nextAt = 40;
        int side = 1, text = index_;
        for (std::size_t i = 1; i < line_.size(); ++i) {
            const V d = line_[i].p - line_[i - 1].p;
            travelled += std::sqrt(d.x * d.x + d.z * d.z);
            // Waits for the first point past the mark, and skips a step with no horizontal length,
            // which has no heading to place a board by.
            if (travelled < nextAt || std::abs(d.x) + std::abs(d.z) < 1e-6) continue;
            const double yaw = std::atan2(d.x, d.z) * 180 / kPi;
            // Boards stand 16 m from the centre line, right and left in turn.
            const V at = line_[i].p + Right(yaw) * (side * 16.0) + kUp * 5;
            const std::uint32_t colors[] = {0xffd54f, 0x4fc3f7, 0xff8a65, 0xaed581};
            track_.billboards.push_back(Billboard{
                F(at),
                {8, 4},
                Hex(colors[text % 4]),
                kBillboardTexts[static_cast<std::size_t>(text) % kBillboardTexts.size()]});
            ++text;
            side = -side;
            // Counted from the last mark and not from the point used, so the spacing does not
            // drift.
            nextAt += 80;
        }
    }

    void Sky() {
        track_.sky.top = Hex(palette_.skyTop);
        track_.sky.horizon = Hex(palette_.skyHorizon);
        // Spreads the levels around the circle: level 10 gives 370 % 360 = 10 degrees.
        track_.sky.rotation = static_cast<float>((level_ * 37) % 360);
        track_.sky.rotationSpeed = static_cast<float>(1 + 0.5 * (index_ % 3));
    }

    // A centre line point in full precision, with a speed that PlanSpeeds may lower unless it is
    // locked.
    struct LinePoint {
        V p;
        double kmh;
        bool locked;
    };

    int level_, chapter_, index_;
    Rng rng_;
    Difficulty diff_;
    Palette palette_;
    TrackData track_;
    std::vector<LinePoint> line_;
    // The middle of the road surface at the end of the last piece laid.
    V pos_;
    // The heading in degrees, kept between -90 and 90 by Turn.
    double yaw_ = 0;
    double startY_ = 30;
};

}  // namespace

// Builds a new Layout for each call, so results do not depend on which levels were generated
// before.
TrackData GenerateTrack(int level) {
    return Layout(level).Build();
}

}  // namespace sky::trackgen
