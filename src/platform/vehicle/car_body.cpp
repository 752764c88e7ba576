// The car body's description.
#include "platform/vehicle/car_body.h"

#include "platform/core/live_list.h"

namespace sky {

namespace {

// Keeps the shared list of enabled car bodies, which OnEnable joins, OnDisable leaves and Live
// reads. Being a function-local static, it exists by its first use, whatever order the program's
// globals start in.
LiveList<CarBody>& RegisteredCarBody() {
    static LiveList<CarBody> list;
    return list;
}

}  // namespace

// Refers to the shared list, so enabling or disabling a body can change it under a running loop.
const std::vector<CarBody*>& CarBody::Live() {
    return RegisteredCarBody().items();
}

void CarBody::OnEnable() {
    RegisteredCarBody().Join(*this);
}

void CarBody::OnDisable() {
    RegisteredCarBody().Leave(*this);
}

// The parts, the model and paintMaterial have no entry in this table.
const ClassInfo& CarBody::StaticInfo() {
    static const ClassInfo info = Describe<CarBody>("CarBody")
                                      .Field("wheelRadius", &CarBody::wheelRadius)
                                      .Field("wheelWidth", &CarBody::wheelWidth)
                                      .Field("wheelColor", &CarBody::wheelColor)
                                      .Field("paint", &CarBody::paint);
    return info;
}

}  // namespace sky
