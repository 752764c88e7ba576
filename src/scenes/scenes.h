// The game's scenes by build index, and the objects that live for the whole run.
#pragma once

namespace sky {

class Engine;

// Registers every scene set-up the game has with the engine.
void RegisterScenes(Engine& engine);

class GameAnalytics;

// Creates the components that live for the whole run, as scene 0's set-up does; gives the
// analytics door to the rest of that set-up.
GameAnalytics& CreatePersistentObjects();

// Registers the description table of every game component, so that names resolve before any
// instance exists.
void RegisterGameClasses();

}  // namespace sky
