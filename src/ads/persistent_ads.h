// The ad objects that live for the whole run, as scene 0's set-up makes them.
#pragma once

namespace sky::ads {

// The ad manager, the two backdrop canvases with their backdrops, and the rewarded-video pair,
// each marked to survive scene changes; also starts afresh what lasts one run of the app (the
// cross-promotion panel's shown flag, the recorded shares). Scene set-up values apply as usual.
void CreatePersistentAdObjects();

// Makes every ad and service class known by name before an instance exists.
void RegisterAdClasses();

}  // namespace sky::ads
