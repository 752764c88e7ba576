// MainManager: the menu's panels, the camera moves for the garage and the paint shop, the mode
// choice and the level maps.
#include "ads/tarnwick_ad.h"
#include "frontend/level_map_focus.h"
#include "frontend/main_manager.h"
#include "platform/prefs/prefs.h"
#include "platform/tween/tween.h"
#include "platform/ui/ui.h"
#include "progress/keys.h"
#include "services/game_analytics.h"

namespace sky {

// Switches the menu between its panels and keeps the car display, camera, banners and level maps
// in step with them. The way forward runs from ShowModesPanel to ShowLevelsPanel, which records
// the choice in CurrentMode and in the preferences. The ways back from the levels and the settings
// only start a coroutine, which closes the old panel, runs the ad and then shows the next panel.
void MainManager::ShowMainPanel(bool can) {
    if (can) {
        Ads().ShowSmallAdmobBanner();
        MainPanel->SetActive(true);
        // ShowLevelsPanel switches the cars off, so the way back has to switch them on again.
        GarageAndCars->SetActive(true);
    } else {
        MainPanel->SetActive(false);
    }
}

void MainManager::ShowGaragePanel(bool can) {
    GaragePanel->SetActive(can);
    if (can) GarageAndCars->SetActive(true);
    // The targets are absolute, so a repeated call does not push the camera further: local x goes
    // to -1 on opening and 0.5 on closing.
    TweenLocalPositionX(MainCamera->transform(), can ? -1.0f : 0.5f, 0.5f);
    Analytics().Report(can ? "CarSelectionV" : "CarSelectionBackV");
}

void MainManager::ShowPaintCarPanel(bool can) {
    if (can) {
        PaintCarPanel->SetActive(true);
        // The tweens below move this component's own transform, so following stops first;
        // otherwise both could write the position.
        CameraFollowPlayer->SetEnabled(false);
        TweenPosition(CameraFollowPlayer->transform(), {40.58f, 40.71f, 93.11f}, 0.5f);
        ColorWheel->SetActive(true);
        TweenRotation(CameraFollowPlayer->transform(), {0, 20, 0}, 0.5f);
    } else {
        PaintCarPanel->SetActive(false);
        ColorWheel->SetActive(false);
        // No tween leads back; following resumes from wherever the rig stands.
        CameraFollowPlayer->SetEnabled(true);
    }
}

void MainManager::ShowNotEnoughCoinsPanel(bool can) {
    if (can) {
        NotEnoughCoinsPanel->SetActive(true);
        TweenAnchoredPosition(*NotEnoughCoinsSmallPanel, {0, 0}, 1).SetEase(Ease::OutBack);
    } else {
        // The outer panel stays on until the slide up to y 1000 ends, since switching it off at
        // once would hide the motion. The next opening slides down from there.
        TweenAnchoredPosition(*NotEnoughCoinsSmallPanel, {0, 1000}, 1)
            .SetEase(Ease::InBack)
            .OnComplete([this] { DisablePanel(); });
    }
}

void MainManager::DisablePanel() {
    NotEnoughCoinsPanel->SetActive(false);
}

void MainManager::ShowModesPanel(bool can) {
    ModesAd = true;
    // Without a panel, the event, the switch and the ad routine are all skipped, though ModesAd is
    // already set.
    if (!ModesPanel) {
        DevLog::Write("ModesPanel is Null");
    } else {
        // On first, then as asked: the mode choice is reported with the panel up either way.
        ModesPanel->SetActive(true);
        Analytics().Report("ModeSelectionV");
        ModesPanel->SetActive(can);
        StartCoroutine(ShowLoadingAd_Admob_Without_Large_Banner_Play());
    }
    DevLog::Write(Analytics().OrangeLogLine("ShowModesPanel_v"));
}

void MainManager::ModesBackBtn() {
    // With the garage still showing, back returns to it and not to the main panel, and no
    // ModeSelectionBackV event is sent.
    if (GaragePanel->activeInHierarchy()) {
        ShowGaragePanel(true);
        return;
    }
    Analytics().Report("ModeSelectionBackV");
    ShowMainPanel(true);
}

void MainManager::ShowLevelsPanel(int Mode) {
    CurrentMode = Mode;
    // Mode 0 is the campaign and every other value opens the timer map; the value itself is stored
    // unchanged, so 2 is saved as 2.
    if (Mode != 0) {
        timerMap->FocusToCurrentLevel();
        ModesPanel->SetActive(false);
        GarageAndCars->SetActive(false);
        LevelsPanel->SetActive(true);
        TimerLevels->SetActive(true);
        CampaignLevels->SetActive(false);
        Analytics().Report("TimerLevelSelectionV");
    } else {
        ModesPanel->SetActive(false);
        GarageAndCars->SetActive(false);
        LevelsPanel->SetActive(true);
        CampaignLevels->SetActive(true);
        campaignMap->FocusToCurrentLevel();
        TimerLevels->SetActive(false);
        Analytics().Report("CampaignLevelSelectionV");
    }
    PlayerPrefs::SetInt(keys::Mode, Mode);
}

void MainManager::OnLevelSelectionBack() {
    // ModesPanel returns after both waits, 1.5 and 0.5 seconds, so about two seconds later.
    StartCoroutine(ShowLoadingAd_Admob_Without_Large_Banner_LevelsBack());
}

void MainManager::ShowSettingsPanel(bool can) {
    if (can) {
        SettingsPanel->SetActive(true);
        Ads().HideSmallBanner();
        Ads().ShowLargeAdmobBanner();
        Analytics().Report("SettingsV");
    } else {
        SettingsPanel->SetActive(false);
        Ads().HideLargeAdmobBanner();
    }
}

void MainManager::OnSettingsBack() {
    // The routine hides SettingsPanel and the large banner itself, then restores MainPanel and the
    // small banner.
    StartCoroutine(ShowLoadingAd_Admob_Without_Large_Banner_Cross_Setting());
}

// Switches the rate prompt without the RateUsV event that ShowRateUs sends.
void MainManager::Show(bool can) {
    RateUsPanel->SetActive(can);
}

void MainManager::SetTextTimesWatched() {
    // A key not yet stored reads as 0 and gives "0/2"; a stored 1 gives "1/2".
    Buy2TimesWatchedText->text = std::to_string(PlayerPrefs::GetInt(Buy2TimeWatched, 0)) + "/2";
}

}  // namespace sky
