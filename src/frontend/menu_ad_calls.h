// The menu's name for the shared ad manager calls, kept while the maps still include it.
#pragma once

#include "ads/ad_calls.h"

namespace sky {
namespace menu_ads = ad_calls;
}  // namespace sky
