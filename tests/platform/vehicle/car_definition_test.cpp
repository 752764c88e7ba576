// Car content: the seven cars load and differ; bad files are refused with a reason.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "vehicle_fixture.h"

namespace sky::testing {
namespace {

// Checks car content from JSON text to a finished game object. ParseCarDefinition turns one text
// into a CarDefinition or an error, LoadCarDefinitions does so for the files listed in a folder's
// cars.json, and BuildCar makes the object with its wheels, body and sounds. Errors are compared
// as whole strings, so their wording and the paths in them are part of what is tested. The game's
// own cars come from GameCars(), while the faulty ones are written inline or into a temporary
// folder.
TEST(CarDefinitions, TheSevenCarsLoadWithSpecsAndDistinctTunings) {
    const auto& cars = GameCars();
    ASSERT_EQ(cars.size(), 7u);
    std::set<std::string> names;
    // A set drops duplicates, so seven entries at the end mean that no two cars share all three
    // values.
    std::set<std::tuple<float, float, int>> feel;  // engine, mass, drive
    for (const CarDefinition& car : cars) {
        SCOPED_TRACE(car.name);
        names.insert(car.name);
        feel.insert({car.tuning.engineForce, car.tuning.mass, static_cast<int>(car.tuning.drive)});
        EXPECT_GT(car.specs.Speed, 100.0f);
        EXPECT_GT(car.specs.Braking, 0.0f);
        EXPECT_GT(car.specs.Handling, 0.0f);
        // Top speed and high-speed steering are given once, under specs, and must arrive in the
        // tuning the controller drives with.
        EXPECT_EQ(car.tuning.maxSpeed, car.specs.Speed);
        EXPECT_EQ(car.tuning.highSpeedSteerAngle, car.specs.Handling);
        EXPECT_FALSE(car.body.empty());
    }
    EXPECT_EQ(names.size(), 7u);
    EXPECT_EQ(feel.size(), 7u);
}

TEST(CarDefinitions, BadFilesAreRefusedWithTheReason) {
    // A valid specs block shared by the cases whose fault lies elsewhere, so that the fault under
    // test is the one reported.
    const std::string specs = R"("specs": {"Speed": 150, "Braking": 60, "Handling": 14})";
    struct Case {
        std::string text;
        std::string error;
    };
    // Misspelled keys such as "mas" must be refused, since ignoring them would leave a default in
    // force unnoticed. The value 1e39 is valid JSON and fits a double, but it exceeds the largest
    // float, about 3.4e38, and so counts as not finite.
    const Case cases[] = {
        {"{", "not valid JSON"},
        {R"({"name": "A"})", "specs are missing"},
        {R"({"specs": {"Speed": 1, "Braking": 1, "Handling": 1}})", "name must be a text"},
        {R"({"name": "A", "specs": {"Speed": 150, "Braking": 60}})",
         "specs need Speed, Braking and Handling"},
        {R"({"name": "A", "specs": {"Speed": 0, "Braking": 60, "Handling": 14}})",
         "specs.Speed must be above 0"},
        {R"({"name": "A", )" + specs + R"(, "colour": 1})", "car: unknown key \"colour\""},
        {R"({"name": "A", )" + specs + R"(, "tuning": {"mas": 1}})", "tuning: unknown key \"mas\""},
        {R"({"name": "A", )" + specs + R"(, "tuning": {"drive": "both"}})",
         "tuning.drive must be \"front\", \"rear\" or \"all\""},
        {R"({"name": "A", )" + specs + R"(, "tuning": {"mass": "heavy"}})",
         "tuning.mass must be a number"},
        {R"({"name": "A", )" + specs + R"(, "tuning": {"mass": -5}})",
         "tuning.mass must be above 0"},
        {R"({"name": "A", )" + specs + R"(, "collider": {"size": [1, 2]}})",
         "collider.size must be [x, y, z]"},
        {R"({"name": "A", )" + specs +
             R"(, "body": [{"shape": "cone", "center": [0,0,0], "size": [1,1,1]}]})",
         "body[0].shape must be \"box\" or \"cylinder\""},
        {R"({"name": "A", )" + specs + R"(, "body": [{"shape": "box"}]})",
         "body[0] needs center and size"},
        // Values the physics cannot hold: infinite, too large to stand on the track, no size.
        {R"({"name": "A", )" + specs + R"(, "tuning": {"mass": 1e39}})",
         "tuning.mass must be a finite number"},
        {R"({"name": "A", )" + specs + R"(, "tuning": {"wheelRadius": 1e30}})",
         "tuning.wheelRadius must be at most 50"},
        {R"({"name": "A", )" + specs + R"(, "tuning": {"wheelWidth": 0}})",
         "tuning.wheelWidth must be above 0"},
        {R"({"name": "A", )" + specs + R"(, "collider": {"size": [1.8, 0, 4]}})",
         "collider.size must be above 0"},
        {R"({"name": "A", "specs": {"Speed": 1e39, "Braking": 60, "Handling": 14}})",
         "specs.Speed must be a finite number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CarDefinition car;
        // A marker to show that a failed parse leaves the caller's car as it was.
        car.name = "untouched";
        std::string error;
        EXPECT_FALSE(ParseCarDefinition(c.text, car, error));
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(car.name, "untouched");
    }
}

TEST(CarDefinitions, AMinimalFileKeepsTheDefaultTuning) {
    CarDefinition car;
    std::string error;
    ASSERT_TRUE(ParseCarDefinition(
        R"({"name": "A", "specs": {"Speed": 120, "Braking": 50, "Handling": 16},
            "tuning": {"drive": "all", "mass": 900},
            "body": [{"name": "paint", "shape": "cylinder", "center": [0, 1, 0], "size": [1, 2, 1],
                      "rotation": [0, 0, 90], "color": [1, 0, 0]}]})",
        car, error))
        << error;
    EXPECT_EQ(car.tuning.drive, DriveWheels::All);
    EXPECT_EQ(car.tuning.mass, 900.0f);
    // The tuning block sets just drive and mass, so the engine force must equal that of a default
    // VehicleTuning.
    EXPECT_EQ(car.tuning.engineForce, VehicleTuning{}.engineForce);
    // Comes from specs.Speed, as the tuning block names no top speed.
    EXPECT_EQ(car.tuning.maxSpeed, 120.0f);
    ASSERT_EQ(car.body.size(), 1u);
    EXPECT_EQ(car.body[0].shape, BodyShape::Cylinder);
    // The file gives three colour numbers; the missing alpha becomes 1.
    EXPECT_EQ(car.body[0].color, (Color{1, 0, 0, 1}));
}

// One bad car file costs only its own car: the others load, each fault is named by file and
// field, and the bad car's slot is filled so that every other car keeps its number.
TEST(CarDefinitions, ABadCarFileLeavesTheOtherCars) {
    // The process id in the name keeps test processes running at the same time out of each other's
    // folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("skyway-cars-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    // A real car file serves as the one good entry, in the second slot.
    std::filesystem::copy_file(CarsFolder() + "/car2.json", folder / "car2.json",
                               std::filesystem::copy_options::overwrite_existing);
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the loader reads it.
    std::ofstream(folder / "car1.json") << "garbage";
    std::ofstream(folder / "car3.json")
        << R"({"name": "Heavy", "specs": {"Speed": 150, "Braking": 60, "Handling": 14},
              "tuning": {"mass": 1e39}})";
    std::ofstream(folder / "cars.json")
        << R"({"cars": ["car1.json", "car2.json", "car3.json", "missing.json"]})";
    std::vector<CarDefinition> cars;
    std::string error;
    EXPECT_FALSE(LoadCarDefinitions(folder.string(), cars, error));
    // Four files are listed and one is good, yet four slots come back: the call reports failure
    // and still delivers usable cars.
    ASSERT_EQ(cars.size(), 4u);
    // The three bad slots hold the name of the car that loaded. Even "Heavy", whose name could be
    // read, does not keep it.
    for (const CarDefinition& car : cars) EXPECT_EQ(car.name, cars[1].name);
    const std::string f = folder.string();
    // Faults come in list order, one per line, with no line break after the last.
    EXPECT_EQ(error, f + "/car1.json: not valid JSON\n" + f +
                         "/car3.json: tuning.mass must be a finite number\n" + f +
                         "/missing.json: cannot be read");

    // Opening the stream again empties the old list. The car files stay in the folder but are no
    // longer listed.
    std::ofstream(folder / "cars.json") << R"({"cars": []})";
    // Cleared so that the check for an empty result below is not judged on the four cars from the
    // first load.
    cars.clear();
    EXPECT_FALSE(LoadCarDefinitions(folder.string(), cars, error));
    // The old faults are still in the string before this call, so the loader has to replace the
    // text and not append to it.
    EXPECT_EQ(error, f + "/cars.json: lists no cars");
    EXPECT_TRUE(cars.empty());
    std::filesystem::remove_all(folder);
}

TEST(CarDefinitions, MissingFilesAreReported) {
    std::vector<CarDefinition> cars;
    std::string error;
    EXPECT_FALSE(LoadCarDefinitions("/nonexistent", cars, error));
    EXPECT_EQ(error, "/nonexistent/cars.json: cannot be read");
}

class BuiltCarTest : public VehicleFixture {};

TEST_F(BuiltCarTest, ABuiltCarHasItsPartsInTheOrderTheLevelExpects) {
    // Index 2 is the third car.
    GameObject& car = BuildCar(GameCars()[2]);
    EXPECT_EQ(car.tag, "Player");
    // Has to stop the test on a mismatch, because the lines below reach children by index.
    ASSERT_EQ(car.children().size(), 7u);
    const char* names[] = {"Body",    "WheelFL",      "WheelFR", "WheelBL",
                           "WheelBR", "CameraTarget", "Sounds"};
    // Order matters because children are looked up by position: the car sound tests take child(6)
    // as the sounds object.
    for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(car.child(i)->name, names[i]);
    auto* controller = car.GetComponent<VehicleController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->maxSpeed, GameCars()[2].specs.Speed);
    // The controller must point at the colliders of this car's own wheel children. Front left and
    // back right, the first and last wheel, are checked.
    EXPECT_EQ(controller->wheelFL, car.child(1)->GetComponent<WheelCollider>());
    EXPECT_EQ(controller->wheelBR, car.child(4)->GetComponent<WheelCollider>());
    EXPECT_NE(car.child(6)->GetComponent<EngineSound>(), nullptr);
    EXPECT_EQ(car.child(0)->GetComponent<CarBody>()->parts.size(), GameCars()[2].body.size());
    EXPECT_EQ(car.GetComponent<Rigidbody>()->mass, GameCars()[2].tuning.mass);
}

}  // namespace
}  // namespace sky::testing
