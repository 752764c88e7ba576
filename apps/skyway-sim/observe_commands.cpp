// Runner commands that read objects and classes: transforms, changes since a remembered value,
// live component counts and vertical sync; and switching an object on or off.
#include <cmath>
#include <sstream>

#include "refs.h"
#include "runner.h"
#include "values.h"

namespace sky::sim {
namespace {

// Reads objects, fields and component counts for a script and compares them with what it expects.
// ObjectFor and ReadRemembered turn a reference into an object or value through Resolve; an
// unknown reference becomes an Error, one that is merely absent now a Failed. Remember stores a
// reference, an aspect and the value read, and ExpectChange later reads the same pair again and
// compares the difference. Comparisons of numbers allow kDefaultTolerance unless the command ends
// in `within E`; for angles it is in degrees.
constexpr double kDefaultTolerance = 0.001;

std::string Word(const Command& c, std::size_t i) {
    return i < c.words.size() ? c.words[i].text : "";
}

Outcome Usage(const Command& c, const std::string& form) {
    return Outcome::Error("bad arguments to " + Word(c, 0) + ": " + c.Rest(0) + " (expected " +
                          form + ")");
}

// Keep this list in step with Aspect, which does not report a word it does not know.
bool IsAspect(const std::string& word) {
    return word == "position" || word == "euler" || word == "scale" || word == "localPosition" ||
           word == "localEuler" || word == "localScale";
}

bool IsAngle(const std::string& aspect) {
    return aspect == "euler" || aspect == "localEuler";
}

// Any word not matched above the last line reads the local scale, so callers check IsAspect first.
Vec3 Aspect(const Transform& t, const std::string& aspect) {
    if (aspect == "position") return t.position();
    if (aspect == "euler") return t.eulerAngles();
    if (aspect == "scale") return t.lossyScale();
    if (aspect == "localPosition") return t.localPosition();
    if (aspect == "localEuler") return t.localEulerAngles();
    return t.localScale();
}

// Meant for the two angle aspects only: whatever is not euler gives the local rotation.
Quat Rotation(const Transform& t, const std::string& aspect) {
    return aspect == "euler" ? t.rotation() : t.localRotation();
}

std::string Numbers(const std::vector<float>& n) {
    std::string out;
    for (float f : n) out += (out.empty() ? "" : " ") + Value(f).ToString();
    return out;
}

// The angle in degrees of the turn from a to b, in double so that small turns stay exact.
double TurnBetween(Quat a, Quat b) {
    const double ax = -a.x, ay = -a.y, az = -a.z, aw = a.w;  // the inverse of a unit quaternion
    // The four sums are the quaternion product of a's inverse and b, the turn that leads from a to
    // b.
    const double x = aw * b.x + ax * b.w + ay * b.z - az * b.y;
    const double y = aw * b.y - ax * b.z + ay * b.w + az * b.x;
    const double z = aw * b.z + ax * b.y - ay * b.x + az * b.w;
    const double w = aw * b.w - ax * b.x - ay * b.y - az * b.z;
    const double sine = std::sqrt(x * x + y * y + z * z);
    // A quaternion and its negative are the same turn; fabs picks the shorter way, so the result
    // lies between 0 and 180. A quarter turn has sine and w both near 0.7071: atan2 gives 45
    // degrees, doubled to 90. Unlike an arc cosine near 1, atan2 keeps its precision for tiny
    // turns.
    return 2 * std::atan2(sine, std::fabs(w)) * 180 / 3.14159265358979323846;
}

// Brings an angle into the range from -180 up to but not including 180: 350 becomes 530, then 170,
// then -10. Exactly 180 comes out as -180.
double WrapDegrees(double d) {
    d = std::fmod(d + 180, 360);
    // fmod keeps the sign of its first argument, so -190 gives -10 here and needs a full turn
    // added to end as 170.
    if (d < 0) d += 360;
    return d - 180;
}

// Reads "N... [within E]" from `from` on: the numbers and the tolerance.
bool ReadNumbersWithin(const Command& c, std::size_t from, std::vector<float>& numbers,
                       double& tolerance) {
    tolerance = kDefaultTolerance;
    std::size_t end = c.words.size();
    // In `0 0 1 within 0.1` the last two words set the tolerance and end moves back over them,
    // leaving three numbers. A negative E is refused.
    if (end >= from + 2 && Word(c, end - 2) == "within") {
        auto e = ParseNumber(Word(c, end - 1));
        if (!e || *e < 0) return false;
        tolerance = *e;
        end -= 2;
    }
    for (std::size_t i = from; i < end; ++i) {
        auto f = ParseNumber(Word(c, i));
        // A quoted number is text and is refused.
        if (!f || c.words[i].quoted) return false;
        // Numbers are appended, so the caller passes an empty vector. It may be partly filled when
        // the result is false.
        numbers.push_back(*f);
    }
    return !numbers.empty();
}

// The object that REF names, or an outcome that says why there is none.
Outcome ObjectFor(const std::string& ref, GameObject*& object) {
    const Resolved r = Resolve(ref);
    // Unknown means the reference itself is wrong and the script cannot run; a missing object is a
    // failed expectation, since it could exist at another moment.
    if (r.status == Resolved::Status::Unknown) return Outcome::Error(r.message);
    if (!r.found()) return Outcome::Failed("an object " + ref, r.message);
    object = ObjectOf(r.value);
    // Reached for a plain value and also for a field that holds a null reference.
    if (!object) return Outcome::Error(ref + " does not name an object");
    return Outcome::Ok();
}

Outcome ExpectTransform(Context&, const Command& c) {
    const std::string form = "expect transform REF " +
                             std::string("position|euler|scale|localPosition|localEuler|") +
                             "localScale X Y Z [within E]";
    const std::string aspect = Word(c, 2);
    std::vector<float> want;
    double tolerance = 0;
    if (!IsAspect(aspect) || !ReadNumbersWithin(c, 3, want, tolerance) || want.size() != 3)
        return Usage(c, form);
    GameObject* object = nullptr;
    // Only a Pass guarantees that object has been set.
    if (Outcome o = ObjectFor(Word(c, 1), object); o.verdict != Verdict::Pass) return o;
    const Vec3 got = Aspect(object->transform(), aspect);
    const std::string expected = c.Rest(1);
    if (IsAngle(aspect)) {
        // Euler triples that name the same turn are equal: compare the turns themselves.
        const double off = TurnBetween(Quat::Euler({want[0], want[1], want[2]}),
                                       Rotation(object->transform(), aspect));
        // The tolerance applies to the whole turn and not to each axis. An expected 0 370 0
        // matches 0 10 0, because both name the same turn.
        if (off > tolerance) {
            std::ostringstream why;
            why << Numbers({got.x, got.y, got.z}) << " (" << off << " degrees away)";
            return Outcome::Failed(expected, why.str());
        }
        return Outcome::Ok();
    }
    const float g[3] = {got.x, got.y, got.z};
    // Each axis is held to the tolerance separately; this is not a distance.
    for (int i = 0; i < 3; ++i)
        if (std::fabs(g[i] - want[static_cast<std::size_t>(i)]) > tolerance)
            return Outcome::Failed(expected, Numbers({got.x, got.y, got.z}));
    return Outcome::Ok();
}

// The value a remembered entry reads now: REF itself, or an aspect of REF's transform.
Outcome ReadRemembered(const std::string& ref, const std::string& aspect, Value& out) {
    if (!aspect.empty()) {
        GameObject* object = nullptr;
        if (Outcome o = ObjectFor(ref, object); o.verdict != Verdict::Pass) return o;
        out = Value(Aspect(object->transform(), aspect));
        return Outcome::Ok();
    }
    const Resolved r = Resolve(ref);
    if (r.status == Resolved::Status::Unknown) return Outcome::Error(r.message);
    if (!r.found()) return Outcome::Failed("a value " + ref, r.message);
    // Refusing values without numbers here means a remembered entry always has something to
    // subtract.
    if (NumbersOf(r.value).empty()) return Outcome::Error(ref + " is not a number or a vector");
    out = r.value;
    return Outcome::Ok();
}

Outcome Remember(Context& ctx, const Command& c) {
    const std::string form = "remember REF [position|euler|scale|localPosition|...] NAME";
    std::string aspect;
    // Four words carry an aspect, as in `remember Car position start`; three, as in `remember
    // Car.speed v`, remember the value itself.
    if (c.words.size() == 4) {
        aspect = Word(c, 2);
        if (!IsAspect(aspect)) return Usage(c, form);
    } else if (c.words.size() != 3) {
        return Usage(c, form);
    }
    Value now;
    if (Outcome o = ReadRemembered(Word(c, 1), aspect, now); o.verdict != Verdict::Pass) return o;
    // The reference is kept as text, so `expect change` resolves it afresh and reads whatever
    // object it names by then. Using a name again replaces its old entry.
    ctx.remembered[c.words.back().text] = {Word(c, 1), aspect, now};
    return Outcome::Ok();
}

Outcome ExpectChange(Context& ctx, const Command& c) {
    std::vector<float> want;
    double tolerance = 0;
    if (!ReadNumbersWithin(c, 2, want, tolerance))
        return Usage(c, "expect change NAME X... [within E]");
    auto it = ctx.remembered.find(Word(c, 1));
    if (it == ctx.remembered.end()) return Outcome::Error("nothing remembered as " + Word(c, 1));
    const Remembered& kept = it->second;
    Value now;
    if (Outcome o = ReadRemembered(kept.ref, kept.aspect, now); o.verdict != Verdict::Pass)
        return o;
    const std::vector<float> before = NumbersOf(kept.value);
    const std::vector<float> after = NumbersOf(now);
    // A count that does not fit is an error in the script, not a failed expectation.
    if (want.size() != before.size())
        return Outcome::Error(Word(c, 1) + " has " + std::to_string(before.size()) +
                              " numbers, the expectation " + std::to_string(want.size()));
    std::vector<float> change;
    bool near = true;
    for (std::size_t i = 0; i < before.size(); ++i) {
        double d = static_cast<double>(after[i]) - before[i];
        // Angles jump at the full circle: from 350 to 10 the plain difference is -340, which wraps
        // to the real change of 20.
        if (IsAngle(kept.aspect)) d = WrapDegrees(d);
        change.push_back(static_cast<float>(d));
        // The expected number is not wrapped, so a turn is written in the wrapped range: -90, not
        // 270. The loop goes on after a miss so that the message can show the whole change.
        if (std::fabs(d - want[i]) > tolerance) near = false;
    }
    if (!near)
        return Outcome::Failed(
            "a change of " + Word(c, 1) + " by " + c.Rest(2),
            Numbers(change) + " (from " + Numbers(before) + " to " + Numbers(after) + ")");
    return Outcome::Ok();
}

Outcome Activate(Context& ctx, const Command& c) {
    const std::string on = Word(c, 2);
    if (c.words.size() != 3 || (on != "true" && on != "false"))
        return Usage(c, "activate REF true|false");
    GameObject* object = nullptr;
    if (Outcome o = ObjectFor(Word(c, 1), object); o.verdict != Verdict::Pass) return o;
    object->SetActive(on == "true");
    // Lets the scene respond to the switch before the next command reads it.
    ctx.RunFrame();
    return Outcome::Ok();
}

Outcome ExpectCount(Context&, const Command& c) {
    auto want = ParseInt(Word(c, 2));
    if (c.words.size() != 3 || !want || *want < 0) return Usage(c, "expect count CLASS N");
    const std::string cls = Word(c, 1);
    // Without this check a misspelt class with N of 0 would pass.
    if (!ClassRegistry::Find(cls)) return Outcome::Error("unknown class " + cls);
    int got = 0;
    // Components of destroyed objects may still be in the engine's list and are left out. Those on
    // inactive objects count, and the class name must match exactly, so a derived class does not
    // count for its base.
    for (Component* component : Engine::Get().components())
        if (!component->gameObject().destroyed() && component->Info().name == cls) ++got;
    if (got != *want) return Outcome::Failed(c.Rest(1), std::to_string(got));
    return Outcome::Ok();
}

Outcome ExpectVsync(Context&, const Command& c) {
    const std::string want = Word(c, 1);
    if (c.words.size() != 2 || (want != "on" && want != "off"))
        return Usage(c, "expect vsync on|off");
    // Zero refreshes a frame means off; any positive count is on.
    const bool on = Time::vSyncCount() > 0;
    if (on != (want == "on"))
        return Outcome::Failed(
            "vsync " + want,
            (on ? "on (" : "off (") + std::to_string(Time::vSyncCount()) + " refreshes a frame)");
    return Outcome::Ok();
}

}  // namespace

// The expect handlers are shifted and see their own word at index 0, as `remember` and `activate`
// do unshifted, so in all of them the first argument is word 1.
void RegisterObserveCommands(CommandTable& table) {
    table.Add("remember", Remember);
    table.Add("activate", Activate);
    table.Add("expect transform", Shifted(ExpectTransform));
    table.Add("expect change", Shifted(ExpectChange));
    table.Add("expect count", Shifted(ExpectCount));
    table.Add("expect vsync", Shifted(ExpectVsync));
}

}  // namespace sky::sim
