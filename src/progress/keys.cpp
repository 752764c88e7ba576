// Keys built from a car number.
#include "progress/keys.h"

namespace sky::keys {

std::string CarLock(int car) {
    return "CarLock" + std::to_string(car);
}

std::string CarColor(int car) {
    return "CarColor" + std::to_string(car);
}

std::string BuyTimesWatched(int car) {
    return "Buy" + std::to_string(car) + "TimesWatched";
}

}  // namespace sky::keys
