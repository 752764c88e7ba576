// Scene 1, the main menu: every panel, the two level maps, the menu camera and its sound.
#pragma once

namespace sky {

class GameObject;
class MainManager;
class MenuContext;

void BuildMenuScene();

// Shrinks a button's label to fit inside its face, with a margin, rather than spill over it.
void FitButtonLabel(GameObject& button);
// Lets a label shrink down to a readable size when its text is wider than its rectangle.
void FitLabel(GameObject& label, int minSize = 14);

// The room the menu leaves for the garage: the garage's set-up fills these objects and sets
// menu.CameraFollowPlayer when it runs at the end of the menu's set-up.
struct MenuGarageRoom {
    MenuContext& context;
    MainManager& menu;
    GameObject& canvas;
    GameObject& garagePanel;
    GameObject& paintCarPanel;
    GameObject& colorWheel;
    GameObject& garageAndCars;
    GameObject& cameraRig;
    GameObject& notEnoughCoinsPanel;
};

}  // namespace sky
