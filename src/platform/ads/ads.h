// The ad network: banners, interstitials, rewarded videos, start-up and app-state notices,
// over the simulated network that the game and its tests drive.
#pragma once

#include "platform/ads/ad_system.h"
#include "platform/ads/banner_view.h"
#include "platform/ads/full_screen_ad.h"
#include "platform/ads/interstitial_ad.h"
#include "platform/ads/network.h"
#include "platform/ads/rewarded_ad.h"
#include "platform/ads/share_sheet.h"
#include "platform/ads/startup.h"
#include "platform/ads/types.h"
