// The game's ads: ad manager, rewarded videos and their dispatcher, banner backdrops.
#pragma once

#include "ads/adaptive_banner_bg.h"
#include "ads/admob_rewarded_ads.h"
#include "ads/large_banner_canvas.h"
#include "ads/persistent_ads.h"
#include "ads/rewarder_ads.h"
#include "ads/screen_large_banner.h"
#include "ads/small_banner_canvas.h"
#include "ads/tarnwick_ad.h"
