// The paint shop: live preview, the fixed charge, the not-enough-coins path and leaving.
#include "garage/car_paint_manager.h"

#include <gtest/gtest.h>

#include "garage_fixture.h"
#include "platform/render/material.h"
#include "platform/ui/color_picker.h"
#include "progress/car_paint.h"

namespace sky::testing {
namespace {

// These tests drive the paint shop through its own calls: StartPaintcar opens the preview,
// ApplyColor charges and keeps a colour, and ReturnToAppliedColor leaves. The fixture joins a
// CarPaintManager to a colour picker, the garage and one material per car, and frames are run in
// between so that the picker's colour can reach the shown car. Balance and current car live in
// PlayerPrefs, so a test sets the coins before it applies and reads the charge back from there.
constexpr Color kFactory{0.2f, 0.4f, 0.6f, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

// The tolerance of 1e-4 on each channel keeps the tests from depending on an exact float round
// trip through the picker.
void ExpectColor(Color got, Color want) {
    EXPECT_NEAR(got.r, want.r, 1e-4f);
    EXPECT_NEAR(got.g, want.g, 1e-4f);
    EXPECT_NEAR(got.b, want.b, 1e-4f);
    EXPECT_NEAR(got.a, want.a, 1e-4f);
}

class CarPaintManagerTest : public GarageFixture {
  protected:
    void SetUp() override {
        // The menu has to be built first: BuildGarage hands the garage the context that BuildMenu
        // creates, and the shop below needs both.
        BuildMenu();
        BuildGarage();
        engine.Build([&] {
            GameObject& canvas = GameObject::Create("Canvas");
            canvas.AddComponent<Canvas>();
            canvas.AddComponent<CanvasScaler>();
            GameObject& wheel = GameObject::Create("ColorWheel", &canvas);
            wheel.AddComponent<RectTransform>().sizeDelta = {400, 400};
            picker = &wheel.AddComponent<ColorPicker>();
            GameObject& p = GameObject::Create("CarPaintManager");
            paint = &p.AddComponent<CarPaintManager>();
            paint->context = context;
            paint->garageManager = garage;
            paint->PaintPrice = 300;
            paint->colorPicker = picker;
            paint->ColorPainterParticles = &GameObject::Create("Particles");
            for (int car = 1; car <= kCars; ++car) {
                auto& m =
                    GameObject::Create("Paint" + std::to_string(car)).AddComponent<Material>();
                m.color = kFactory;
                paint->CarMaterials.push_back(&m);
            }
        });
        // The car must be stored before the first frame, because the garage reads it when it
        // starts. shown() relies on this: it is fixed on index 1, the material of car 2.
        PlayerPrefs::SetInt(keys::CurrentCar, 2);
        engine.Frame();
    }
    Material& shown() { return *paint->CarMaterials[1]; }
    int coins() { return PlayerPrefs::GetInt(keys::Coins, 0); }

    ColorPicker* picker = nullptr;
    CarPaintManager* paint = nullptr;
};

TEST_F(CarPaintManagerTest, StartsIdleWithTheParticlesHidden) {
    EXPECT_FALSE(paint->DoPaint);
    EXPECT_FALSE(paint->ColorPainterParticles->activeSelf());
}

TEST_F(CarPaintManagerTest, OpeningTheShopPreviewsThePickerOnTheShownCar) {
    paint->StartPaintcar();
    ExpectColor(paint->currentColor, kFactory);
    ExpectColor(picker->GetColor(), kFactory);
    EXPECT_TRUE(paint->DoPaint);
    picker->SetColor(kRed);
    engine.Frame();
    ExpectColor(shown().color, kRed);
    EXPECT_EQ(paint->CurrentCarMaterials, &shown());
    // Car 1's material is checked as well, to prove that the preview colours just the shown car.
    ExpectColor(paint->CarMaterials[0]->color, kFactory);
}

TEST_F(CarPaintManagerTest, ApplyChargesAFixedHundredFromABalanceOfAtLeastThePrice) {
    struct Case {
        int balance, after;
    };
    // The price of 300 only decides whether the purchase goes through; what is taken is 100. So
    // 300, the lowest balance accepted, leaves 200, and 5000 leaves 4900.
    for (const Case& c : {Case{300, 200}, Case{301, 201}, Case{5000, 4900}}) {
        PlayerPrefs::SetInt(keys::Coins, c.balance);
        paint->StartPaintcar();
        picker->SetColor(kRed);
        // Both objects are hidden by hand in each round, so that the particles' return is the work
        // of this ApplyColor and a box left open earlier cannot fail the check.
        paint->ColorPainterParticles->SetActive(false);
        menu->NotEnoughCoinsPanel->SetActive(false);
        paint->ApplyColor();
        EXPECT_EQ(coins(), c.after) << c.balance;
        ExpectColor(paint->currentColor, kRed);
        EXPECT_TRUE(paint->ColorPainterParticles->activeSelf());
        // Applying does not leave the shop: the preview stays on until ReturnToAppliedColor.
        EXPECT_TRUE(paint->DoPaint);
        EXPECT_FALSE(menu->NotEnoughCoinsPanel->activeSelf());
        paint->ReturnToAppliedColor();
    }
}

TEST_F(CarPaintManagerTest, TooFewCoinsOpensTheBoxAndChargesNothing) {
    // 299 would cover the 100 that is charged but is one short of the price, so it must be refused
    // like an empty or a negative balance.
    for (int balance : {0, 299, -50}) {
        PlayerPrefs::SetInt(keys::Coins, balance);
        menu->NotEnoughCoinsPanel->SetActive(false);
        paint->StartPaintcar();
        picker->SetColor(kBlue);
        paint->ApplyColor();
        EXPECT_EQ(coins(), balance);
        EXPECT_TRUE(menu->NotEnoughCoinsPanel->activeSelf()) << balance;
        // currentColor holds the last applied colour, not the previewed one. A refused purchase
        // leaves it at the factory colour, which is what leaving puts back on the car below.
        ExpectColor(paint->currentColor, kFactory);
        // The preview goes on.
        engine.Frame();
        ExpectColor(shown().color, kBlue);
        paint->ReturnToAppliedColor();
        ExpectColor(shown().color, kFactory);
    }
}

TEST_F(CarPaintManagerTest, ApplyingTwiceChargesTwiceAndLeavesOnTheSecondColour) {
    PlayerPrefs::SetInt(keys::Coins, 1000);
    paint->StartPaintcar();
    picker->SetColor(kRed);
    paint->ApplyColor();
    picker->SetColor(kBlue);
    paint->ApplyColor();
    // Green is previewed but not applied, so leaving has to drop it and go back to blue. The two
    // applied colours cost 100 each: 1000 becomes 800.
    picker->SetColor({0, 1, 0, 1});
    engine.Frame();
    paint->ReturnToAppliedColor();
    EXPECT_EQ(coins(), 800);
    ExpectColor(shown().color, kBlue);
}

TEST_F(CarPaintManagerTest, LeavingWithoutApplyingRestoresTheCarAndTheBalance) {
    PlayerPrefs::SetInt(keys::Coins, 1000);
    // The panels start in the opposite state to the one expected at the end, so both checks prove
    // a switch.
    menu->PaintCarPanel->SetActive(true);
    menu->GaragePanel->SetActive(false);
    paint->StartPaintcar();
    picker->SetColor(kRed);
    engine.Frame();
    paint->ReturnToAppliedColor();
    // The picker still holds red here. A preview that kept running would paint the car red again
    // in this frame.
    engine.Frame();
    EXPECT_FALSE(paint->DoPaint);
    ExpectColor(shown().color, kFactory);
    EXPECT_EQ(coins(), 1000);
    EXPECT_FALSE(menu->PaintCarPanel->activeSelf());
    EXPECT_TRUE(menu->GaragePanel->activeSelf());
}

TEST_F(CarPaintManagerTest, TheChargeSaturatesInsteadOfWrapping) {
    // With the lowest possible price even INT_MIN + 5 passes the price check. Taking 100 from it
    // would land 95 below the smallest int, so the result has to stop at INT_MIN.
    paint->PaintPrice = INT_MIN;
    PlayerPrefs::SetInt(keys::Coins, INT_MIN + 5);
    paint->StartPaintcar();
    paint->ApplyColor();
    EXPECT_EQ(coins(), INT_MIN);
}

// A later garage holds the static; the shop paints and stores the car of the garage it was given.
TEST_F(CarPaintManagerTest, PaintsTheCarOfTheGarageItWasHandedNotTheLatestOne) {
    engine.Build([&] {
        auto& decoy = GameObject::Create("OtherGarage").AddComponent<GarageManager>();
        decoy.context = context;
        decoy.PaintCarButton = &GameObject::Create("OtherPaintButton");
    });
    engine.Frame();
    ASSERT_NE(GarageManager::instance, garage);
    // Car 5 on the other garage makes a mix-up visible: the paint would land on CarMaterials[4]
    // and be stored for car 5 instead of car 2.
    GarageManager::instance->currentCar = 5;
    PlayerPrefs::SetInt(keys::Coins, 1000);
    paint->StartPaintcar();
    picker->SetColor(kBlue);
    engine.Frame();
    ExpectColor(shown().color, kBlue);
    ExpectColor(paint->CarMaterials[4]->color, kFactory);
    paint->ApplyColor();
    ASSERT_TRUE(progress::StoredPaint(2).has_value());
    ExpectColor(*progress::StoredPaint(2), kBlue);
    EXPECT_FALSE(progress::StoredPaint(5).has_value());
}

}  // namespace
}  // namespace sky::testing
