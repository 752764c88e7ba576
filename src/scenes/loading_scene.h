// Scene 2, the loading scene: its controller, the loading cover and the ad panel.
#pragma once

namespace sky {

void BuildLoadingScene();

}  // namespace sky
