// Reading car content files and building a car's objects from them.
#include "platform/vehicle/car_definition.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>

#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/car_sounds.h"
#include "platform/vehicle/engine_sound.h"
#include "platform/vehicle/mobile_inputs.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/wheel_collider.h"

namespace sky {

namespace {

using nlohmann::json;

// Reads car definitions from JSON and builds a car's objects from them. LoadCarDefinitions goes
// through the index and calls LoadCarDefinition for each file, which hands the text to
// ParseCarDefinition. The readers below throw ParseError, which ParseCarDefinition catches and
// turns into its error text, writing its result only on success. BuildCar takes a finished
// definition and makes a root object with body, wheels, camera target and sounds, joined through
// one VehicleController.
const std::pair<const char*, float VehicleTuning::*> kTuningFields[] = {
    {"mass", &VehicleTuning::mass},
    {"angularDamping", &VehicleTuning::angularDamping},
    {"frontAxle", &VehicleTuning::frontAxle},
    {"rearAxle", &VehicleTuning::rearAxle},
    {"halfTrack", &VehicleTuning::halfTrack},
    {"connectionHeight", &VehicleTuning::connectionHeight},
    {"wheelRadius", &VehicleTuning::wheelRadius},
    {"wheelWidth", &VehicleTuning::wheelWidth},
    {"suspensionRestLength", &VehicleTuning::suspensionRestLength},
    {"suspensionStiffness", &VehicleTuning::suspensionStiffness},
    {"dampingCompression", &VehicleTuning::dampingCompression},
    {"dampingRelaxation", &VehicleTuning::dampingRelaxation},
    {"maxSuspensionTravel", &VehicleTuning::maxSuspensionTravel},
    {"maxSuspensionForce", &VehicleTuning::maxSuspensionForce},
    {"frontGrip", &VehicleTuning::frontGrip},
    {"rearGrip", &VehicleTuning::rearGrip},
    {"rollInfluence", &VehicleTuning::rollInfluence},
    {"engineForce", &VehicleTuning::engineForce},
    {"reverseForce", &VehicleTuning::reverseForce},
    {"maxReverseSpeed", &VehicleTuning::maxReverseSpeed},
    {"brakeForce", &VehicleTuning::brakeForce},
    {"frontBrakeShare", &VehicleTuning::frontBrakeShare},
    {"coastBrake", &VehicleTuning::coastBrake},
    {"lowSpeedSteerAngle", &VehicleTuning::lowSpeedSteerAngle},
    {"highSpeed", &VehicleTuning::highSpeed},
    {"steerSpeed", &VehicleTuning::steerSpeed},
    {"antiRoll", &VehicleTuning::antiRoll},
    {"downforce", &VehicleTuning::downforce},
    {"airRollPitchDamping", &VehicleTuning::airRollPitchDamping},
    {"airLevelling", &VehicleTuning::airLevelling},
};

// Problems are reported as exceptions inside parsing and turned into the error text once.
struct ParseError {
    // The complete sentence for the user, already naming the place in the file.
    std::string message;
};

// The caller passes the place as where, so a bad value reads like "tuning.mass must be a number".
float Number(const json& j, const std::string& where) {
    if (!j.is_number()) throw ParseError{where + " must be a number"};
    const float v = j.get<float>();
    // A number past the float range reads as infinite and would freeze the body it reaches.
    if (!std::isfinite(v)) throw ParseError{where + " must be a finite number"};
    return v;
}

// Sizes and masses the physics can hold: above zero and below a bound that no car comes near.
void Positive(float v, float most, const std::string& where) {
    // Written as "not above 0" so that NaN fails as well.
    if (!(v > 0)) throw ParseError{where + " must be above 0"};
    if (v > most) {
        // A stream prints the bound as 50, where std::to_string would give 50.000000.
        std::ostringstream bound;
        bound << most;
        throw ParseError{where + " must be at most " + bound.str()};
    }
}

constexpr float kMostMass = 100000;  // kg
constexpr float kMostLength = 50;    // m

Vec3 Vector(const json& j, const std::string& where) {
    if (!j.is_array() || j.size() != 3) throw ParseError{where + " must be [x, y, z]"};
    return {Number(j[0], where), Number(j[1], where), Number(j[2], where)};
}

// Three numbers mean an opaque colour. The range is not checked, so values outside 0 to 1 are kept
// as written.
Color Colour(const json& j, const std::string& where) {
    if (!j.is_array() || (j.size() != 3 && j.size() != 4))
        throw ParseError{where + " must be [r, g, b] or [r, g, b, a]"};
    return {Number(j[0], where), Number(j[1], where), Number(j[2], where),
            j.size() == 4 ? Number(j[3], where) : 1.0f};
}

// Refuses unknown keys, so that a misspelt one is reported instead of silently leaving a default
// in place. It also establishes that j is an object, which callers rely on before they look up
// keys.
void OnlyKeys(const json& j, std::initializer_list<const char*> keys, const std::string& where) {
    if (!j.is_object()) throw ParseError{where + " must be an object"};
    for (const auto& [key, value] : j.items()) {
        bool known = false;
        for (const char* k : keys) known = known || key == k;
        if (!known) throw ParseError{where + ": unknown key \"" + key + "\""};
    }
}

// Keys that are absent leave the defaults in t. An error part-way leaves t half changed, which
// does no harm because the caller throws that car away.
void ReadTuning(const json& j, VehicleTuning& t) {
    if (!j.is_object()) throw ParseError{"tuning must be an object"};
    for (const auto& [key, value] : j.items()) {
        if (key == "drive") {
            // Anything but a string becomes empty text and so ends in the error below.
            const std::string d = value.is_string() ? value.get<std::string>() : "";
            if (d == "front")
                t.drive = DriveWheels::Front;
            else if (d == "rear")
                t.drive = DriveWheels::Rear;
            else if (d == "all")
                t.drive = DriveWheels::All;
            else
                throw ParseError{"tuning.drive must be \"front\", \"rear\" or \"all\""};
            continue;
        }
        bool found = false;
        for (const auto& [name, member] : kTuningFields)
            if (key == name) {
                // The table supplies a member pointer, so a new float setting needs only a row
                // there.
                t.*member = Number(value, "tuning." + key);
                found = true;
            }
        // maxSpeed and highSpeedSteerAngle have no row, so naming them under tuning ends here;
        // ParseCarDefinition fills them from the specs.
        if (!found) throw ParseError{"tuning: unknown key \"" + key + "\""};
    }
}

// The index counts from 0, so the first part is reported as body[0].
BodyPart ReadPart(const json& j, std::size_t index) {
    const std::string where = "body[" + std::to_string(index) + "]";
    OnlyKeys(j, {"name", "shape", "center", "size", "rotation", "color"}, where);
    BodyPart p;
    // A name that is not text is taken as empty, not as an error.
    if (j.contains("name")) p.name = j["name"].is_string() ? j["name"].get<std::string>() : "";
    const std::string shape = j.value("shape", std::string("box"));
    if (shape == "box")
        p.shape = BodyShape::Box;
    else if (shape == "cylinder")
        p.shape = BodyShape::Cylinder;
    else
        throw ParseError{where + ".shape must be \"box\" or \"cylinder\""};
    // Only these two keys are required; a part without the others is a box with BodyPart's default
    // rotation and colour.
    if (!j.contains("center") || !j.contains("size"))
        throw ParseError{where + " needs center and size"};
    p.center = Vector(j["center"], where + ".center");
    p.size = Vector(j["size"], where + ".size");
    if (j.contains("rotation")) p.rotation = Vector(j["rotation"], where + ".rotation");
    if (j.contains("color")) p.color = Colour(j["color"], where + ".color");
    return p;
}

}  // namespace

bool ParseCarDefinition(const std::string& text, CarDefinition& out, std::string& error) {
    // The false turns off the parser's exceptions, so bad text comes back as a discarded value to
    // test for.
    const json j = json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        error = "not valid JSON";
        return false;
    }
    try {
        // Comes first because the lookups below need an object. As j is const, [] must not be used
        // on a missing key, which is why a contains test goes before each one.
        OnlyKeys(j, {"name", "specs", "tuning", "collider", "wheelColor", "body"}, "car");
        // Filled as a local, so a failure at any later step leaves out as the caller passed it.
        CarDefinition car;
        if (!j.contains("name") || !j["name"].is_string()) throw ParseError{"name must be a text"};
        car.name = j["name"].get<std::string>();
        if (!j.contains("specs")) throw ParseError{"specs are missing"};
        const json& s = j["specs"];
        OnlyKeys(s, {"Speed", "Braking", "Handling"}, "specs");
        if (!s.contains("Speed") || !s.contains("Braking") || !s.contains("Handling"))
            throw ParseError{"specs need Speed, Braking and Handling"};
        car.specs = {Number(s["Speed"], "specs.Speed"), Number(s["Braking"], "specs.Braking"),
                     Number(s["Handling"], "specs.Handling")};
        if (car.specs.Speed <= 0) throw ParseError{"specs.Speed must be above 0"};
        if (j.contains("tuning")) ReadTuning(j["tuning"], car.tuning);
        // The specs are the one source for these two values, so they are copied in after the
        // tuning block. With Speed 50 and Handling 12, maxSpeed is 50 and highSpeedSteerAngle 12.
        car.tuning.maxSpeed = car.specs.Speed;
        car.tuning.highSpeedSteerAngle = car.specs.Handling;
        // Checked after the block is read, and even when there is none, so defaults have to pass
        // too.
        Positive(car.tuning.mass, kMostMass, "tuning.mass");
        Positive(car.tuning.wheelRadius, kMostLength, "tuning.wheelRadius");
        Positive(car.tuning.wheelWidth, kMostLength, "tuning.wheelWidth");
        Positive(car.tuning.halfTrack, kMostLength, "tuning.halfTrack");
        Positive(car.tuning.suspensionRestLength, kMostLength, "tuning.suspensionRestLength");
        if (j.contains("collider")) {
            const json& c = j["collider"];
            OnlyKeys(c, {"center", "size"}, "collider");
            // The centre and the size are independent: a file may give one and keep the default of
            // the other.
            if (c.contains("center")) car.colliderCenter = Vector(c["center"], "collider.center");
            if (c.contains("size")) car.colliderSize = Vector(c["size"], "collider.size");
        }
        // Stands outside the block above, so a default size is held to the same bounds.
        for (float side : {car.colliderSize.x, car.colliderSize.y, car.colliderSize.z})
            Positive(side, kMostLength, "collider.size");
        if (j.contains("wheelColor")) car.wheelColor = Colour(j["wheelColor"], "wheelColor");
        if (j.contains("body")) {
            if (!j["body"].is_array()) throw ParseError{"body must be a list"};
            for (std::size_t i = 0; i < j["body"].size(); ++i)
                car.body.push_back(ReadPart(j["body"][i], i));
        }
        // The only write to out, made once everything has passed.
        out = std::move(car);
        return true;
    } catch (const ParseError& e) {
        error = e.message;
        return false;
    }
}

namespace {

bool ReadFile(const std::string& path, std::string& text, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    std::ostringstream ss;
    // An empty file counts as read and gives empty text, which the JSON parser then refuses.
    ss << in.rdbuf();
    text = ss.str();
    return true;
}

}  // namespace

bool LoadCarDefinition(const std::string& path, CarDefinition& out, std::string& error) {
    std::string text;
    if (!ReadFile(path, text, error)) return false;
    if (!ParseCarDefinition(text, out, error)) {
        // Puts the file in front, as in "cars/a.json: name must be a text", so that errors from
        // several cars can be told apart.
        error = path + ": " + error;
        return false;
    }
    return true;
}

// There are three outcomes. True means every car was read. False with out replaced means some cars
// failed and were filled in, with error naming them. False with out untouched means the index was
// unusable or no car could be read. A caller that looks only at the result cannot tell the last
// two apart.
bool LoadCarDefinitions(const std::string& folder, std::vector<CarDefinition>& out,
                        std::string& error) {
    std::string text;
    const std::string index = folder + "/cars.json";
    if (!ReadFile(index, text, error)) return false;
    const json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("cars") || !j["cars"].is_array()) {
        error = index + ": needs \"cars\": [file names]";
        return false;
    }
    if (j["cars"].empty()) {
        error = index + ": lists no cars";
        return false;
    }
    // A car that cannot be read costs only its own slot: the first good car stands in for it, so
    // that every other car keeps its number.
    std::vector<CarDefinition> cars;
    // Slots in cars that hold only a placeholder, in rising order.
    std::vector<std::size_t> missing;
    std::string errors;
    for (const json& name : j["cars"]) {
        CarDefinition car;
        std::string carError;
        if (!name.is_string()) {
            // Entries count from 1 in the message. The size of cars gives the position because
            // each entry adds exactly one element, read or not.
            carError = index + ": entry " + std::to_string(cars.size() + 1) + " is not a file name";
        } else if (LoadCarDefinition(folder + "/" + name.get<std::string>(), car, carError)) {
            cars.push_back(std::move(car));
            // Skips the failure steps below, which every other path runs through.
            continue;
        }
        // One line per failed car, with no line break before the first.
        errors += (errors.empty() ? "" : "\n") + carError;
        // Recorded before the placeholder is added, while the size is still that slot's index.
        missing.push_back(cars.size());
        cars.emplace_back();
    }
    error = errors;
    // With no good car there is nothing to copy from, and the search below relies on there being
    // one.
    if (missing.size() == cars.size()) return false;
    // Finds the lowest slot that is not missing. With slots 0 and 1 missing out of four, good
    // stops at 2 and both get a copy of car 2.
    std::size_t good = 0;
    while (std::find(missing.begin(), missing.end(), good) != missing.end()) ++good;
    for (std::size_t slot : missing) {
        cars[slot] = cars[good];
    }
    out = std::move(cars);
    // False here still comes with a full, usable list in out.
    return errors.empty();
}

// Has no trailing slash, since LoadCarDefinitions adds the slash before each file name itself.
std::string CarsFolder() {
    return std::string(SKYWAY_CONTENT_DIR) + "/cars";
}

// Builds the children first and the root's components after them, because the controller needs the
// wheels and the sounds need the controller.
GameObject& BuildCar(const CarDefinition& car, GameObject* parent) {
    GameObject& root = GameObject::Create(car.name, parent);
    root.tag = "Player";
    // Set object by object: the body and the wheels below get the layer too, while CameraTarget
    // and Sounds are left as created.
    root.layer = kVehicleLayer;
    const VehicleTuning& t = car.tuning;

    GameObject& body = GameObject::Create("Body", &root);
    body.layer = kVehicleLayer;
    auto& look = body.AddComponent<CarBody>();
    // A copy, so changing this car's parts later leaves the definition as it was.
    look.parts = car.body;
    look.wheelRadius = t.wheelRadius;
    look.wheelWidth = t.wheelWidth;
    look.wheelColor = car.wheelColor;

    // The order matters: the loop works out each position from the index, and the controller's
    // four wheel pointers are taken by the same index.
    const char* names[4] = {"WheelFL", "WheelFR", "WheelBL", "WheelBR"};
    WheelCollider* wheels[4] = {};
    for (int i = 0; i < 4; ++i) {
        GameObject& w = GameObject::Create(names[i], &root);
        w.layer = kVehicleLayer;
        // Even indices are the left wheels, at negative x. Index 2, WheelBL, gets x = -halfTrack
        // and z = rearAxle. Only the track is mirrored; the axle values carry their own sign.
        const float x = (i % 2 == 0) ? -t.halfTrack : t.halfTrack;
        const float z = i < 2 ? t.frontAxle : t.rearAxle;
        w.transform().SetLocalPosition({x, t.connectionHeight, z});
        // The address is kept for the controller, so the component must stay in place for as long
        // as the controller uses it.
        wheels[i] = &w.AddComponent<WheelCollider>();
    }
    GameObject& cameraTarget = GameObject::Create("CameraTarget", &root);
    // One unit above the root's origin, and as a child it moves with the car.
    cameraTarget.transform().SetLocalPosition({0, 1, 0});
    GameObject& sounds = GameObject::Create("Sounds", &root);

    auto& box = root.AddComponent<BoxCollider>();
    box.center = car.colliderCenter;
    box.size = car.colliderSize;
    // The mass and angular damping come from the tuning here, apart from the SetTuning call that
    // gives the controller its values.
    auto& rb = root.AddComponent<Rigidbody>();
    rb.mass = t.mass;
    rb.angularDrag = t.angularDamping;
    auto& inputs = root.AddComponent<MobileInputs>();
    auto& controller = root.AddComponent<VehicleController>();
    controller.SetTuning(t);
    // Points at the component on the same root, so whoever drives the car and the controller share
    // one set of inputs.
    controller.inputs = &inputs;
    controller.wheelFL = wheels[0];
    controller.wheelFR = wheels[1];
    controller.wheelBL = wheels[2];
    controller.wheelBR = wheels[3];
    // The sound components sit on a child object, so they are given the controller directly.
    sounds.AddComponent<EngineSound>().vehicle = &controller;
    sounds.AddComponent<CarSounds>().vehicle = &controller;
    return root;
}

}  // namespace sky
