// The intro's moments, called by the intro timeline of the scene set-up.
#include "level/start_cut_scene.h"

#include "frontend/sound_manager.h"
#include "level/gameplay_context.h"
#include "level/level_manager.h"
#include "platform/render/render.h"
#include "platform/ui/ui.h"

namespace sky {

// Plays the level's intro in steps called from outside: Start sets up the intro camera,
// ShowVehicleCamera hands over to the vehicle camera, the Play methods count down and ShowButtons
// brings up the driving canvas. Each count pairs a sound with a word through ShowWord, and Update
// takes the word away again. The steps share no record of progress, so their order is up to the
// caller.
StartCutScene* StartCutScene::instance = nullptr;

const ClassInfo& StartCutScene::StaticInfo() {
    using S = StartCutScene;
    // Built on the first call and kept, so the returned reference stays valid.
    static const ClassInfo info = Describe<S>("StartCutScene")
                                      .Static("instance", &S::instance)
                                      .Field("context", &S::context)
                                      .Field("VehicleCamera", &S::VehicleCamera)
                                      .Field("CutsceneCamera", &S::CutsceneCamera)
                                      .Field("CutscenePanel", &S::CutscenePanel)
                                      .Field("CountdownText", &S::CountdownText)
                                      .Field("countdownShowSeconds", &S::countdownShowSeconds)
                                      .Op("ShowVehicleCamera", &S::ShowVehicleCamera)
                                      .Op("ShowButtons", &S::ShowButtons)
                                      .Op("Play3Sound", &S::Play3Sound)
                                      .Op("Play2Sound", &S::Play2Sound)
                                      .Op("Play1Sound", &S::Play1Sound)
                                      .Op("PlayGoSound", &S::PlayGoSound);
    return info;
}

void StartCutScene::Awake() {
    instance = this;
}

void StartCutScene::OnDestroy() {
    // If a newer scene's object has already taken the pointer, destroying the older one leaves it
    // alone.
    if (instance == this) instance = nullptr;
}

void StartCutScene::Start() {
    CountdownText->gameObject().SetActive(false);
    VehicleCamera->SetEnabled(false);
    CutsceneCamera->SetActive(true);
    CutscenePanel->SetActive(true);
    // The scene before may have left time frozen, as the reload after a skipped level does.
    Time::SetTimeScale(1);
}

void StartCutScene::ShowVehicleCamera() {
    VehicleCamera->SetEnabled(true);
    CutsceneCamera->SetActive(false);
    context->hud->GameplayPanel->SetActive(true);
    // Stays up through the countdown; ShowButtons closes it.
    CutscenePanel->SetActive(true);
    Time::SetTimeScale(1);
}

void StartCutScene::ShowButtons() {
    context->levelManager->VehicleCanvas->SetActive(true);
    CutscenePanel->SetActive(false);
}

// At 0.8 seconds and 0.02 per frame a word stays for about 40 frames. Once it is hidden the early
// return leaves the text alone.
void StartCutScene::Update() {
    if (wordLeft_ <= 0) return;
    wordLeft_ -= Time::deltaTime();
    if (wordLeft_ <= 0) CountdownText->gameObject().SetActive(false);
}

void StartCutScene::ShowWord(const char* word) {
    CountdownText->text = word;
    CountdownText->gameObject().SetActive(true);
    // Starts the full time afresh, so a word that comes while another is showing replaces it and
    // is not cut short.
    wordLeft_ = countdownShowSeconds;
}

void StartCutScene::Play3Sound() {
    // The sound numbers run 6, 5, 4 for three, two, one, and 7 for go.
    context->soundManager->PlaySound(6);
    ShowWord("three");
}
void StartCutScene::Play2Sound() {
    context->soundManager->PlaySound(5);
    ShowWord("two");
}
void StartCutScene::Play1Sound() {
    context->soundManager->PlaySound(4);
    ShowWord("one");
}
void StartCutScene::PlayGoSound() {
    context->soundManager->PlaySound(7);
    ShowWord("go");
}

}  // namespace sky
