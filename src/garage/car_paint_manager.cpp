// Live preview, paid apply and the return to the applied colour.
#include "garage/car_paint_manager.h"

#include "frontend/main_manager.h"
#include "frontend/menu_context.h"
#include "frontend/sound_manager.h"
#include "garage/garage_manager.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/material.h"
#include "platform/ui/color_picker.h"
#include "progress/car_paint.h"
#include "progress/keys.h"
#include "progress/progress.h"

namespace sky {

// Previews the picker's colour on the car the garage shows and sells it for coins. StartPaintcar
// records the car's present colour, hands it to the picker and turns the preview on; Update then
// copies the picker to the material each frame. ApplyColor charges, stores the colour and makes it
// the one to return to, and ReturnToAppliedColor stops the preview and puts that colour back. The
// two share currentColor, which holds the colour to return to, not the one being previewed.
CarPaintManager* CarPaintManager::instance = nullptr;

const ClassInfo& CarPaintManager::StaticInfo() {
    using P = CarPaintManager;
    static const ClassInfo info = Describe<P>("CarPaintManager")
                                      .Field("ColorPainterParticles", &P::ColorPainterParticles)
                                      .Field("PaintPrice", &P::PaintPrice)
                                      .Field("CurrentCarMaterials", &P::CurrentCarMaterials)
                                      .Field("colorPicker", &P::colorPicker)
                                      .Field("CarMaterials", &P::CarMaterials)
                                      .Field("DoPaint", &P::DoPaint)
                                      .Field("currentColor", &P::currentColor)
                                      .Static("instance", &P::instance)
                                      .Field("context", &P::context)
                                      .Field("garageManager", &P::garageManager)
                                      .Op("PaintCar", &P::PaintCar)
                                      .Op("StartPaintcar", &P::StartPaintcar)
                                      .Op("ApplyColor", &P::ApplyColor)
                                      .Op("ReturnToAppliedColor", &P::ReturnToAppliedColor);
    return info;
}

void CarPaintManager::Awake() {
    instance = this;
    RequireWired(*this, "context", context);
    RequireWired(*this, "garageManager", garageManager);
    RequireWired(*this, "colorPicker", colorPicker);
    RequireWired(*this, "ColorPainterParticles", ColorPainterParticles);
}

void CarPaintManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void CarPaintManager::Start() {
    DoPaint = false;
    ColorPainterParticles->SetActive(false);
}

Material* CarPaintManager::ShownCarMaterial() const {
    // Car numbers start at 1: car 3 uses entry 2. Number 0 gives -1, and that or a number past the
    // list yields null, which callers have to check.
    const int index = garageManager->currentCar - 1;
    return index >= 0 && index < static_cast<int>(CarMaterials.size()) ? CarMaterials[index]
                                                                       : nullptr;
}

void CarPaintManager::Update() {
    if (!DoPaint) return;
    // Looked up each frame, so the preview follows a change of the garage's current car.
    CurrentCarMaterials = ShownCarMaterial();
    if (CurrentCarMaterials && colorPicker) CurrentCarMaterials->color = colorPicker->GetColor();
}

void CarPaintManager::PaintCar() {
    // With no material for the shown car, currentColor keeps its earlier value.
    if (Material* paint = ShownCarMaterial()) currentColor = paint->color;
}

void CarPaintManager::StartPaintcar() {
    // The colour is read before the preview starts, since Update overwrites it in the material.
    // The picker gets it next, so the preview opens on the car's own colour.
    PaintCar();
    colorPicker->SetColor(currentColor);
    DoPaint = true;
}

// The preview goes on after an apply, paid or refused: only the colour to return to changes.
void CarPaintManager::ApplyColor() {
    // The test uses PaintPrice but the charge is fixed: at a price of 250, a balance of 249 is
    // refused and one of 250 pays 100. A refusal leaves before anything is stored or charged.
    if (PlayerPrefs::GetInt(keys::Coins, 0) < PaintPrice) {
        context->mainManager->ShowNotEnoughCoinsPanel(true);
        return;
    }
    if (colorPicker) currentColor = colorPicker->GetColor();
    // Paid for, so kept: the race and later runs show the car in it.
    progress::StorePaint(garageManager->currentCar, currentColor);
    progress::AddCoins(-kPaintCharge);
    // Comes after the charge, so the menu is refreshed once the balance has changed.
    context->mainManager->RefreshCoins();
    // Index 1 in the scene's clip list; a shorter list only logs a line.
    context->soundManager->PlaySound(1);
    // Off and on again: the burst plays afresh for each paid colour.
    ColorPainterParticles->SetActive(false);
    ColorPainterParticles->SetActive(true);
}

void CarPaintManager::ReturnToAppliedColor() {
    // Cleared along with the restore, or the next Update would paint the picker's colour over it.
    DoPaint = false;
    if (Material* paint = ShownCarMaterial()) paint->color = currentColor;
    context->mainManager->ShowPaintCarPanel(false);
    context->mainManager->ShowGaragePanel(true);
}

}  // namespace sky
