// The vehicle layer: the car controller, wheels, inputs, chase camera, engine sound, cars and
// driver.
#pragma once

#include "platform/vehicle/body_scrape.h"
#include "platform/vehicle/car_body.h"
#include "platform/vehicle/car_definition.h"
#include "platform/vehicle/car_sounds.h"
#include "platform/vehicle/car_specs.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/drive_control.h"
#include "platform/vehicle/drive_input.h"
#include "platform/vehicle/engine_sound.h"
#include "platform/vehicle/mobile_inputs.h"
#include "platform/vehicle/reference_driver.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_tuning.h"
#include "platform/vehicle/wheel_collider.h"
