// The garage: one car shown at a time with its panel and lock, browsing, choosing, and unlocking
// cars 3 to 7 by rewarded videos.
#pragma once

#include <string>
#include <vector>

#include "platform/core/core.h"
#include "platform/vehicle/car_specs.h"

namespace sky {

class FillBarAnimation;
class MenuContext;
class NumberCountAnimation;
class Text;

class GarageManager : public Component {
    SKY_COMPONENT(GarageManager)
  public:
    // Element i belongs to car i + 1; Cars sets the number of cars.
    std::vector<GameObject*> CarPanels;
    std::vector<GameObject*> CarLocks;
    std::vector<GameObject*> Cars;
    std::vector<int> CarsPrices;
    std::vector<NumberCountAnimation*> CarPricesAmount;
    std::vector<FillBarAnimation*> SpeedFillBars;
    std::vector<FillBarAnimation*> BrakeFillBars;
    std::vector<FillBarAnimation*> HandlingFillBars;
    std::vector<NumberCountAnimation*> SpeedAmount;
    std::vector<NumberCountAnimation*> BrakeAmount;
    std::vector<NumberCountAnimation*> HandlingAmount;
    std::vector<CarSpecs> carSpecs;
    int currentCar = 1;
    GameObject* PaintCarButton = nullptr;
    float MaxSpeed = 0;
    float MaxBrake = 0;
    float Maxhandling = 0;
    // Named like the video counters; the main menu shows that key, the garage never touches it.
    static std::string Buy2TimeWatched;
    Text* RewardedTxtCar4 = nullptr;
    Text* RewardedTxtCar5 = nullptr;
    Text* RewardedTxtCar6 = nullptr;
    Text* RewardedTxtCar7 = nullptr;
    static GarageManager* instance;
    // The menu scene's participants: the menu's panels and sparks, the reward dispatcher.
    MenuContext* context = nullptr;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void SetCar(int choice);
    void UnlockCars();
    // Moves choice cars on, wrapping past either end.
    void ChangeCar(int choice);
    bool IsCarUnlocked(int index);
    // Stores the shown car, locked or not, and closes the garage.
    void SetCarPlayerPref();
    void SetSpecs();

    void BuyCarWithRewarded3();
    void BuyCarWithRewarded4();
    void BuyCarWithRewarded5();
    void BuyCarWithRewarded6();
    void BuyCarWithRewarded7();
    void BuyCar3Reward();
    void BuyCar4Reward();
    void BuyCar5Reward();
    void BuyCar6Reward();
    void BuyCar7Reward();
    void UnlockAllCars();
    void UnlockEveryCar();

    // Videos each car needs, and its reward code; 0 for cars not unlocked by videos.
    static int VideosNeeded(int car);
    static int RewardCode(int car);

  private:
    int CarCount() const { return static_cast<int>(Cars.size()); }
    void BuyCarWithRewarded(int car);
    void CountVideo(int car, Text* label);
};

}  // namespace sky
