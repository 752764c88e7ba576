// The track preview the launcher plays while the game has no gameplay scene of its own: a track
// from the content, a car that follows its centre line, chase camera, HUD, pause panel and ads.
#pragma once

#include <string>

namespace sky {

struct PreviewOptions {
    int level = 1;
    bool autopilot = false;
    // Testers' views for screenshots: "pause" opens the pause panel, "ad" shows an interstitial,
    // "video" a rewarded video, "far" the far chase view; after `after` seconds.
    std::string show;
    float after = 2;
};

// Registers the preview as the gameplay scene's build index.
void RegisterPreviewScene(int index, const PreviewOptions& options);

}  // namespace sky
