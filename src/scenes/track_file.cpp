// Reading and writing track files, with errors that name the file and the field.
#include "scenes/track_file.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "platform/core/number_text.h"

namespace sky::trackfile {
namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// Turns JSON text into TrackData and back, and works out where a level's file lies. LoadTrackFile
// hands a file's text to ParseTrack, which walks the parsed document with Readers that carry the
// path of their field. The first wrong field throws a FieldError, which ParseTrack turns into
// error text, so no half-read track gets out. WriteTrack goes the other way: the ToJson functions
// build an ordered document and Emit lays it out. Both directions share the name tables. The
// folder set by UseTracksFolder is the one thing kept between calls.
struct FieldError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// N must equal the number of entries. A larger N would pad the table with the first enumerator
// under an empty name, and Enumerated would then accept an empty text.
template <typename Enum, std::size_t N>
struct Names {
    std::array<std::pair<Enum, std::string_view>, N> items;
};

// These texts are the file format: changing one makes existing files unreadable. An enumerator
// without an entry would be written as "?", which the reader refuses.
constexpr Names<PieceKind, 11> kPieceKinds{{{
    {PieceKind::Straight, "straight"},
    {PieceKind::RampUp, "ramp_up"},
    {PieceKind::RampDown, "ramp_down"},
    {PieceKind::Gap, "gap"},
    {PieceKind::BankedTurn, "banked_turn"},
    {PieceKind::TightTurn, "tight_turn"},
    {PieceKind::Narrow, "narrow"},
    {PieceKind::StuntBumps, "stunt_bumps"},
    {PieceKind::StuntTwist, "stunt_twist"},
    {PieceKind::Gate, "gate"},
    {PieceKind::Finish, "finish"},
}}};
constexpr Names<ShapeKind, 3> kShapeKinds{{{
    {ShapeKind::Box, "box"},
    {ShapeKind::Strip, "strip"},
    {ShapeKind::None, "none"},
}}};
// The spelling counts, since Enumerated compares the text exactly: "none" is lower case, while the
// other names are written like their enumerators.
constexpr Names<PropKind, 5> kPropKinds{{{
    {PropKind::None, "none"},
    {PropKind::LeftRightMove, "LeftRightMove"},
    {PropKind::AutoMove, "AutoMove"},
    {PropKind::AutoRotate, "AutoRotate"},
    {PropKind::SetSceneObject, "SetSceneObject"},
}}};
constexpr Names<FailureWhere, 2> kFailureWheres{{{
    {FailureWhere::Under, "under"},
    {FailureWhere::Side, "side"},
}}};

// Searches the table in order. The view points at a string literal, so it stays valid after the
// call.
template <typename Enum, std::size_t N>
std::string_view NameOf(const Names<Enum, N>& names, Enum value) {
    for (const auto& [v, name] : names.items) {
        if (v == value) return name;
    }
    return "?";
}

// Walks a parsed document while remembering the path of the field being read.
class Reader {
  public:
    // Keeps a reference to the node, not a copy, so the parsed document must outlive the Reader
    // and those made from it.
    Reader(const Json& node, std::string path) : node_(node), path_(std::move(path)) {}

    // Steps down to a required field. A missing key is reported under the child's path, such as
    // "start.spawn: missing", while a node of the wrong type is reported under its own path.
    Reader Field(std::string_view key) const {
        if (!node_.is_object()) Fail("expected an object");
        auto it = node_.find(key);
        if (it == node_.end()) throw FieldError(Join(key) + ": missing");
        return Reader(*it, Join(key));
    }
    // Guards the optional fields: call it before Field, which throws on a missing key. A key that
    // holds null counts as present, so the read that follows refuses it.
    bool Has(std::string_view key) const { return node_.is_object() && node_.contains(key); }

    // Gives each element its own path, counted from 0, so the third piece reports as "pieces[2]".
    // An empty array passes here; callers that need entries check for themselves.
    std::vector<Reader> Items() const {
        if (!node_.is_array()) Fail("expected an array");
        std::vector<Reader> items;
        for (std::size_t i = 0; i < node_.size(); ++i) {
            items.emplace_back(node_[i], path_ + "[" + std::to_string(i) + "]");
        }
        return items;
    }

    // Whole numbers are accepted too, so 12 and 12.0 read alike.
    float Float() const {
        if (!node_.is_number()) Fail("expected a number");
        return InFloatRange(node_);
    }
    // The library tells 3 from 3.0 by how it is written, and 3.0 is refused here.
    int Int() const {
        if (!node_.is_number_integer()) Fail("expected a whole number");
        return node_.get<int>();
    }
    bool Bool() const {
        if (!node_.is_boolean()) Fail("expected true or false");
        return node_.get<bool>();
    }
    std::string String() const {
        if (!node_.is_string()) Fail("expected a text");
        return node_.get<std::string>();
    }
    // Needs exactly N numbers. A bad element is reported under the array's path, without its
    // index, because the elements get no Reader of their own.
    template <std::size_t N>
    std::array<float, N> Floats() const {
        if (!node_.is_array() || node_.size() != N) {
            Fail("expected an array of " + std::to_string(N) + " numbers");
        }
        std::array<float, N> out{};
        for (std::size_t i = 0; i < N; ++i) {
            if (!node_[i].is_number()) {
                Fail("expected an array of " + std::to_string(N) + " numbers");
            }
            out[i] = InFloatRange(node_[i]);
        }
        return out;
    }
    // A JSON number past the float range would become infinite, which the writer cannot write
    // back and physics cannot place.
    float InFloatRange(const Json& number) const {
        const double value = number.get<double>();
        // Written as a negated "<=" so that NaN, for which comparisons are false, fails as well.
        // 1e39 is refused, since the largest float is about 3.4e38.
        if (!(std::fabs(value) <= std::numeric_limits<float>::max()))
            Fail("expected a number within the float range");
        return static_cast<float>(value);
    }
    Rgb Color() const {
        // A node that is not a text becomes an empty string, fails the length test below and so
        // gets the same message as a malformed colour.
        std::string text = node_.is_string() ? node_.get<std::string>() : std::string();
        unsigned r = 0, g = 0, b = 0;
        char tail = 0;
        // Two hex digits go to each channel: "#ff8000" gives 255, 128, 0. The result must be
        // exactly 3, as a fourth match would mean a character was left over.
        if (text.size() != 7 || std::sscanf(text.c_str(), "#%2x%2x%2x%c", &r, &g, &b, &tail) != 3) {
            Fail("expected a colour \"#rrggbb\"");
        }
        return Rgb{static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                   static_cast<std::uint8_t>(b)};
    }
    // Maps a name back to its enumerator, the reverse of NameOf. On failure the message lists the
    // names in table order, such as "expected one of box, strip, none".
    template <typename Enum, std::size_t N>
    Enum Enumerated(const Names<Enum, N>& names) const {
        std::string text = node_.is_string() ? node_.get<std::string>() : std::string();
        for (const auto& [v, name] : names.items) {
            if (name == text) return v;
        }
        std::string allowed;
        for (const auto& item : names.items) {
            allowed += (allowed.empty() ? "" : ", ") + std::string(item.second);
        }
        Fail("expected one of " + allowed);
    }
    // Works like Enumerated, but takes the names from the surface material list, so the message
    // follows that list.
    SurfaceMaterial Material() const {
        const std::string text = node_.is_string() ? node_.get<std::string>() : std::string();
        if (auto material = SurfaceMaterialFromName(text)) return *material;
        std::string allowed;
        for (const SurfaceMaterialInfo& info : SurfaceMaterials())
            allowed += (allowed.empty() ? "" : ", ") + std::string(info.name);
        Fail("expected one of " + allowed);
    }
    // Being noreturn lets Enumerated and Material end on this call without a return value.
    [[noreturn]] void Fail(const std::string& what) const { throw FieldError(path_ + ": " + what); }

  private:
    // The root's path is empty, so its fields get no leading dot: "level" at the top,
    // "pieces[2].size" further down.
    std::string Join(std::string_view key) const {
        return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
    }

    const Json& node_;
    std::string path_;
};

// Zero is allowed, because a gap's size is (width, 0, length).
Vec3 ReadSize(const Reader& r) {
    Vec3 size = r.Floats<3>();
    for (float s : size) {
        if (s < 0) r.Fail("sizes must not be negative");
    }
    return size;
}

// Braced initialisers run left to right, so position is read and checked before rotation. ReadBox
// relies on the same order.
Pose ReadPose(const Reader& r) {
    return Pose{r.Field("position").Floats<3>(), r.Field("rotation").Floats<3>()};
}

Box ReadBox(const Reader& r) {
    return Box{r.Field("position").Floats<3>(), r.Field("rotation").Floats<3>(),
               ReadSize(r.Field("size"))};
}

// Reads just the settings its kind uses and leaves the others at their defaults. Each setting a
// kind does use must be in the file, even where Prop has a default, as with delta.
Prop ReadProp(const Reader& r) {
    Prop prop;
    prop.kind = r.Field("type").Enumerated(kPropKinds);
    switch (prop.kind) {
        case PropKind::None:
            break;
        case PropKind::LeftRightMove:
            prop.delta = r.Field("delta").Float();
            prop.xSpeed = r.Field("Xspeed").Float();
            prop.ySpeed = r.Field("Yspeed").Float();
            prop.zSpeed = r.Field("Zspeed").Float();
            break;
        case PropKind::AutoMove:
            prop.trigger = ReadBox(r.Field("trigger"));
            break;
        case PropKind::AutoRotate:
            prop.newRotation = r.Field("newRotation").Floats<3>();
            prop.trigger = ReadBox(r.Field("trigger"));
            break;
        case PropKind::SetSceneObject:
            prop.status = r.Field("status").Bool();
            prop.playSound = r.Field("playSound").Bool();
            prop.audioClipIndex = r.Field("audioClipIndex").Int();
            prop.trigger = ReadBox(r.Field("trigger"));
            break;
    }
    return prop;
}

Piece ReadPiece(const Reader& r) {
    Piece piece;
    piece.id = r.Field("id").String();
    piece.kind = r.Field("kind").Enumerated(kPieceKinds);
    piece.shape = r.Field("shape").Enumerated(kShapeKinds);
    piece.position = r.Field("position").Floats<3>();
    piece.rotation = r.Field("rotation").Floats<3>();
    piece.color = r.Field("color").Color();
    if (r.Has("material")) piece.material = r.Field("material").Material();
    if (r.Has("line")) piece.line = r.Field("line").Material();
    // The shape, not the kind, decides which fields are needed. A piece of shape "none" still
    // takes the else branch and must give a size.
    if (piece.shape == ShapeKind::Strip) {
        piece.thickness = r.Field("thickness").Float();
        // Kept in a variable so that the count check after the loop can report under the path of
        // the whole list.
        Reader sections = r.Field("sections");
        for (const Reader& s : sections.Items()) {
            // The left edge comes first, then the right: [-4, 0, 0, 4, 0, 0] is a section 8 m wide
            // around the piece's origin.
            std::array<float, 6> edge = s.Floats<6>();
            piece.sections.push_back(
                Section{{edge[0], edge[1], edge[2]}, {edge[3], edge[4], edge[5]}});
        }
        // One section is only a line across the road; a surface needs a second one to span to.
        if (piece.sections.size() < 2) sections.Fail("a strip needs at least 2 sections");
    } else {
        piece.size = ReadSize(r.Field("size"));
    }
    // Without a "prop" field the piece keeps PropKind::None, the same value an explicit "none"
    // gives.
    if (r.Has("prop")) piece.prop = ReadProp(r.Field("prop"));
    return piece;
}

// Reads the fields in a fixed order and stops at the first error, so a file with several mistakes
// reports one at a time. Keys it does not ask for are ignored.
TrackData ReadTrack(const Reader& root) {
    TrackData track;
    track.format = root.Field("format").Int();
    // Checked before the rest, so that a file in another format is reported as such and not as one
    // with missing fields.
    if (track.format != kFormat) {
        root.Field("format").Fail("unsupported format " + std::to_string(track.format) +
                                  ", expected " + std::to_string(kFormat));
    }
    // May be left out and then means false, but if present it must be true or false.
    track.generated = root.Has("generated") && root.Field("generated").Bool();
    track.level = root.Field("level").Int();
    track.chapter = root.Field("chapter").Int();
    track.name = root.Field("name").String();

    Reader start = root.Field("start");
    track.start.platform = ReadBox(start.Field("platform"));
    track.start.spawn = ReadPose(start.Field("spawn"));
    track.start.color = start.Field("color").Color();
    if (start.Has("line")) track.start.line = start.Field("line").Material();

    Reader pieces = root.Field("pieces");
    for (const Reader& p : pieces.Items()) track.pieces.push_back(ReadPiece(p));
    // The count is checked after the loop, on the Reader of the list, so the error names "pieces".
    // Checkpoints and failures follow the same pattern.
    if (track.pieces.empty()) pieces.Fail("a track needs at least one piece");

    Reader checkpoints = root.Field("checkpoints");
    for (const Reader& c : checkpoints.Items()) {
        track.checkpoints.push_back(
            Checkpoint{ReadBox(c.Field("volume")), ReadPose(c.Field("revive"))});
    }
    if (track.checkpoints.empty()) checkpoints.Fail("a track needs at least one checkpoint");

    track.finish = ReadBox(root.Field("finish"));

    Reader failures = root.Field("failures");
    for (const Reader& f : failures.Items()) {
        track.failures.push_back(
            FailureVolume{f.Field("where").Enumerated(kFailureWheres), ReadBox(f.Field("volume"))});
    }
    if (track.failures.empty()) failures.Fail("a track needs at least one failure volume");

    Reader sky = root.Field("sky");
    track.sky.top = sky.Field("top").Color();
    track.sky.horizon = sky.Field("horizon").Color();
    track.sky.rotation = sky.Field("rotation").Float();
    track.sky.rotationSpeed = sky.Field("rotationSpeed").Float();

    // The billboards may be an empty list, unlike the other lists here. The temporary Reader from
    // Field may go before the loop runs, because its items refer to the document and not to it.
    for (const Reader& b : root.Field("billboards").Items()) {
        track.billboards.push_back(Billboard{b.Field("position").Floats<3>(),
                                             b.Field("size").Floats<2>(), b.Field("color").Color(),
                                             b.Field("text").String()});
    }

    Reader aids = root.Field("carAids");
    track.carAids.boundRotationZ = aids.Field("boundRotationZ").Bool();
    track.carAids.rotateToNormal = aids.Field("rotateToNormal").Bool();

    Reader line = root.Field("centreLine");
    for (const Reader& p : line.Items()) {
        // Each point is x, y, z and a target speed in km/h: [0, 1, 40, 90] means 90 km/h at (0, 1,
        // 40). Zero is refused along with negative speeds.
        std::array<float, 4> point = p.Floats<4>();
        if (point[3] <= 0) p.Fail("target speed must be above 0 km/h");
        track.centreLine.push_back(CentrePoint{{point[0], point[1], point[2]}, point[3]});
    }
    if (track.centreLine.size() < 2) line.Fail("the centre line needs at least 2 points");
    return track;
}

// Writing.

// A float as the double with the same shortest decimal text, so files show 12.5, not 12.500000001.
double Clean(float value) {
    // Widening 0.1f directly would put 0.10000000149011612 in the file.
    return std::strtod(ShortestText(value).c_str(), nullptr);
}

OrderedJson Numbers(std::initializer_list<float> values) {
    OrderedJson out = OrderedJson::array();
    for (float v : values) out.push_back(Clean(v));
    return out;
}
OrderedJson ToJson(const Vec3& v) {
    return Numbers({v[0], v[1], v[2]});
}

// Eight characters hold "#rrggbb" and the closing zero. The digits are lower case, so "#FF8000" in
// a file comes back as "#ff8000".
std::string ColorText(Rgb c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
    return text;
}

OrderedJson ToJson(const Pose& p) {
    OrderedJson out;
    out["position"] = ToJson(p.position);
    out["rotation"] = ToJson(p.rotation);
    return out;
}

OrderedJson ToJson(const Box& b) {
    OrderedJson out;
    out["position"] = ToJson(b.position);
    out["rotation"] = ToJson(b.rotation);
    out["size"] = ToJson(b.size);
    return out;
}

// The keys must match those in ReadProp. Insertion order is kept by the ordered document, so the
// order of the assignments here is the order in the file.
OrderedJson ToJson(const Prop& prop) {
    OrderedJson out;
    out["type"] = NameOf(kPropKinds, prop.kind);
    switch (prop.kind) {
        case PropKind::None:
            break;
        case PropKind::LeftRightMove:
            out["delta"] = Clean(prop.delta);
            out["Xspeed"] = Clean(prop.xSpeed);
            out["Yspeed"] = Clean(prop.ySpeed);
            out["Zspeed"] = Clean(prop.zSpeed);
            break;
        case PropKind::AutoMove:
            break;
        case PropKind::AutoRotate:
            out["newRotation"] = ToJson(prop.newRotation);
            break;
        case PropKind::SetSceneObject:
            out["status"] = prop.status;
            out["playSound"] = prop.playSound;
            out["audioClipIndex"] = prop.audioClipIndex;
            break;
    }
    // Written whenever it is set, whatever the kind. AutoMove, AutoRotate and SetSceneObject must
    // have one, or ReadProp refuses the written file.
    if (prop.trigger) out["trigger"] = ToJson(*prop.trigger);
    return out;
}

OrderedJson ToJson(const Piece& piece) {
    OrderedJson out;
    out["id"] = piece.id;
    out["kind"] = NameOf(kPieceKinds, piece.kind);
    out["shape"] = NameOf(kShapeKinds, piece.shape);
    out["position"] = ToJson(piece.position);
    out["rotation"] = ToJson(piece.rotation);
    // Must branch on the same condition as ReadPiece, which asks for thickness and sections or for
    // size, never both. The other shape's values are not written and so are lost.
    if (piece.shape == ShapeKind::Strip) {
        out["thickness"] = Clean(piece.thickness);
        OrderedJson sections = OrderedJson::array();
        for (const Section& s : piece.sections) {
            sections.push_back(
                Numbers({s.left[0], s.left[1], s.left[2], s.right[0], s.right[1], s.right[2]}));
        }
        out["sections"] = std::move(sections);
    } else {
        out["size"] = ToJson(piece.size);
    }
    out["color"] = ColorText(piece.color);
    // Absent materials stay out of the file, so that on reading the piece still follows its
    // default and does not get today's default fixed in place.
    if (piece.material) out["material"] = ToString(*piece.material);
    if (piece.line) out["line"] = ToString(*piece.line);
    if (piece.prop.kind != PropKind::None) out["prop"] = ToJson(piece.prop);
    return out;
}

// Adding a field means adding it to ReadTrack too. Moving an assignment changes the key order of
// each file written afterwards.
OrderedJson ToJson(const TrackData& t) {
    OrderedJson out;
    out["format"] = t.format;
    out["generated"] = t.generated;
    out["level"] = t.level;
    out["chapter"] = t.chapter;
    out["name"] = t.name;
    OrderedJson start;
    start["platform"] = ToJson(t.start.platform);
    start["spawn"] = ToJson(t.start.spawn);
    start["color"] = ColorText(t.start.color);
    if (t.start.line) start["line"] = ToString(*t.start.line);
    out["start"] = std::move(start);
    OrderedJson pieces = OrderedJson::array();
    for (const Piece& p : t.pieces) pieces.push_back(ToJson(p));
    out["pieces"] = std::move(pieces);
    OrderedJson checkpoints = OrderedJson::array();
    for (const Checkpoint& c : t.checkpoints) {
        OrderedJson cp;
        cp["volume"] = ToJson(c.volume);
        cp["revive"] = ToJson(c.revive);
        checkpoints.push_back(std::move(cp));
    }
    out["checkpoints"] = std::move(checkpoints);
    out["finish"] = ToJson(t.finish);
    OrderedJson failures = OrderedJson::array();
    for (const FailureVolume& f : t.failures) {
        OrderedJson fv;
        fv["where"] = NameOf(kFailureWheres, f.where);
        fv["volume"] = ToJson(f.volume);
        failures.push_back(std::move(fv));
    }
    out["failures"] = std::move(failures);
    OrderedJson sky;
    sky["top"] = ColorText(t.sky.top);
    sky["horizon"] = ColorText(t.sky.horizon);
    sky["rotation"] = Clean(t.sky.rotation);
    sky["rotationSpeed"] = Clean(t.sky.rotationSpeed);
    out["sky"] = std::move(sky);
    // Started as an array and not as a plain value: with no billboards the latter would be written
    // as null, which Items refuses, while this gives [].
    OrderedJson billboards = OrderedJson::array();
    for (const Billboard& b : t.billboards) {
        OrderedJson bb;
        bb["position"] = ToJson(b.position);
        bb["size"] = Numbers({b.size[0], b.size[1]});
        bb["color"] = ColorText(b.color);
        bb["text"] = b.text;
        billboards.push_back(std::move(bb));
    }
    out["billboards"] = std::move(billboards);
    OrderedJson aids;
    aids["boundRotationZ"] = t.carAids.boundRotationZ;
    aids["rotateToNormal"] = t.carAids.rotateToNormal;
    out["carAids"] = std::move(aids);
    OrderedJson line = OrderedJson::array();
    for (const CentrePoint& p : t.centreLine) {
        line.push_back(Numbers({p.position[0], p.position[1], p.position[2], p.speedKmh}));
    }
    out["centreLine"] = std::move(line);
    return out;
}

// True for an empty array as well, as it holds no object or array that would need a line of its
// own.
bool IsFlat(const OrderedJson& node) {
    if (!node.is_array()) return false;
    for (const auto& item : node) {
        if (item.is_structured()) return false;
    }
    return true;
}

// Like dump(2), but arrays of plain values stay on one line so that files read well by hand.
void Emit(const OrderedJson& node, int indent, std::string& out) {
    const std::string pad(static_cast<std::size_t>(indent + 2), ' ');
    if (node.is_object() && !node.empty()) {
        out += "{\n";
        bool first = true;
        for (const auto& [key, value] : node.items()) {
            if (!first) out += ",\n";
            first = false;
            // The key goes through dump() to get its quotes and escapes.
            out += pad + OrderedJson(key).dump() + ": ";
            Emit(value, indent + 2, out);
        }
        out += "\n" + std::string(static_cast<std::size_t>(indent), ' ') + "}";
    } else if (node.is_array() && !node.empty() && !IsFlat(node)) {
        out += "[\n";
        bool first = true;
        for (const auto& value : node) {
            if (!first) out += ",\n";
            first = false;
            out += pad;
            Emit(value, indent + 2, out);
        }
        out += "\n" + std::string(static_cast<std::size_t>(indent), ' ') + "]";
    } else if (node.is_array()) {
        out += "[";
        bool first = true;
        for (const auto& value : node) {
            if (!first) out += ", ";
            first = false;
            out += value.dump();
        }
        out += "]";
    } else {
        // Plain values end here, and so does an empty object, which dump() writes as {}.
        out += node.dump();
    }
}

}  // namespace

ParseResult ParseTrack(std::string_view text, std::string_view fileName) {
    ParseResult result;
    // The last argument turns parse exceptions off: bad text gives a discarded value, which is
    // tested next.
    Json doc = Json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded()) {
        result.error = std::string(fileName) + ": not valid JSON";
        return result;
    }
    try {
        Reader root(doc, "");
        if (!doc.is_object()) root.Fail("expected an object at the top");
        // Assigned only once ReadTrack has returned, so a failed read leaves track empty and
        // ParseResult false.
        result.track = ReadTrack(root);
    } catch (const FieldError& e) {
        result.error = std::string(fileName) + ": " + e.what();
    } catch (const Json::exception& e) {
        result.error = std::string(fileName) + ": " + e.what();
    }
    return result;
}

// Problems with the file itself are reported with the full path, while ParseTrack gets just the
// file name for its messages.
ParseResult LoadTrackFile(const std::filesystem::path& path) {
    std::error_code ec;
    // The error_code overload does not throw, so a path that cannot be queried ends in an error
    // text. A folder gives "is not a file".
    if (!std::filesystem::is_regular_file(path, ec)) {
        ParseResult result;
        result.error = path.string() +
                       (std::filesystem::exists(path, ec) ? ": is not a file" : ": is missing");
        return result;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ParseResult result;
        result.error = path.string() + ": cannot be read";
        return result;
    }
    std::stringstream text;
    // An empty file gives empty text here, which ParseTrack reports as not valid JSON.
    text << in.rdbuf();
    return ParseTrack(text.str(), path.filename().string());
}

// The texts in the track must be UTF-8, because dump() throws on other bytes and nothing here
// catches it.
std::string WriteTrack(const TrackData& track) {
    std::string out;
    Emit(ToJson(track), 0, out);
    out += "\n";
    return out;
}

// Two digits are the least width, not a limit: level 123 gives "track123.json".
std::string TrackFileName(int level) {
    char name[32];
    std::snprintf(name, sizeof name, "track%02d.json", level);
    return name;
}

namespace {

// The static is made on first use, so it is ready whenever it is asked for. It has no lock: set
// the folder before other threads call TrackPath.
std::filesystem::path& TracksFolder() {
    static std::filesystem::path folder;
    return folder;
}

}  // namespace

void UseTracksFolder(const std::filesystem::path& folder) {
    TracksFolder() = folder;
}

// Looks the folder up on each call, so a change applies from the next call on. It only builds the
// path; whether the file exists is for LoadTrackFile to find out.
std::filesystem::path TrackPath(int level) {
    const std::filesystem::path& folder = TracksFolder();
    return (folder.empty() ? std::filesystem::path(SKYWAY_CONTENT_DIR) / "tracks" : folder) /
           TrackFileName(level);
}

std::string_view ToString(PieceKind kind) {
    return NameOf(kPieceKinds, kind);
}
std::string_view ToString(ShapeKind kind) {
    return NameOf(kShapeKinds, kind);
}
std::string_view ToString(PropKind kind) {
    return NameOf(kPropKinds, kind);
}
std::string_view ToString(FailureWhere where) {
    return NameOf(kFailureWheres, where);
}

}  // namespace sky::trackfile
