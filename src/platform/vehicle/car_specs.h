// A car's ratings as the garage shows them and the level applies them.
#pragma once

namespace sky {

struct CarSpecs {
    float Speed = 0;     // maximum speed, km/h
    float Braking = 0;   // brake rating
    float Handling = 0;  // steering angle at high speed, degrees
};

}  // namespace sky
