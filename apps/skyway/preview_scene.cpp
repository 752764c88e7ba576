// Builds the track preview from a track file and runs its car, camera, HUD and ads.
#include "preview_scene.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/ads/ads.h"
#include "platform/audio/audio.h"
#include "platform/render/render.h"
#include "platform/vehicle/mobile_inputs.h"
#include "scenes/track_file.h"
#include "scenes/ui_builder.h"

namespace sky {
namespace {

namespace tf = trackfile;

// Turns a loaded track file into engine objects and drives a car over them. The scene callback
// runs BuildPreview, which creates the sky, road, gate, billboards, car, sounds and HUD, then
// hands pointers to them to one PreviewDriver. Each frame the driver's Update picks a speed, adds
// to the distance travelled and lets Place turn that distance into poses for the car and camera.
// Place also writes the distance back to zero at the end of the line, which starts the next lap.
// The HUD buttons reach the driver by operation name, so the names bound in BuildPreview and those
// listed in StaticInfo must agree.
Vec3 V(const tf::Vec3& v) {
    return {v[0], v[1], v[2]};
}

// Scales channels from 0..255 to 0..1, so 255 becomes 1. The alpha comes from the caller, opaque
// by default.
Color C(const tf::Rgb& c, float a = 1) {
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, a};
}

// Position and rotation are local when a parent is given and in world space otherwise. The size
// goes into the mesh and not into the transform's scale.
GameObject& Box(const std::string& name, Vec3 position, Vec3 rotation, Vec3 size, Color color,
                GameObject* parent = nullptr) {
    GameObject& o = GameObject::Create(name, parent);
    if (parent) {
        o.transform().SetLocalPosition(position);
        o.transform().SetLocalEulerAngles(rotation);
    } else {
        o.transform().SetPosition(position);
        o.transform().SetEulerAngles(rotation);
    }
    o.AddComponent<MeshShape>().SetBox(size, color);
    return o;
}

// A strip piece: the road's top between the section edges, its sides and its underside.
void Strip(const tf::Piece& piece) {
    GameObject& o = GameObject::Create(piece.id);
    o.transform().SetPosition(V(piece.position));
    o.transform().SetEulerAngles(V(piece.rotation));
    std::vector<Vec3> v;
    std::vector<int> t;
    // Points down the piece's own y axis, since the vertices are local: a banked piece keeps its
    // thickness square to its surface.
    const Vec3 down{0, -piece.thickness, 0};
    for (const tf::Section& s : piece.sections) {
        const Vec3 l = V(s.left), r = V(s.right);
        // Four vertices per section, in the order left, right, lower left, lower right. The index
        // sums below depend on this order and on the stride of 4.
        for (Vec3 p : {l, r, l + down, r + down}) v.push_back(p);
    }
    auto quad = [&t](int a, int b, int c, int d) {
        // Two triangles that share the a-c diagonal. Pass the corners in order around the face,
        // because that order sets which way it is wound.
        for (int i : {a, b, c, a, c, d}) t.push_back(i);
    };
    // Joins each section to the next, so three sections give two spans and 16 triangles. With none
    // or one there are no faces; the cast to int keeps that comparison signed. The two ends of the
    // strip stay open.
    for (int i = 0; i + 1 < static_cast<int>(piece.sections.size()); ++i) {
        const int a = i * 4, b = (i + 1) * 4;
        quad(a, b, b + 1, a + 1);          // top: left, next left, next right, right
        quad(a + 2, a + 3, b + 3, b + 2);  // underside
        quad(a, a + 2, b + 2, b);          // left side
        quad(a + 1, b + 1, b + 3, a + 3);  // right side
    }
    o.AddComponent<MeshShape>().SetTriangles(std::move(v), std::move(t), C(piece.color));
}

// Moves the car along the centre line and serves the HUD buttons. The raw pointers refer to scene
// objects it does not own. The sky, effects and dust may be null, as each use checks them; the
// car, camera, engine sound, labels and panels must be set before they are used.
class PreviewDriver : public Component {
    SKY_COMPONENT(PreviewDriver)
  public:
    // Centre line points, with speeds in km/h at the same index: speeds[i] holds from line[i] to
    // line[i + 1].
    std::vector<Vec3> line;
    std::vector<float> speeds;
    GameObject* car = nullptr;
    Camera* camera = nullptr;
    Material* sky = nullptr;
    float skyRotationSpeed = 0;
    AudioSource* engineSound = nullptr;
    AudioSource* effects = nullptr;
    ParticleEffect* dust = nullptr;
    Text* speedLabel = nullptr;
    Text* distanceLabel = nullptr;
    GameObject* pausePanel = nullptr;
    GameObject* gameplayPanel = nullptr;
    PreviewOptions options;

    // The near far-plane and the plain background hide the world behind the panel, as the chase
    // camera sits more than 6 units from the car. Only the engine sound's object is switched off,
    // so the music object stays active.
    void Pause() {
        camera->farClipPlane = 1;
        camera->clearFlags = Camera::ClearFlags::SolidColor;
        pausePanel->SetActive(true);
        gameplayPanel->SetActive(false);
        engineSound->gameObject().SetActive(false);
        // Almost stops scaled time without making it zero: one real second counts as 0.0001 s.
        Time::SetTimeScale(0.0001f);
    }
    // Undoes each setting made by Pause, so a change to one needs its match in the other. The far
    // plane of 1000 repeats the value BuildPreview gives the camera.
    void Resume() {
        camera->farClipPlane = 1000;
        camera->clearFlags = Camera::ClearFlags::Skybox;
        pausePanel->SetActive(false);
        gameplayPanel->SetActive(true);
        engineSound->gameObject().SetActive(true);
        Time::SetTimeScale(1);
        if (effects) effects->PlayOneShot("click");
    }
    // Asks for a new ad on each call, even when none was ready to show, so an early press still
    // leads to a load. The pointer is null until Start has run.
    void ShowInterstitial() {
        if (interstitial_ && interstitial_->IsLoaded()) interstitial_->Show();
        if (interstitial_) interstitial_->Load({});
    }
    // Does not load the next video itself; the OnClosed handler set in Start does that.
    void ShowVideo() {
        if (rewarded_ && rewarded_->IsLoaded()) rewarded_->Show();
    }

    void Start() override {
        banner_ = std::make_unique<ads::BannerView>("preview-small", ads::AdSize::Banner,
                                                    ads::AdPosition::TopRight);
        banner_->Load({});
        interstitial_ = std::make_unique<ads::InterstitialAd>("preview-interstitial");
        interstitial_->Load({});
        rewarded_ = std::make_unique<ads::RewardedAd>("preview-rewarded");
        // Handlers are attached before the first Load. They capture this, and the ad that holds
        // them is owned by this component.
        rewarded_->OnRewardEarned = [this](const ads::Reward&) {
            if (effects) effects->PlayOneShot("coin");
            coins_ += 100;
        };
        rewarded_->OnClosed = [this] { rewarded_->Load({}); };
        rewarded_->Load({});
        // Puts the car and camera at the start of the line before the first Update moves them.
        Place(0);
    }

    void Update() override {
        const float dt = Time::deltaTime();
        const DriveInputState* device = MobileInputs::device();
        // Found from the distance reached in the last frame, before this frame's move.
        const std::size_t i = Segment();
        // The fallback of 40 km/h covers an index without a speed, such as on an empty line.
        const float target = i < speeds.size() ? speeds[i] : 40;
        if (options.autopilot || !device) {
            // Closes a share of the gap to the target: with dt 0.02 the share is 3%, so from 0
            // towards 100 the first step is 3 km/h. The cap at 1 stops a long frame from
            // overshooting.
            speed_ += (target - speed_) * std::min(1.0f, dt * 1.5f);
        } else {
            const bool gas = device->up || device->w || device->touchGas || device->padGas > 0.2f;
            const bool brake =
                device->down || device->s || device->space || device->padBrake > 0.2f;
            // Rates are in km/h per second. Gas and brake held together lose 30 each second, and
            // with neither the car coasts down by 5.
            if (gas) speed_ += 30 * dt;
            if (brake) speed_ -= 60 * dt;
            if (!gas && !brake) speed_ -= 5 * dt;
            // The lower bound keeps braking from turning into reverse.
            speed_ = std::clamp(speed_, 0.0f, 160.0f);
        }
        // Dividing by 3.6 turns km/h into metres per second: 72 km/h is 20 m/s, or 0.4 m in a
        // frame of 0.02 s.
        distance_ += speed_ / 3.6f * dt;
        // May set distance_ back to 0 at the end of the line, so the distance label below already
        // shows the new lap.
        Place(distance_);
        if (sky) sky->SetFloat("_Rotation", sky->GetFloat("_Rotation") + dt * skyRotationSpeed);
        // Gives 0.7 at a standstill and 1.7 at 90 km/h.
        engineSound->pitch = 0.7f + speed_ / 90.0f;
        speedLabel->text = std::to_string(static_cast<int>(speed_)) + " km/h";
        distanceLabel->text =
            std::to_string(static_cast<int>(distance_)) + " m   " + std::to_string(coins_) + "/-";
        // Runs once per driver, timed by the real clock since startup and not by scaled scene
        // time.
        if (!options.show.empty() && !shown_ && Time::realtimeSinceStartup() >= options.after) {
            shown_ = true;
            if (options.show == "pause") Pause();
            if (options.show == "ad") ShowInterstitial();
            if (options.show == "video") ShowVideo();
            // Takes effect in the next frame, as Place has already run in this one.
            if (options.show == "far") far_ = true;
        }
    }

  private:
    // Walks the line, taking off each segment's length until the rest fits. With lengths 10, 20
    // and 30, a distance of 25 leaves 15 after the first and gives index 1. A distance on a joint
    // belongs to the earlier segment, and one past the end gives the last point's index. Place
    // repeats this walk, so keep the two alike.
    std::size_t Segment() const {
        std::size_t i = 0;
        float d = distance_;
        while (i + 1 < line.size()) {
            const float len = (line[i + 1] - line[i]).Length();
            if (d <= len) break;
            d -= len;
            ++i;
        }
        return i;
    }

    // Sets the car, camera and dust for a distance in metres along the line.
    void Place(float along) {
        // Besides having no segment to follow, a line of one point or none would make the restart
        // below call itself without end.
        if (line.size() < 2) return;
        float d = along;
        std::size_t i = 0;
        while (i + 1 < line.size()) {
            const float len = (line[i + 1] - line[i]).Length();
            if (d <= len) break;
            d -= len;
            ++i;
        }
        if (i + 1 >= line.size()) {
            // The end of the line: start the lap again, with a burst at the finish.
            distance_ = 0;
            if (dust) dust->Play();
            if (effects) effects->PlayOneShot("win");
            // Goes only one level deep: a distance of 0 fits the first segment at once.
            Place(0);
            return;
        }
        const Vec3 a = line[i], b = line[i + 1];
        // The floor avoids dividing zero by zero when two points coincide.
        const float len = std::max((b - a).Length(), 1e-3f);
        const Vec3 pos = Lerp(a, b, d / len);
        // Look ahead along the line so that the car turns smoothly through the sections.
        const std::size_t ahead = std::min(i + 2, line.size() - 1);
        const Vec3 heading = Normalized(line[ahead] - pos);
        car->transform().SetPosition(pos + Vec3{0, 0.45f, 0});
        car->transform().SetRotation(Quat::LookRotation(heading));
        // Drops the slope from the heading, so hills do not change the camera's distance behind
        // the car or its height over the road.
        const Vec3 flat = Normalized(Vec3{heading.x, 0, heading.z});
        const float back = far_ ? 15 : 6.5f, up = far_ ? 7 : 2.2f;
        Transform& cam = camera->transform();
        // With the car at (0, 0, 100) heading along +z, the near view stands at (0, 2.2, 93.5) and
        // looks at (0, 0.8, 103).
        cam.SetPosition(pos - flat * back + Vec3{0, up, 0});
        cam.LookAt(pos + Vec3{0, 0.8f, 0} + flat * 3);
        // Follows the car only while idle, so a burst stays at the finish as the car jumps back to
        // the start.
        if (dust && !dust->isPlaying()) dust->transform().SetPosition(pos);
    }

    std::unique_ptr<ads::BannerView> banner_;
    std::unique_ptr<ads::InterstitialAd> interstitial_;
    std::unique_ptr<ads::RewardedAd> rewarded_;
    // Speed is in km/h and distance in metres from the start of the line.
    float speed_ = 0;
    float distance_ = 0;
    int coins_ = 0;
    bool shown_ = false;
    bool far_ = false;
};

// These operation names are the strings passed to ui::Bind in BuildPreview. The description is
// built once, on the first call.
const ClassInfo& PreviewDriver::StaticInfo() {
    static const ClassInfo info = Describe<PreviewDriver>("PreviewDriver")
                                      .Field("skyRotationSpeed", &PreviewDriver::skyRotationSpeed)
                                      .Op("Pause", &PreviewDriver::Pause)
                                      .Op("Resume", &PreviewDriver::Resume)
                                      .Op("ShowInterstitial", &PreviewDriver::ShowInterstitial)
                                      .Op("ShowVideo", &PreviewDriver::ShowVideo);
    return info;
}

// The parts are children of one root, so moving the root moves the whole car. Its length lies
// along z.
GameObject& MakeCar(Color paint) {
    GameObject& car = GameObject::Create("PlayerCar");
    Box("Body", {0, 0.35f, 0}, {}, {1.8f, 0.55f, 4.0f}, paint, &car);
    Box("Cabin", {0, 0.85f, -0.3f}, {}, {1.5f, 0.5f, 2.0f}, {0.15f, 0.18f, 0.22f, 1}, &car);
    for (float x : {-0.85f, 0.85f})
        for (float z : {-1.3f, 1.3f}) {
            GameObject& wheel = GameObject::Create("Wheel", &car);
            wheel.transform().SetLocalPosition({x, 0.05f, z});
            // Lays the cylinder on its side, so its axis runs across the car and the 0.3 scale
            // becomes the wheel's width.
            wheel.transform().SetLocalEulerAngles({0, 0, 90});
            wheel.transform().SetLocalScale({0.75f, 0.3f, 0.75f});
            auto& r = wheel.AddComponent<MeshRenderer>();
            r.primitive = MeshRenderer::Primitive::Cylinder;
            r.color = {0.08f, 0.08f, 0.08f, 1};
        }
    return car;
}

// If the track fails to load, this logs the reason and returns before creating anything, which
// leaves the scene empty.
void BuildPreview(const PreviewOptions& options) {
    const auto loaded = tf::LoadTrackFile(tf::TrackPath(options.level));
    if (!loaded) {
        DevLog::Write("Track preview: " + loaded.error);
        return;
    }
    // Refers into loaded, which lives only until this function returns, so whatever the scene
    // keeps has to be copied out.
    const tf::TrackData& track = *loaded.track;

    GameObject& settingsObject = GameObject::Create("RenderSettings");
    auto& settings = settingsObject.AddComponent<RenderSettings>();
    auto& sky = settingsObject.AddComponent<Material>();
    sky.shader = "Skybox";
    sky.color = C(track.sky.top);
    sky.SetColor("_HorizonColor", C(track.sky.horizon));
    sky.SetFloat("_Rotation", track.sky.rotation);
    settings.skybox = &sky;
    settings.fog = true;
    // Fog takes the horizon colour, so distant road fades into the sky. It is full at 600, well
    // inside the camera's far plane of 1000.
    settings.fogColor = C(track.sky.horizon);
    settings.fogStartDistance = 120;
    settings.fogEndDistance = 600;

    GameObject& sun = GameObject::Create("Directional Light");
    sun.transform().SetEulerAngles({50, -30, 0});
    sun.AddComponent<Light>().shadows = Light::Shadows::Hard;

    GameObject& cameraObject = GameObject::Create("Main Camera");
    cameraObject.tag = "MainCamera";
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.farClipPlane = 1000;

    const tf::StartPlatform& start = track.start;
    Box("StartPlatform", V(start.platform.position), V(start.platform.rotation),
        V(start.platform.size), C(start.color));
    // A piece of any other shape is left out of the scene.
    for (const tf::Piece& piece : track.pieces) {
        if (piece.shape == tf::ShapeKind::Box)
            Box(piece.id, V(piece.position), V(piece.rotation), V(piece.size), C(piece.color));
        else if (piece.shape == tf::ShapeKind::Strip)
            Strip(piece);
    }
    // The finish gate: two posts and a chequered banner over the road.
    const Vec3 fp = V(track.finish.position), fr = V(track.finish.rotation),
               fs = V(track.finish.size);
    GameObject& gate = GameObject::Create("FinishGate");
    gate.transform().SetPosition(fp);
    gate.transform().SetEulerAngles(fr);
    // The finish position is the middle of the gate: posts stand half the width to each side and
    // reach half the height up and down.
    for (float side : {-1.0f, 1.0f})
        Box("Post", {side * fs.x * 0.5f, 0, 0}, {}, {0.5f, fs.y, 0.5f}, {0.9f, 0.9f, 0.9f, 1},
            &gate);
    // Eight tiles centred on the gate, level with the post tops. For a width of 16 each is 2 wide,
    // with centres from -7 to 7. The gate is only scenery: a lap ends where the centre line ends.
    for (int i = 0; i < 8; ++i)
        Box("Banner", {(static_cast<float>(i) - 3.5f) * fs.x / 8, fs.y * 0.5f, 0}, {},
            {fs.x / 8, 1.0f, 0.2f}, i % 2 ? Color{0.1f, 0.1f, 0.1f, 1} : Color{1, 1, 1, 1}, &gate);
    for (const tf::Billboard& b : track.billboards) {
        GameObject& board = GameObject::Create("Billboard");
        board.transform().SetPosition(V(b.position));
        board.transform().SetLocalScale({b.size[0], b.size[1], 1});
        auto& r = board.AddComponent<MeshRenderer>();
        r.primitive = MeshRenderer::Primitive::Quad;
        r.color = C(b.color);
        // The words face the way the car comes from (-z), just in front of the board.
        GameObject& words = GameObject::Create("BillboardText");
        words.transform().SetPosition(V(b.position) - Vec3{0, 0, 0.05f});
        words.transform().SetEulerAngles({0, 180, 0});
        auto& label = words.AddComponent<TextMesh>();
        label.text = b.text;
        label.color = {0.08f, 0.09f, 0.14f, 1};
        label.characterSize = b.size[1] * 0.5f;
        label.maxWidth = b.size[0] * 0.9f;
        // Hangs the 6-unit pole from the board's lower edge. A board 4 high at y 10 ends at 8, so
        // the pole's centre is at 5 and it spans 2 to 8.
        Box("Pole", V(b.position) - Vec3{0, b.size[1] * 0.5f + 3, 0}, {}, {0.3f, 6, 0.3f},
            {0.4f, 0.4f, 0.45f, 1});
    }

    GameObject& car = MakeCar({0.85f, 0.12f, 0.1f, 1});
    // A child of the car, so it moves along, but an object of its own, so Pause can switch it off
    // without hiding the car.
    GameObject& sound = GameObject::Create("CarSounds", &car);
    auto& engineSound = sound.AddComponent<AudioSource>();
    engineSound.clip = "engine";
    engineSound.loop = true;
    engineSound.volume = 0.5f;
    GameObject& music = GameObject::Create("Music");
    auto& musicSource = music.AddComponent<AudioSource>();
    musicSource.clip = "music_level";
    musicSource.loop = true;
    musicSource.volume = 0.35f;
    auto& effects = GameObject::Create("SoundManager").AddComponent<AudioSource>();
    // This source has no clip of its own; the driver plays single sounds through it.
    effects.playOnAwake = false;

    // Not a child of the car, or a burst would be carried off with it.
    GameObject& dustObject = GameObject::Create("FinishSparks");
    auto& dust = dustObject.AddComponent<ParticleEffect>();
    dust.burstCount = 120;
    dust.startSpeed = 9;
    dust.lifetime = 1.6f;
    dust.startSize = 0.35f;

    // The HUD and the pause panel are siblings on one canvas, so each can be hidden while the
    // other shows.
    GameObject& canvas = ui::Canvas("GameplayCanvas", 0);
    GameObject& hud = ui::Group(canvas, "GameplayPanel", ui::Place::Fill());
    ui::Panel(hud, "SpeedBack", ui::Place::At({0, 0}, {40, 40}, {380, 120}), {0, 0, 0, 0.45f});
    GameObject& speed =
        ui::Label(hud, "Speed", ui::Place::At({0, 0}, {40, 40}, {380, 120}), "0 km/h", 64);
    GameObject& dist =
        ui::Label(hud, "Distance", ui::Place::At({0, 1}, {40, -40}, {700, 90}), "0 m", 52);
    dist.GetComponent<Text>()->alignment = Text::Anchor::MiddleLeft;
    GameObject& pauseButton =
        ui::Button(hud, "PauseButton", ui::Place::At({0.5f, 1}, {0, -30}, {130, 130}), "II");
    GameObject& adButton = ui::Button(hud, "AdButton", ui::Place::At({1, 0}, {-40, 40}, {260, 110}),
                                      "Ad", {0.95f, 0.55f, 0.15f, 1});
    GameObject& videoButton =
        ui::Button(hud, "VideoButton", ui::Place::At({1, 0}, {-330, 40}, {260, 110}), "Video",
                   {0.2f, 0.7f, 0.35f, 1});
    GameObject& gas =
        ui::Panel(hud, "GasHint", ui::Place::At({0.5f, 0}, {0, 40}, {700, 80}), {0, 0, 0, 0.35f});
    ui::Label(
        gas, "Text", ui::Place::Fill(),
        options.autopilot ? "Autopilot" : "Up / W: gas    Down / S: brake    F11: full screen", 34);

    GameObject& pause =
        ui::Panel(canvas, "PausePanel", ui::Place::Fill(), {0.05f, 0.08f, 0.15f, 0.92f});
    ui::Label(pause, "Title", ui::Place::Centre({0, 260}, {1000, 160}), "PAUSED", 120,
              {1, 0.85f, 0.25f, 1});
    GameObject& resume =
        ui::Button(pause, "ResumeButton", ui::Place::Centre({0, 40}, {520, 140}), "Resume");
    GameObject& restart =
        ui::Button(pause, "RestartButton", ui::Place::Centre({0, -130}, {520, 140}), "Restart",
                   {0.5f, 0.5f, 0.55f, 1});
    // No operation is bound to this button below, so it is shown disabled. The local variable
    // named sky does not clash here, because lookup before :: ignores variables.
    restart.GetComponent<sky::Button>()->interactable = false;
    ui::Label(pause, "Hint", ui::Place::Centre({0, -300}, {1400, 100}),
              "The track preview runs until the gameplay scene is in the build", 40,
              {0.8f, 0.85f, 0.9f, 1});
    pause.SetActive(false);

    // The fields are filled after AddComponent, so the driver counts on Start and Update running
    // later than this.
    auto& driver = GameObject::Create("PreviewDriver").AddComponent<PreviewDriver>();
    // Both lists grow together, which keeps their indices matched.
    for (const tf::CentrePoint& p : track.centreLine) {
        driver.line.push_back(V(p.position));
        driver.speeds.push_back(p.speedKmh);
    }
    driver.car = &car;
    driver.camera = &camera;
    driver.sky = &sky;
    driver.skyRotationSpeed = track.sky.rotationSpeed * 10;
    driver.engineSound = &engineSound;
    driver.effects = &effects;
    driver.dust = &dust;
    driver.speedLabel = speed.GetComponent<Text>();
    driver.distanceLabel = dist.GetComponent<Text>();
    driver.pausePanel = &pause;
    driver.gameplayPanel = &hud;
    driver.options = options;
    ui::Bind(pauseButton, driver, "Pause");
    ui::Bind(resume, driver, "Resume");
    ui::Bind(adButton, driver, "ShowInterstitial");
    ui::Bind(videoButton, driver, "ShowVideo");
}

}  // namespace

void RegisterPreviewScene(int index, const PreviewOptions& options) {
    // Copies the options, since the caller's object may be gone when the scene is built. The track
    // file is read each time the callback runs, not here.
    Engine::Get().RegisterScene(index, [options] { BuildPreview(options); });
}

}  // namespace sky
