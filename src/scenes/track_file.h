// Track files: the plain data of one track, read from and written to content/tracks/*.json.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/surface_material.h"

namespace sky::trackfile {

// Metres, y up; rotations are Euler angles in degrees (pitch about x, yaw about y, roll about z),
// applied roll first, then pitch, then yaw.
using Vec3 = std::array<float, 3>;

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

struct Pose {
    Vec3 position{};
    Vec3 rotation{};
    bool operator==(const Pose&) const = default;
};

// A box centred on its position.
struct Box {
    Vec3 position{};
    Vec3 rotation{};
    Vec3 size{};
    bool operator==(const Box&) const = default;
};

enum class PieceKind {
    Straight,
    RampUp,
    RampDown,
    Gap,
    BankedTurn,
    TightTurn,
    Narrow,
    StuntBumps,
    StuntTwist,
    Gate,
    Finish
};

enum class ShapeKind { Box, Strip, None };

// One cross-section of a strip piece, in the piece's local frame: the road's left and right edge
// on its top surface.
struct Section {
    Vec3 left{};
    Vec3 right{};
    bool operator==(const Section&) const = default;
};

enum class PropKind { None, LeftRightMove, AutoMove, AutoRotate, SetSceneObject };

// The moving or switching behaviour of a piece and the settings of its component.
struct Prop {
    PropKind kind = PropKind::None;
    float delta = 1.5f;  // LeftRightMove
    float xSpeed = 0, ySpeed = 0, zSpeed = 0;
    Vec3 newRotation{};          // AutoRotate
    bool status = false;         // SetSceneObject
    bool playSound = false;      // SetSceneObject
    int audioClipIndex = 0;      // SetSceneObject
    std::optional<Box> trigger;  // every kind but LeftRightMove
    bool operator==(const Prop&) const = default;
};

struct Piece {
    std::string id;
    PieceKind kind = PieceKind::Straight;
    ShapeKind shape = ShapeKind::Box;
    Vec3 position{};
    Vec3 rotation{};
    Vec3 size{};                    // box: full extents; gap: (width, 0, length)
    std::vector<Section> sections;  // strip
    float thickness = 0.5f;         // strip
    Rgb color{};
    // The top surface's material; absent: the one its kind and prop give (MaterialOf).
    std::optional<SurfaceMaterial> material;
    // Finish pieces: the finish line's material; absent: the chequer.
    std::optional<SurfaceMaterial> line;
    Prop prop;
    bool operator==(const Piece&) const = default;
};

struct StartPlatform {
    Box platform;
    Pose spawn;
    Rgb color{};
    // The start line's material; absent: the chequer.
    std::optional<SurfaceMaterial> line;
    bool operator==(const StartPlatform&) const = default;
};

struct Checkpoint {
    Box volume;
    Pose revive;
    bool operator==(const Checkpoint&) const = default;
};

enum class FailureWhere { Under, Side };

struct FailureVolume {
    FailureWhere where = FailureWhere::Under;
    Box volume;
    bool operator==(const FailureVolume&) const = default;
};

struct Sky {
    Rgb top{}, horizon{};
    float rotation = 0;       // starting value of the sky's rotation property, degrees
    float rotationSpeed = 0;  // degrees per second
    bool operator==(const Sky&) const = default;
};

struct Billboard {
    Vec3 position{};
    std::array<float, 2> size{};
    Rgb color{};
    std::string text;
    bool operator==(const Billboard&) const = default;
};

// Settings of the in-air aids that the gameplay set-up puts on the player's car for this track.
struct CarAids {
    bool boundRotationZ = false;
    bool rotateToNormal = false;
    bool operator==(const CarAids&) const = default;
};

struct CentrePoint {
    Vec3 position{};
    float speedKmh = 0;
    bool operator==(const CentrePoint&) const = default;
};

struct TrackData {
    int format = 1;
    bool generated = false;
    int level = 0;
    int chapter = 0;
    std::string name;
    StartPlatform start;
    std::vector<Piece> pieces;
    std::vector<Checkpoint> checkpoints;
    Box finish;
    std::vector<FailureVolume> failures;
    Sky sky;
    std::vector<Billboard> billboards;
    CarAids carAids;
    std::vector<CentrePoint> centreLine;
    bool operator==(const TrackData&) const = default;
};

// Either a track or a sentence that names the file and the field at fault.
struct ParseResult {
    std::optional<TrackData> track;
    std::string error;
    explicit operator bool() const { return track.has_value(); }
};

inline constexpr int kFormat = 1;
inline constexpr int kTrackCount = 60;

ParseResult ParseTrack(std::string_view text, std::string_view fileName);
ParseResult LoadTrackFile(const std::filesystem::path& path);

// The canonical text of a track: two-space indents, number arrays on one line, fixed key order.
std::string WriteTrack(const TrackData& track);

// "track07.json" for level 7.
std::string TrackFileName(int level);
// The file of a level: under the content folder, or under the folder given to UseTracksFolder.
std::filesystem::path TrackPath(int level);
// Points TrackPath at another folder (tests and tools); an empty path goes back to the content.
void UseTracksFolder(const std::filesystem::path& folder);

std::string_view ToString(PieceKind kind);
std::string_view ToString(ShapeKind kind);
std::string_view ToString(PropKind kind);
std::string_view ToString(FailureWhere where);

}  // namespace sky::trackfile
