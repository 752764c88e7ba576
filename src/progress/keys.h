// Every preferences key the game stores, in one place.
#pragma once

#include <string>
#include <string_view>

namespace sky::keys {

inline constexpr std::string_view Mode = "Mode";
inline constexpr std::string_view CampaignCurrentLevel = "CampaignCurrentLevel";
inline constexpr std::string_view CampaignUnlockedLevels = "CampaignUnlockedLevels";
inline constexpr std::string_view TimerCurrentLevel = "TimerCurrentLevel";
inline constexpr std::string_view TimerUnlockedLevels = "TimerUnlockedLevels";
inline constexpr std::string_view AllLevelsUnlocked = "AllLevelsUnlocked";
inline constexpr std::string_view DeathCounter = "DeathCounter";
inline constexpr std::string_view Coins = "Coins";
inline constexpr std::string_view CurrentCar = "CurrentCar";
inline constexpr std::string_view AllCarsUnlocked = "AllCarsUnlocked";
inline constexpr std::string_view Buy2TimesWatched = "Buy2TimesWatched";
inline constexpr std::string_view Welcome = "Welcome";
inline constexpr std::string_view Tutorial = "Tutorial";
inline constexpr std::string_view MainMenuTutorialHand = "MainMenuTutorialHand";
inline constexpr std::string_view FirstTimeTutorial = "FirstTimeTutorial";
inline constexpr std::string_view ImpossibleLevel = "ImpossibleLevel";
inline constexpr std::string_view Quality = "Quality";
inline constexpr std::string_view Music = "Music";
inline constexpr std::string_view Sound = "Sound";
inline constexpr std::string_view AdsUnlock = "ADSUNLOCK";

// "CarLock" followed by the car number in decimal: car 3 is "CarLock3".
std::string CarLock(int car);
// "CarColor" followed by the car number: the car's applied paint as 0xRRGGBB.
std::string CarColor(int car);
// "Buy3TimesWatched" to "Buy7TimesWatched": videos watched toward a car's unlock.
std::string BuyTimesWatched(int car);

}  // namespace sky::keys
