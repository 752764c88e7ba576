// Fixture for the include check: a front-end file that uses only the folders below it.
#include "ads/tarnwick_ad.h"
#include "frontend/panel_switch.h"
#include "platform/core/core.h"
#include "services/store_links.h"
