// Car browsing, locks, specs bars and the per-car video counters.
#include "garage/garage_manager.h"

#include "ads/rewarder_ads.h"
#include "frontend/fill_bar_animation.h"
#include "frontend/main_manager.h"
#include "frontend/menu_context.h"
#include "frontend/number_count_animation.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/graphic.h"
#include "progress/keys.h"
#include "progress/progress.h"

namespace sky {

// Shows one car of the catalogue at a time and keeps locks, video counters and the chosen car in
// PlayerPrefs, so the lock state is read afresh from there and not held in members. Start restores
// the stored car, ChangeCar browses and SetCarPlayerPref stores the choice. A video unlock leaves
// through BuyCarWithRewarded, which gives the reward dispatcher a code, and comes back through the
// actions registered in Awake to CountVideo, which writes the lock and has UnlockCars refresh the
// lock objects. Car numbers start at 1, list elements at 0.
GarageManager* GarageManager::instance = nullptr;
std::string GarageManager::Buy2TimeWatched = "Buy2TimesWatched";

namespace {

// Gives null for an index outside the list, so panels, locks, bars and numbers may be fewer than
// the cars; callers test the result or pass it to SetActive, which ignores null.
template <class T>
T* At(const std::vector<T*>& items, int index) {
    return index >= 0 && index < static_cast<int>(items.size()) ? items[index] : nullptr;
}

void SetActive(GameObject* object, bool on) {
    if (object) object->SetActive(on);
}

// Specs travel through the description table as (Speed, Braking, Handling) vectors.
FieldInfo SpecsField() {
    return {"carSpecs", false,
            [](const Component* c) {
                std::vector<Vec3> out;
                for (const CarSpecs& s : static_cast<const GarageManager*>(c)->carSpecs)
                    out.push_back({s.Speed, s.Braking, s.Handling});
                return describe_detail::ToValue(out);
            },
            [](Component* c, const Value& v) {
                std::vector<Vec3> in;
                // The new list is built aside and moved in last, so a value that does not convert
                // leaves carSpecs as it was.
                if (!describe_detail::FromValue(v, in)) return false;
                std::vector<CarSpecs> specs;
                for (const Vec3& s : in) specs.push_back({s.x, s.y, s.z});
                static_cast<GarageManager*>(c)->carSpecs = std::move(specs);
                return true;
            }};
}

}  // namespace

const ClassInfo& GarageManager::StaticInfo() {
    using G = GarageManager;
    static const ClassInfo info = [] {
        ClassInfo i = Describe<G>("GarageManager")
                          .Field("CarPanels", &G::CarPanels)
                          .Field("CarLocks", &G::CarLocks)
                          .Field("Cars", &G::Cars)
                          .Field("CarsPrices", &G::CarsPrices)
                          .Field("CarPricesAmount", &G::CarPricesAmount)
                          .Field("SpeedFillBars", &G::SpeedFillBars)
                          .Field("BrakeFillBars", &G::BrakeFillBars)
                          .Field("HandlingFillBars", &G::HandlingFillBars)
                          .Field("SpeedAmount", &G::SpeedAmount)
                          .Field("BrakeAmount", &G::BrakeAmount)
                          .Field("HandlingAmount", &G::HandlingAmount)
                          .Field("currentCar", &G::currentCar)
                          .Field("PaintCarButton", &G::PaintCarButton)
                          .Field("MaxSpeed", &G::MaxSpeed)
                          .Field("MaxBrake", &G::MaxBrake)
                          .Field("Maxhandling", &G::Maxhandling)
                          .Static("Buy2TimeWatched", &G::Buy2TimeWatched)
                          .Field("RewardedTxtCar4", &G::RewardedTxtCar4)
                          .Field("RewardedTxtCar5", &G::RewardedTxtCar5)
                          .Field("RewardedTxtCar6", &G::RewardedTxtCar6)
                          .Field("RewardedTxtCar7", &G::RewardedTxtCar7)
                          .Static("instance", &G::instance)
                          .Field("context", &G::context)
                          .Op("SetCar", &G::SetCar)
                          .Op("UnlockCars", &G::UnlockCars)
                          .Op("ChangeCar", &G::ChangeCar)
                          .Op("IsCarUnlocked", &G::IsCarUnlocked)
                          .Op("SetCarPlayerPref", &G::SetCarPlayerPref)
                          .Op("SetSpecs", &G::SetSpecs)
                          .Op("BuyCarWithRewarded3", &G::BuyCarWithRewarded3)
                          .Op("BuyCarWithRewarded4", &G::BuyCarWithRewarded4)
                          .Op("BuyCarWithRewarded5", &G::BuyCarWithRewarded5)
                          .Op("BuyCarWithRewarded6", &G::BuyCarWithRewarded6)
                          .Op("BuyCarWithRewarded7", &G::BuyCarWithRewarded7)
                          // The reward operations keep their described names, whose leading
                          // underscore and capital members may not take.
                          .Op("_BuyCar3", &G::BuyCar3Reward)
                          .Op("_BuyCar4", &G::BuyCar4Reward)
                          .Op("_BuyCar5", &G::BuyCar5Reward)
                          .Op("_BuyCar6", &G::BuyCar6Reward)
                          .Op("_BuyCar7", &G::BuyCar7Reward)
                          .Op("UnlockAllCars", &G::UnlockAllCars)
                          .Op("_UnlockAllCars", &G::UnlockEveryCar);
        // Position 11 puts the specs right after HandlingAmount, the eleventh field, and before
        // currentCar, as in the class. Adding or removing a field above currentCar means changing
        // this number too.
        i.fields.insert(i.fields.begin() + 11, SpecsField());
        return i;
    }();
    return info;
}

// Cars 3 to 7 need one to five videos: car 3 gives 3 - 2 = 1, car 7 gives 7 - 2 = 5.
int GarageManager::VideosNeeded(int car) {
    return car >= 3 && car <= 7 ? car - 2 : 0;
}

// Covers the same cars as VideosNeeded. A new video car needs an entry in both, an action in Awake
// and a wider loop in OnDestroy.
int GarageManager::RewardCode(int car) {
    switch (car) {
        case 3:
            return reward_code::Car3;
        case 4:
            return reward_code::Car4;
        case 5:
            return reward_code::Car5;
        case 6:
            return reward_code::Car6;
        case 7:
            return reward_code::Car7;
        default:
            return 0;
    }
}

void GarageManager::Awake() {
    instance = this;
    RequireWired(*this, "context", context);
    RequireWired(*this, "PaintCarButton", PaintCarButton);
    // The actions capture this, so they may not outlive the garage; OnDestroy replaces each of
    // them with null.
    RewarderAds::SetRewardAction(reward_code::Car3, [this] { BuyCar3Reward(); });
    RewarderAds::SetRewardAction(reward_code::Car4, [this] { BuyCar4Reward(); });
    RewarderAds::SetRewardAction(reward_code::Car5, [this] { BuyCar5Reward(); });
    RewarderAds::SetRewardAction(reward_code::Car6, [this] { BuyCar6Reward(); });
    RewarderAds::SetRewardAction(reward_code::Car7, [this] { BuyCar7Reward(); });
}

// Without the garage in the scene a watched video unlocks nothing.
void GarageManager::OnDestroy() {
    // Cleared only while it still points here, so a garage that has since set itself in Awake
    // stays registered.
    if (instance == this) instance = nullptr;
    for (int car = 3; car <= 7; ++car) RewarderAds::SetRewardAction(RewardCode(car), nullptr);
}

void GarageManager::Start() {
    // Car 2 is written as unlocked at every start, and before UnlockCars below reads the locks.
    PlayerPrefs::SetInt(keys::CarLock(2), 1);
    // The stored number is taken unchecked into currentCar: SetCar shows nothing for one out of
    // range, and the next ChangeCar wraps it back into the catalogue.
    currentCar = PlayerPrefs::GetInt(keys::CurrentCar, 1);
    SetCar(currentCar);
    UnlockCars();
    // Stops at the shorter of the two lists, so a price without a label, or a label without a
    // price, is passed over.
    for (std::size_t i = 0; i < CarPricesAmount.size() && i < CarsPrices.size(); ++i)
        if (CarPricesAmount[i])
            CarPricesAmount[i]->originalValue = static_cast<float>(CarsPrices[i]);
}

// A choice outside the catalogue (a stored number from elsewhere) shows no car at all.
void GarageManager::SetCar(int choice) {
    // Everything goes off first, so at most one car and one panel are on afterwards, whichever was
    // shown before.
    for (int i = 0; i < CarCount(); ++i) {
        SetActive(Cars[i], false);
        SetActive(At(CarPanels, i), false);
    }
    // Tested before the index is formed: choice - 1 overflows for the lowest stored number.
    if (choice < 1) return;
    // Choice 3 turns on element 2. A choice above the number of cars finds no car here and leaves
    // all of them off.
    SetActive(At(Cars, choice - 1), true);
    SetActive(At(CarPanels, choice - 1), true);
}

void GarageManager::UnlockCars() {
    // A lock object is hidden only when the stored value is exactly 1; a car with nothing stored
    // reads 0 and shows its lock.
    for (int k = 1; k <= CarCount(); ++k)
        SetActive(At(CarLocks, k - 1), PlayerPrefs::GetInt(keys::CarLock(k), 0) != 1);
}

void GarageManager::ChangeCar(int choice) {
    // Wide, since a stored car number may sit at either end of the 32-bit range.
    const long long next = static_cast<long long>(currentCar) + choice;
    // Passing an end lands on the opposite end, whatever the size of the step. With seven cars, 6
    // + 3 = 9 gives car 1, not car 2, and 1 - 1 = 0 gives car 7.
    if (next > CarCount())
        currentCar = 1;
    else if (next <= 0)
        currentCar = CarCount();
    else
        currentCar = static_cast<int>(next);
    SetCar(currentCar);
    // Off and on again: the sparks' burst starts afresh for the new car.
    GameObject& sparks = *context->mainManager->SparkParticles;
    sparks.SetActive(false);
    sparks.SetActive(true);
    // Painting is offered only for an unlocked car, so this has to follow the change of
    // currentCar.
    PaintCarButton->SetActive(IsCarUnlocked(currentCar));
}

bool GarageManager::IsCarUnlocked(int index) {
    return PlayerPrefs::GetInt(keys::CarLock(index), 0) == 1;
}

// The level's CarManager reads the same key to pick the car to drive.
void GarageManager::SetCarPlayerPref() {
    PlayerPrefs::SetInt(keys::CurrentCar, currentCar);
    context->mainManager->ShowGaragePanel(false);
}

// Bars get a share of the maximum and numbers the raw value: a Speed of 150 with MaxSpeed 200
// fills 0.75 and counts to 150. The three maximums are divisors and start at 0, so they must be
// set before this runs.
void GarageManager::SetSpecs() {
    for (int i = 0; i < static_cast<int>(carSpecs.size()); ++i) {
        const CarSpecs& s = carSpecs[i];
        if (auto* bar = At(SpeedFillBars, i)) bar->fillvalue = s.Speed / MaxSpeed;
        if (auto* bar = At(BrakeFillBars, i)) bar->fillvalue = s.Braking / MaxBrake;
        if (auto* bar = At(HandlingFillBars, i)) bar->fillvalue = s.Handling / Maxhandling;
        if (auto* number = At(SpeedAmount, i)) number->originalValue = s.Speed;
        if (auto* number = At(BrakeAmount, i)) number->originalValue = s.Braking;
        if (auto* number = At(HandlingAmount, i)) number->originalValue = s.Handling;
    }
}

void GarageManager::BuyCarWithRewarded(int car) {
    // The code is set before the video is asked for, so the request already finds this car's
    // reward in place.
    context->rewarderAds->option = RewardCode(car);
    context->rewarderAds->ViewRewarded_Admob();
}

void GarageManager::BuyCarWithRewarded3() {
    BuyCarWithRewarded(3);
}
void GarageManager::BuyCarWithRewarded4() {
    BuyCarWithRewarded(4);
}
void GarageManager::BuyCarWithRewarded5() {
    BuyCarWithRewarded(5);
}
void GarageManager::BuyCarWithRewarded6() {
    BuyCarWithRewarded(6);
}
void GarageManager::BuyCarWithRewarded7() {
    BuyCarWithRewarded(7);
}

// Counts one watched video and unlocks the car at the last one. Car 5 needs three: the first
// stores 1 and asks for 2 more, the second stores 2 and asks for 1 more, the third clears the
// counter and writes the lock.
void GarageManager::CountVideo(int car, Text* label) {
    const std::string counter = keys::BuyTimesWatched(car);
    const int needed = VideosNeeded(car);
    // A plain + 1 would overflow on a counter stored at the largest int.
    const int n = progress::SaturatingAdd(PlayerPrefs::GetInt(counter, 0), 1);
    // At least, not equal: a stored counter already past the need still unlocks the car.
    if (n >= needed) {
        PlayerPrefs::SetInt(counter, 0);
        PlayerPrefs::SetInt(keys::CarLock(car), 1);
        UnlockCars();
        return;
    }
    PlayerPrefs::SetInt(counter, n);
    if (label)
        label->text = "WATCH " + std::to_string(needed - n) + " MORE VIDEOS TO UNLOCK THIS CAR";
}

void GarageManager::BuyCar3Reward() {
    // Car 3 needs a single video, so from a counter of 0 the first one unlocks it and there is no
    // remaining number to show; CountVideo accepts the null label.
    CountVideo(3, nullptr);
}
void GarageManager::BuyCar4Reward() {
    CountVideo(4, RewardedTxtCar4);
}
void GarageManager::BuyCar5Reward() {
    CountVideo(5, RewardedTxtCar5);
}
void GarageManager::BuyCar6Reward() {
    CountVideo(6, RewardedTxtCar6);
}
void GarageManager::BuyCar7Reward() {
    CountVideo(7, RewardedTxtCar7);
}

void GarageManager::UnlockAllCars() {
    UnlockEveryCar();
}

// Writes each car's own lock as well as the common flag, because IsCarUnlocked and UnlockCars look
// only at the single locks. The refresh comes last so that it reads the new values.
void GarageManager::UnlockEveryCar() {
    for (int k = 1; k <= CarCount(); ++k) PlayerPrefs::SetInt(keys::CarLock(k), 1);
    PlayerPrefs::SetInt(keys::AllCarsUnlocked, 1);
    UnlockCars();
}

}  // namespace sky
