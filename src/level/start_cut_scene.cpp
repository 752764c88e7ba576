// The intro's moments, called by the intro timeline of the scene set-up.
#include "level/start_cut_scene.h"

#include "frontend/sound_manager.h"
#include "level/gameplay_context.h"
#include "level/level_manager.h"
#include "level/scene_object_calls.h"
#include "platform/render/render.h"
#include "platform/ui/ui.h"

namespace sky {

using scene_calls::SetActive;

StartCutScene* StartCutScene::instance = nullptr;

const ClassInfo& StartCutScene::StaticInfo() {
    using S = StartCutScene;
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
    if (instance == this) instance = nullptr;
}

void StartCutScene::Start() {
    if (CountdownText) CountdownText->gameObject().SetActive(false);
    if (VehicleCamera) VehicleCamera->SetEnabled(false);
    SetActive(CutsceneCamera, true);
    SetActive(CutscenePanel, true);
    Time::SetTimeScale(1);
}

void StartCutScene::ShowVehicleCamera() {
    if (VehicleCamera) VehicleCamera->SetEnabled(true);
    SetActive(CutsceneCamera, false);
    SetActive(context->levelManager->GameplayPanel, true);
    SetActive(CutscenePanel, true);
    Time::SetTimeScale(1);
}

void StartCutScene::ShowButtons() {
    SetActive(context->levelManager->VehicleCanvas, true);
    SetActive(CutscenePanel, false);
}

void StartCutScene::Update() {
    if (wordLeft_ <= 0) return;
    wordLeft_ -= Time::deltaTime();
    if (wordLeft_ <= 0 && CountdownText) CountdownText->gameObject().SetActive(false);
}

void StartCutScene::ShowWord(const char* word) {
    if (!CountdownText) return;
    CountdownText->text = word;
    CountdownText->gameObject().SetActive(true);
    wordLeft_ = countdownShowSeconds;
}

void StartCutScene::Play3Sound() {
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
