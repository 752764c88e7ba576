// Description tables: fields of every kind read and written by name, and bound operations.
#include <string>
#include <vector>

#include "hook_recorder.h"

namespace sky::testing {
namespace {

// A component with one member of each kind the game describes.
class Gadget : public Component {
    // Supplies the declaration of StaticInfo(), which is defined by hand after the class and holds
    // the description table.
    SKY_COMPONENT(Gadget)
  public:
    enum class Mode { Campaign, Timer };

    bool flag = false;
    int count = 0;
    float speed = 0;
    double precise = 0;
    std::string label;
    Vec2 size{};
    Vec3 offset{};
    Color tint{};
    Mode mode = Mode::Campaign;
    Gadget* partner = nullptr;
    GameObject* panel = nullptr;
    std::vector<Gadget*> partners;
    std::vector<GameObject*> locks;
    std::vector<int> numbers;
    // One value for the whole process, reached through the table by Static() and not through an
    // object. The fixture resets it.
    static int instances;

    // The operations below leave their trace here, which lets a test check both that the right one
    // ran and that its argument arrived. The vector itself is not described.
    std::vector<std::string> calls;
    void Reset() { calls.push_back("Reset"); }
    void Pick(int level) { calls.push_back("Pick " + std::to_string(level)); }
    void Rename(const std::string& text) { calls.push_back("Rename " + text); }
    // std::to_string prints a float with six decimals, so 0.5 is recorded as "Scale 0.500000".
    void Scale(float f) { calls.push_back("Scale " + std::to_string(f)); }
    void Toggle(bool on) { calls.push_back(on ? "Toggle on" : "Toggle off"); }
    // A coroutine: it notes its beginning, gives up control once for each frame asked for, then
    // notes its end. With 0 frames it would do both without waiting.
    Routine Countdown(int frames) {
        calls.push_back("countdown begins");
        for (int i = 0; i < frames; ++i) co_await NextFrame{};
        calls.push_back("countdown ends");
    }
    static void Bump() { ++instances; }

  private:
    // Private, yet it can be described, because StaticInfo() is a member and may name
    // &Gadget::secret.
    int secret = 3;
};

int Gadget::instances = 0;

const ClassInfo& Gadget::StaticInfo() {
    // A local static is built on the first call and kept, so every call returns the same object.
    // The registry test compares addresses and depends on that.
    static const ClassInfo info =
        Describe<Gadget>("Gadget")
            .Field("flag", &Gadget::flag)
            .Field("count", &Gadget::count)
            .Field("speed", &Gadget::speed)
            .Field("precise", &Gadget::precise)
            .Field("label", &Gadget::label)
            .Field("size", &Gadget::size)
            .Field("offset", &Gadget::offset)
            .Field("tint", &Gadget::tint)
            .Field("mode", &Gadget::mode)
            .Field("partner", &Gadget::partner)
            .Field("panel", &Gadget::panel)
            .Field("partners", &Gadget::partners)
            .Field("locks", &Gadget::locks)
            .Field("numbers", &Gadget::numbers)
            .Field("secret", &Gadget::secret)
            .Static("instances", &Gadget::instances)
            .Computed("doubled", [](const Gadget& g) { return g.count * 2; })
            .Op("Reset", &Gadget::Reset)
            .Op("Pick", &Gadget::Pick)
            .Op("Rename", &Gadget::Rename)
            .Op("Scale", &Gadget::Scale)
            .Op("Toggle", &Gadget::Toggle)
            .Op("Countdown", &Gadget::Countdown)
            .StaticOp("Bump", &Gadget::Bump);
    return info;
}

// A described component of another class, for references of the wrong type.
class Widget : public Component {
    SKY_COMPONENT(Widget)
};

const ClassInfo& Widget::StaticInfo() {
    // An empty table is enough: the tests need this class only for its type and its name.
    static const ClassInfo info = Describe<Widget>("Widget");
    return info;
}

// Makes two gadgets and a widget, each on its own object, for every test. The members are
// references, as the components belong to their game objects. They are initialised in the order
// they are declared.
class DescribeTest : public CoreTest {
  protected:
    DescribeTest()
        : gadget(GameObject::Create("G").AddComponent<Gadget>()),
          other(GameObject::Create("Other").AddComponent<Gadget>()),
          widget(GameObject::Create("W").AddComponent<Widget>()),
          info(Gadget::StaticInfo()) {
        // A static outlives the fixture, so without this reset a value left by one test would
        // reach the next, and the check that one Bump gives 1 could fail.
        Gadget::instances = 0;
    }
    // For names that are in the table: the result is dereferenced. It returns a value, so gtest's
    // ASSERT macros, which need a void function, cannot be used in it.
    const FieldInfo& F(const std::string& name) {
        const FieldInfo* f = info.Field(name);
        EXPECT_NE(f, nullptr) << name;
        return *f;
    }
    // Calls an operation on gadget through the table, as a caller that knows only names would. The
    // default empty Value serves operations that take no argument.
    void Invoke(const std::string& op, Value arg = {}) {
        const OpInfo* o = info.Op(op);
        ASSERT_NE(o, nullptr) << op;
        o->invoke(&gadget, arg);
    }

    Gadget& gadget;
    Gadget& other;
    Widget& widget;
    const ClassInfo& info;
};

// The cases run in order on one gadget, so a later case for the same field overwrites the earlier
// one: partner is first set to other and then cleared by an empty Value.
TEST_F(DescribeTest, FieldsRoundTripThroughValues) {
    GameObject* lockA = &GameObject::Create("LockA");
    GameObject* lockB = &GameObject::Create("LockB");
    struct Case {
        const char* field;
        Value written;
        std::string read;  // as the runner prints it
    };
    // Covers each kind of field, with a static and a private one among them. The floats used have
    // exact binary values, so their printed text is predictable.
    const Case cases[] = {
        {"flag", true, "true"},
        {"count", 12, "12"},
        {"speed", 2.5f, "2.5"},
        {"speed", 3, "3"},  // an int fits a float field
        {"precise", 0.25f, "0.25"},
        {"label", "WATCH VIDEO\nTO UNLOCK", "\"WATCH VIDEO\nTO UNLOCK\""},
        {"size", Vec2{3, 4}, "3 4"},
        {"offset", Vec3{1, 2, 3}, "1 2 3"},
        {"tint", Color{1, 0, 0, 0.5f}, "1 0 0 0.5"},
        {"mode", 1, "1"},
        {"partner", static_cast<Component*>(&other), "Other (Gadget)"},
        {"partner", Value{}, "none"},
        {"panel", lockA, "LockA"},
        {"partners", Value::Array{&other, &gadget}, "[Other (Gadget), G (Gadget)]"},
        {"locks", Value::Array{lockA, lockB}, "[LockA, LockB]"},
        {"numbers", Value::Array{1, 2, 3}, "[1, 2, 3]"},
        {"secret", 9, "9"},
        {"instances", 4, "4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        const FieldInfo& f = F(c.field);
        EXPECT_TRUE(f.set(&gadget, c.written));
        EXPECT_EQ(f.get(&gadget).ToString(), c.read);
    }
    // Looks at the members directly, since set and get could agree with each other and still miss
    // the real field. The written 1 is Timer, the second enumerator.
    EXPECT_EQ(gadget.mode, Gadget::Mode::Timer);
    EXPECT_EQ(Gadget::instances, 4);
    EXPECT_EQ(gadget.partners, (std::vector<Gadget*>{&other, &gadget}));
}

TEST_F(DescribeTest, ValuesOfTheWrongTypeAreRefusedAndLeaveTheField) {
    // Starts from values other than the defaults, so a refused write that cleared the field anyway
    // would be noticed.
    gadget.count = 5;
    gadget.partner = &other;
    gadget.partners = {&other};
    struct Case {
        const char* field;
        Value written;
    };
    // Nothing is converted to fit: 2.5 is not cut to 2, 1 is not taken as true, and an
    // enumerator's name does not set a mode. In the list of other and widget the first element
    // fits, but the whole list must be refused. The computed field has no storage to write to.
    const Case cases[] = {
        {"count", 2.5f},
        {"count", "five"},
        {"flag", 1},
        {"label", 3},
        {"mode", "Timer"},
        {"partner", static_cast<Component*>(&widget)},
        {"partner", &gadget.gameObject()},
        {"partners", Value::Array{&other, &widget}},
        {"partners", static_cast<Component*>(&other)},
        {"size", Vec3{1, 2, 3}},
        {"doubled", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // Taken anew for each case, so the comparison holds whatever value the field has at that
        // point.
        const std::string before = F(c.field).get(&gadget).ToString();
        EXPECT_FALSE(F(c.field).set(&gadget, c.written));
        EXPECT_EQ(F(c.field).get(&gadget).ToString(), before);
    }
}

TEST_F(DescribeTest, StaticAndComputedFieldsAreMarked) {
    EXPECT_TRUE(F("instances").isStatic);
    EXPECT_FALSE(F("count").isStatic);
    gadget.count = 21;
    // Computed on reading: count was set to 21 just before, and 21 * 2 gives 42.
    EXPECT_EQ(F("doubled").get(&gadget).ToString(), "42");
    // An unknown name yields a null pointer, so callers have to test the result before using it.
    EXPECT_EQ(info.Field("missing"), nullptr);
    EXPECT_EQ(info.Op("Missing"), nullptr);
}

TEST_F(DescribeTest, OperationsWithAndWithoutArguments) {
    struct Case {
        const char* op;
        ArgKind kind;
        Value arg;
        std::string call;
    };
    const Case cases[] = {
        {"Reset", ArgKind::None, {}, "Reset"},
        {"Pick", ArgKind::Int, 7, "Pick 7"},
        {"Rename", ArgKind::Text, "Garage", "Rename Garage"},
        {"Scale", ArgKind::Float, 0.5f, "Scale 0.500000"},
        {"Toggle", ArgKind::Bool, true, "Toggle on"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        // Emptied for each case, so the comparison with a one-element list also catches an
        // operation that runs twice.
        gadget.calls.clear();
        // The table states which kind of argument an operation takes, so a caller can prepare a
        // fitting Value before invoking it.
        EXPECT_EQ(info.Op(c.op)->arg, c.kind);
        Invoke(c.op, c.arg);
        EXPECT_EQ(gadget.calls, (std::vector<std::string>{c.call}));
    }
    EXPECT_TRUE(info.Op("Bump")->isStatic);
    // A static operation goes through the same invoke call, object pointer included. The count
    // moves from the fixture's 0 to 1.
    Invoke("Bump");
    EXPECT_EQ(Gadget::instances, 1);
}

TEST_F(DescribeTest, OperationReturningARoutineStartsItOnTheComponent) {
    Invoke("Countdown", 2);
    // The routine runs up to its first co_await within the call itself, so its first entry is
    // there before any frame.
    EXPECT_EQ(gadget.calls, (std::vector<std::string>{"countdown begins"}));
    EXPECT_EQ(engine.waitingRoutines(), 1u);
    // Each frame resumes it once: after the first, one wait is left; the second ends the loop and
    // adds the last entry.
    engine.RunFrames(2);
    EXPECT_EQ(gadget.calls.back(), "countdown ends");

    Invoke("Countdown", 5);
    // Five frames were asked for and only one runs, so the routine cannot have finished by itself;
    // the count of zero comes from its owner's destruction.
    GameObject::Destroy(&gadget.gameObject());
    engine.Frame();
    EXPECT_EQ(engine.waitingRoutines(), 0u) << "it ends with the component that owns it";
}

// No explicit registration is needed here: the fixture's constructor has added both component
// types to objects, and that makes them known by name.
TEST_F(DescribeTest, AddedComponentsAreRegisteredByName) {
    EXPECT_EQ(ClassRegistry::Find("Gadget"), &Gadget::StaticInfo());
    EXPECT_EQ(ClassRegistry::Find("Widget"), &Widget::StaticInfo());
    EXPECT_EQ(ClassRegistry::Find("NoSuchClass"), nullptr);
}

}  // namespace
}  // namespace sky::testing
