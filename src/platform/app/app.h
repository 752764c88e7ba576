// Application services: the interface, its headless and desktop forms, and the facade.
#pragma once

#include "platform/app/application.h"
#include "platform/app/application_services.h"
#include "platform/app/desktop_services.h"
#include "platform/app/device_settings.h"
#include "platform/app/headless_services.h"
#include "platform/app/spawn.h"
