// The menu set-up's level-map part: one map's panel, sixty buttons with locks, six pages, paging.
#pragma once

#include "platform/core/core.h"

namespace sky {

class GettingLevelNumber;
class LevelMap;

// Lays out a map inside parent and fills the map's references; the loading panel goes on top.
GameObject& BuildLevelMapPanel(GameObject& parent, GameObject& loadingCanvas, LevelMap& map,
                               GettingLevelNumber& levelNumber, const char* name, const char* title,
                               Color accent);

}  // namespace sky
