// The car body's description.
#include "platform/vehicle/car_body.h"

namespace sky {

const ClassInfo& CarBody::StaticInfo() {
    static const ClassInfo info = Describe<CarBody>("CarBody")
                                      .Field("wheelRadius", &CarBody::wheelRadius)
                                      .Field("wheelWidth", &CarBody::wheelWidth)
                                      .Field("wheelColor", &CarBody::wheelColor)
                                      .Field("paint", &CarBody::paint);
    return info;
}

}  // namespace sky
