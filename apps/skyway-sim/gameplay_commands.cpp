// Runner commands of the gameplay scene: trigger entries, wheel contact, the reference driver
// and the sound-effect and music records.
#include <optional>

#include "frontend/sound_manager.h"
#include "level/level.h"
#include "platform/audio/audio.h"
#include "platform/audio/silent_audio.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/vehicle/reference_driver.h"
#include "platform/vehicle/vehicle.h"
#include "runner.h"
#include "scenes/track_file.h"
#include "values.h"

namespace sky::sim {
namespace {

// Drives the gameplay scene for a script and checks which sounds it made. Commands find the
// current track and car through the level and car managers and fail when either is absent, so they
// need a loaded gameplay scene. Enter hands a trigger entry straight to a volume's components, and
// Drive steers the car along the track file's centre line. Sound checks use two starting points:
// gSoundCursor is the first played sound that `expect sound` has not consumed, while `expect
// no-sound` and `expect music` start from the counts in ctx.mark, the kind TakeFrameMark records.
std::size_t gSoundCursor = 0;

std::string Word(const Command& c, std::size_t i) {
    return i < c.words.size() ? c.words[i].text : "";
}

Outcome Usage(const Command& c, const std::string& form) {
    return Outcome::Error("bad arguments to " + Word(c, 0) + ": " + c.Rest(0) + " (expected " +
                          form + ")");
}

// The object of the track the level shows now, or null before the gameplay scene.
GameObject* ActiveTrack() {
    LevelManager* level = LevelManager::instance;
    if (!level || level->Levels.empty()) return nullptr;
    // CurrentLevel is not an index into Levels; TrackIndexFor translates it first.
    return level->Levels[static_cast<std::size_t>(level->TrackIndexFor(level->CurrentLevel))];
}

// Null while there is no car manager or it has no current vehicle.
GameObject* ActiveCar() {
    CarManager* cars = CarManager::instance;
    if (!cars || !cars->currentVehicleController) return nullptr;
    return &cars->currentVehicleController->gameObject();
}

// Gives one entry for each component found, in search order. That order is what gives `enter
// checkpoint 2` its meaning.
template <class T>
std::vector<GameObject*> VolumesWith(GameObject& track) {
    std::vector<T*> found;
    track.GetComponentsInChildren(found, true);
    std::vector<GameObject*> out;
    for (T* c : found) out.push_back(&c->gameObject());
    return out;
}

// Searches depth first and starts with the root itself, so of several objects with the same name
// the first one met wins.
GameObject* FindNamed(GameObject& root, const std::string& name) {
    if (root.name == name) return &root;
    for (GameObject* child : root.children())
        if (GameObject* hit = FindNamed(*child, name)) return hit;
    return nullptr;
}

// The headless audio backend's record of started voices, or null under another backend.
const SilentAudio* AudioRecord() {
    return dynamic_cast<const SilentAudio*>(&Audio::backend());
}

// A body of its own, tagged as asked, standing where the volume is. Its object stays inactive so
// that the physics world never sees it: only the entry the runner dispatches reaches the volume.
Collider& Visitor(const std::string& tag, const GameObject& volume) {
    // The caller has to destroy this object; Enter does so after its frame.
    GameObject& object = GameObject::Create("Visitor");
    object.SetActive(false);
    object.tag = tag;
    object.transform().SetPosition(volume.transform().position());
    return object.AddComponent<BoxCollider>();
}

Outcome Enter(Context& ctx, const Command& c) {
    const std::string form = "enter finish|fall|checkpoint K|NAME [as TAG]";
    // The optional ending is cut from this copy only, so usage messages can still quote the whole
    // command from c.
    Command target = c;
    std::string tag;
    // `enter checkpoint 2 as Player` has five words: the tag becomes Player and target keeps the
    // first three. Four words are the least that leave something to enter.
    if (c.words.size() >= 4 && Word(c, c.words.size() - 2) == "as") {
        tag = c.words.back().text;
        target.words.resize(c.words.size() - 2);
    }
    const std::string what = Word(target, 1);
    if (what.empty()) return Usage(c, form);
    GameObject* track = ActiveTrack();
    GameObject* car = ActiveCar();
    if (!track || !car) return Outcome::Failed("a gameplay scene with a car", "none");
    Collider* collider = car->GetComponent<Collider>();
    if (!collider) return Outcome::Failed("a collider on the car", "none");

    // Counted after the ending is cut. A track without a finish or fall volume leaves volume null
    // and fails below; it does not fall back to a search by name.
    const std::size_t words = target.words.size();
    GameObject* volume = nullptr;
    if (what == "finish" && words == 2) {
        auto finishes = VolumesWith<Endpoint>(*track);
        if (!finishes.empty()) volume = finishes.front();
    } else if (what == "fall" && words == 2) {
        auto failures = VolumesWith<FailureTrigger>(*track);
        if (!failures.empty()) volume = failures.front();
    } else if (what == "checkpoint") {
        auto k = ParseInt(Word(target, 2));
        if (!k || words != 3) return Usage(c, "enter checkpoint K [as TAG]");
        auto checkpoints = VolumesWith<CheckPoint>(*track);
        // K counts from 1: with three checkpoints 1 to 3 are accepted, and 3 picks index 2.
        if (*k < 1 || *k > static_cast<int>(checkpoints.size()))
            return Outcome::Failed("checkpoint " + Word(target, 2),
                                   std::to_string(checkpoints.size()) + " checkpoints");
        volume = checkpoints[static_cast<std::size_t>(*k - 1)];
    } else if (words == 2) {
        volume = FindNamed(*track, what);
    } else {
        return Usage(c, form);
    }
    if (!volume) return Outcome::Failed("a volume " + target.Rest(1) + " on the track", "none");
    GameObject* visitor = nullptr;
    if (!tag.empty()) {
        // With a tag the car takes no part in the entry: listeners receive the visitor's collider
        // and see its tag.
        collider = &Visitor(tag, *volume);
        visitor = &collider->gameObject();
    }

    // As the physics step delivers it: every live component of the volume hears the entry.
    std::vector<Component*> listeners;
    // The listeners are gathered before any is called, so a handler that adds or disables
    // components cannot disturb this loop. One that is disabled by an earlier listener still hears
    // the entry.
    for (const auto& component : volume->components())
        if (component->isActiveAndEnabled()) listeners.push_back(component.get());
    for (Component* listener : listeners) listener->OnTriggerEnter(*collider);
    ctx.RunFrame();
    // The visitor outlives the frame, so code that kept its collider during the entry can still
    // use it there.
    if (visitor) GameObject::Destroy(visitor);
    return Outcome::Ok();
}

// The override is shared by the whole WheelCollider class and lasts until another `wheels` command
// or the next registration.
Outcome Wheels(Context&, const Command& c) {
    const std::string mode = Word(c, 1);
    if (c.words.size() != 2) return Usage(c, "wheels auto|off|on");
    if (mode == "auto")
        WheelCollider::contactOverride = WheelContact::Auto;
    else if (mode == "off")
        WheelCollider::contactOverride = WheelContact::Off;
    else if (mode == "on")
        WheelCollider::contactOverride = WheelContact::On;
    else
        return Usage(c, "wheels auto|off|on");
    return Outcome::Ok();
}

// A missing level manager counts as ended, which stops the loops in Drive when the scene goes
// away. It is tested first, so the car is not touched in that case.
bool LevelEnded(GameObject& car) {
    LevelManager* level = LevelManager::instance;
    return !level || level->isClear || !car.activeInHierarchy();
}

Outcome Drive(Context& ctx, const Command& c) {
    if (Word(c, 1) != "autopilot" || c.words.size() > 3)
        return Usage(c, "drive autopilot [SECONDS]");
    // Without a number the drive is cut off after 600 seconds of the engine's real time.
    double seconds = 600;
    if (c.words.size() == 3) {
        auto s = ParseNumber(Word(c, 2));
        if (!s || *s < 0) return Usage(c, "drive autopilot [SECONDS]");
        seconds = *s;
    }
    GameObject* track = ActiveTrack();
    GameObject* car = ActiveCar();
    if (!track || !car) return Outcome::Failed("a gameplay scene with a car", "none");
    // The slot tells which level's file to load; the driver's path comes from that file and not
    // from objects in the scene.
    auto* slot = track->GetComponent<TrackSlot>();
    if (!slot) return Outcome::Failed("a track in the level", "none");
    trackfile::ParseResult data = trackfile::LoadTrackFile(trackfile::TrackPath(slot->level));
    if (!data) return Outcome::Error(data.error);

    // Both loops below share this one deadline. With `drive autopilot 20`, an intro of 5 seconds
    // leaves 15 for driving.
    const double until = Time::realtimeSinceStartup() + seconds;
    // Not null here, because ActiveTrack found a track through it. A level without a VehicleCanvas
    // skips the wait.
    LevelManager* level = LevelManager::instance;
    // The player can drive only once the intro shows the controls.
    while (level->VehicleCanvas && !level->VehicleCanvas->activeInHierarchy() &&
           Time::realtimeSinceStartup() < until && !LevelEnded(*car))
        ctx.RunFrame();

    auto& driver = car->AddComponent<ReferenceDriver>();
    for (const trackfile::CentrePoint& p : data.track->centreLine)
        driver.path.push_back({{p.position[0], p.position[1], p.position[2]}, p.speedKmh});
    while (Time::realtimeSinceStartup() < until && !LevelEnded(*car)) ctx.RunFrame();
    // The car is the player's again.
    driver.SetEnabled(false);
    // Running out of time is also Ok, so a script that needs the finish reached must check that
    // with a command of its own.
    return Outcome::Ok();
}

// Looks for K among the sounds not consumed yet and consumes everything up to the match, so
// successive commands check an order. After 4, 7, 4, `expect sound 7` moves the cursor to 2;
// `expect sound 4` then matches the last 4, and another 7 fails.
Outcome ExpectSound(Context&, const Command& c) {
    auto k = ParseInt(Word(c, 2));
    if (!k || c.words.size() != 3) return Usage(c, "expect sound K");
    const std::vector<int>& played = SoundManager::PlayedSounds();
    std::string seen;
    for (std::size_t i = gSoundCursor; i < played.size(); ++i) {
        seen += (seen.empty() ? "" : ", ") + std::to_string(played[i]);
        if (played[i] != *k) continue;
        gSoundCursor = i + 1;
        return Outcome::Ok();
    }
    // The cursor stays put on failure, and the message lists every sound that was passed over.
    return Outcome::Failed("sound " + Word(c, 2), seen.empty() ? "no sounds" : seen);
}

Outcome ExpectNoSound(Context& ctx, const Command& c) {
    auto k = ParseInt(Word(c, 2));
    if (!k || c.words.size() != 3) return Usage(c, "expect no-sound K");
    const std::vector<int>& played = SoundManager::PlayedSounds();
    // Starts at the mark and not at gSoundCursor, so this check neither depends on nor changes
    // what `expect sound` has consumed.
    for (std::size_t i = ctx.mark.sounds; i < played.size(); ++i)
        if (played[i] == *k)
            return Outcome::Failed("no sound " + Word(c, 2), "sound " + Word(c, 2));
    // The effect's clip must not have reached the audio device either, by any source.
    const SoundManager* sound = SoundManager::instance;
    const SilentAudio* record = AudioRecord();
    // Without a sound manager, a silent backend or a clip for K, the verdict rests on the list of
    // played sounds alone.
    if (sound && record && *k >= 0 && *k < static_cast<int>(sound->audioClips.size())) {
        const std::string& clip = sound->audioClips[static_cast<std::size_t>(*k)];
        const auto& voices = record->played();
        // Only one-shot voices count, so music that uses the same clip is not taken for the
        // effect.
        for (std::size_t i = ctx.mark.voices; i < voices.size(); ++i)
            if (voices[i].params.oneShot && voices[i].clip == clip)
                return Outcome::Failed("no sound " + Word(c, 2), "clip " + clip + " played");
    }
    return Outcome::Ok();
}

Outcome ExpectMusic(Context& ctx, const Command& c) {
    if (Word(c, 2) != "restarted" || c.words.size() != 3) return Usage(c, "expect music restarted");
    const SoundManager* sound = SoundManager::instance;
    if (!sound || !sound->music) return Outcome::Failed("a sound manager with music", "none");
    const AudioSource* source = sound->music->GetComponentInChildren<AudioSource>(true);
    if (!source || source->clip.empty())
        return Outcome::Failed("a music clip on " + sound->music->name, "none");
    const SilentAudio* record = AudioRecord();
    // A restart shows only in the voice record, so unlike `expect no-sound` this check cannot go
    // on without it.
    if (!record) return Outcome::Error("not available under this audio backend: expect music");
    const auto& voices = record->played();
    // Music that simply plays on starts no new voice. A voice with this clip at or after the mark,
    // and not a one-shot, therefore means it began again.
    for (std::size_t i = ctx.mark.voices; i < voices.size(); ++i)
        if (!voices[i].params.oneShot && voices[i].clip == source->clip) return Outcome::Ok();
    return Outcome::Failed("music " + source->clip + " restarted from its beginning",
                           source->isPlaying() ? "playing on" : "not playing");
}

}  // namespace

// Keeps lengths instead of copies: both records grow at the end, so whatever lies at or beyond a
// mark is newer than it.
FrameMark TakeFrameMark() {
    FrameMark mark;
    mark.sounds = SoundManager::PlayedSounds().size();
    if (const SilentAudio* record = AudioRecord()) mark.voices = record->played().size();
    return mark;
}

void RegisterGameplayCommands(CommandTable& table) {
    // Each script starts with no sounds played and wheels reporting from physics.
    SoundManager::ClearPlayedSounds();
    // The cursor must go back together with the record. Left at 5, it would skip the first five
    // sounds of the new script.
    gSoundCursor = 0;
    WheelCollider::contactOverride = WheelContact::Auto;
    table.Add("enter", Enter);
    table.Add("wheels", Wheels);
    table.Add("drive", Drive);
    // These handlers are added without Shifted, so `expect` is word 0 and the argument is word 2.
    table.Add("expect sound", ExpectSound);
    table.Add("expect no-sound", ExpectNoSound);
    table.Add("expect music", ExpectMusic);
}

}  // namespace sky::sim
