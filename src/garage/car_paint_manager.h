// The paint shop: the shown car takes the picker's colour live; applying costs coins and keeps it.
#pragma once

#include <vector>

#include "platform/core/core.h"

namespace sky {

class ColorPicker;
class GarageManager;
class Material;
class MenuContext;

class CarPaintManager : public Component {
    SKY_COMPONENT(CarPaintManager)
  public:
    // What an apply takes off the balance, whatever PaintPrice says.
    static constexpr int kPaintCharge = 100;

    GameObject* ColorPainterParticles = nullptr;
    // The balance needed to apply a colour.
    int PaintPrice = 0;
    Material* CurrentCarMaterials = nullptr;
    ColorPicker* colorPicker = nullptr;
    // Each car's paint, indexed by car number minus 1.
    std::vector<Material*> CarMaterials;
    bool DoPaint = false;
    Color currentColor{1, 1, 1, 1};
    static CarPaintManager* instance;
    // The menu scene's participants (menu panels, coins, sound) and the garage whose shown car
    // takes the paint.
    MenuContext* context = nullptr;
    GarageManager* garageManager = nullptr;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void PaintCar();
    void StartPaintcar();
    void ApplyColor();
    void ReturnToAppliedColor();

  private:
    // The paint of the car the garage shows, or null when it shows none.
    Material* ShownCarMaterial() const;
};

}  // namespace sky
