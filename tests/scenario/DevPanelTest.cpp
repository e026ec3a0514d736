/*
 * Opens the developer panel during play, edits values on its keypad and checks which vehicle they
 * reach. The fixture brings a headless game into play and finds the panel; its helpers turn
 * interface elements into screen points and feed them to the scripted input. Speed edits act on
 * the running vehicle, while an A/B group waits for the next one. A derived fixture starts without
 * the developer argument and expects the panel to stay shut.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/VehicleDatabase.h"
#include "demolition/GameplayView.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "frame/Configurations/Configs.h"
#include "frame/Configurations/GameConfig.h"
#include "frame/DevSettings.h"
#include "frame/Events/EventManager.h"
#include "screens/DevListItem.h"
#include "screens/DevView.h"
#include "services/MaxAbTestConfigsManager.h"
#include "support/GameRun.h"
#include "vehicle/VehicleController.h"

using Keel::Configurations::Configs;
using Keel::Events::EventManager;

namespace {

// Asks the game for its current vehicle and gives null when there is none. Another level may bring
// another vehicle, so tests call this again instead of keeping the pointer.
VehicleController* Vehicle() {
    engine::Transform* vehicle = EventManager::DoFireGetVehicleInfoEvent().VehicleTransform.get();
    return vehicle ? vehicle->gameObject().GetComponent<VehicleController>() : nullptr;
}

// The game started headless, in play on its first level, with the gameplay display up.
class DevPanelTest : public ::testing::Test {
protected:
    // The arguments are a parameter so that a derived fixture can run the same set-up with a
    // different command line.
    explicit DevPanelTest(std::vector<std::string> arguments = {"--dev"}) : run(std::move(arguments)) {}
    // The flag is static and outlives the run, so it is cleared here to keep developer mode out of
    // later tests in the same process.
    ~DevPanelTest() override { DevSettings::Enabled = false; }
    // The order matters: the vehicle must exist before the menu is tapped, and the panel is
    // searched for under the gameplay view, which is checked only once play has begun.
    void SetUp() override {
        ASSERT_TRUE(run.Until([] { return Vehicle() != nullptr; }));
        run.Seconds(2);
        ASSERT_TRUE(ui().Tap("TAP TO PLAY"));
        run.Frames(3);
        ASSERT_NE(GameplayView::View(), nullptr);
        panel = GameplayView::View()->GetComponentInChildren<DevView>(true);
        ASSERT_NE(panel, nullptr);
    }
    engine::UISystem& ui() { return engine::UISystem::Of(run.world()); }
    engine::Vector2 CentreOf(const std::string& path) {
        engine::Transform* found = panel->transform().Find(path);
        // ASSERT cannot be used in a function that returns a value, so a missing path throws,
        // which the test framework reports as a failure.
        if (!found) throw std::runtime_error("no " + path);
        // The rectangle is read after a fresh layout, so the point matches where the element is
        // now.
        ui().Layout();
        return engine::UISystem::ScreenRectOf(*found->gameObject().GetComponent<engine::RectTransform>()).center();
    }
    // Taps where the show button sits (over the level badge), `count` times, 0.06 s apart.
    void TapShowButton(int count) {
        const engine::Vector2 at = CentreOf("ShowButton");
        for (int i = 0; i < count; ++i) {
            engine::Input::scripted().Tap(at);
            run.Frames(3);
        }
    }
    // Taps a line's field and types on the panel's keypad.
    void Enter(engine::Vector2 field, std::initializer_list<const char*> keys) {
        // This tap picks the line, and the keys that follow go to it. Keys are found by their
        // labels, so a wrong label fails with its name.
        engine::Input::scripted().Tap(field);
        run.Frames(3);
        for (const char* key : keys) {
            ASSERT_TRUE(ui().Tap(key)) << key;
            run.Frames(3);
        }
    }
    engine::Vector2 LineField(int line) {
        ui().Layout();
        // Lines count from 0. Through at(), a line that does not exist throws instead of reading
        // past the end.
        DevListItem* item = panel->lines().at(static_cast<std::size_t>(line)).get();
        return engine::UISystem::ScreenRectOf(*item->transform().Find("Field")->gameObject().GetComponent<engine::RectTransform>())
            .center();
    }

    testsupport::GameRun run;
    // Belongs to the run's world, so it must not be used after the run ends. Null until SetUp
    // finds it.
    DevView* panel = nullptr;
};

class DevPanelWithoutDevModeTest : public DevPanelTest {
protected:
    DevPanelWithoutDevModeTest() : DevPanelTest({}) {}
};

}  // namespace

TEST_F(DevPanelTest, FiveTapsOpenThePanelWhoseSpeedLineChangesTheRunningVehicleAtOnce) {
    // Taps add up across calls: four leave the panel shut and the single one after them is the
    // fifth.
    TapShowButton(4);
    EXPECT_FALSE(panel->isShown());
    TapShowButton(1);
    ASSERT_TRUE(panel->isShown());

    VehicleController* vehicle = Vehicle();
    const float shared = Configs::GameConfigs->VehicleMaxSpeed;
    // The vehicle must start out faster than 8.5, or the top speed measured at the end would prove
    // nothing about the edit.
    ASSERT_GT(vehicle->Tuning().VehicleMaxSpeed, 8.5f);
    // The DELs clear the old number before 8.5 is typed, and OK applies it.
    Enter(LineField(0), {"DEL", "DEL", "DEL", "DEL", "8", ".", "5", "OK"});
    EXPECT_FLOAT_EQ(vehicle->Tuning().VehicleMaxSpeed, 8.5f);  // the vehicle's own (A/B) copy
    EXPECT_FLOAT_EQ(Configs::GameConfigs->VehicleMaxSpeed, shared);
    EXPECT_FLOAT_EQ(vehicle->MaxSpeed(), 8.5f);
    ASSERT_TRUE(ui().Tap("Close"));
    run.Frames(3);
    EXPECT_FALSE(panel->isShown());

    // Full throttle: the machine tops out at the new speed.
    engine::Input::scripted().PressKey(engine::KeyCode::UpArrow);
    run.Seconds(4);
    // The speed must end between 6.8 and 8.925. The upper bound shows that the new limit holds,
    // the lower that the machine really drove.
    EXPECT_LE(vehicle->Speed(), 8.5f * 1.05f);
    EXPECT_GT(vehicle->Speed(), 8.5f * 0.8f);
    engine::Input::scripted().ReleaseKey(engine::KeyCode::UpArrow);
}

TEST_F(DevPanelTest, TheABGroupEnteredHoldsForTheNextVehicle) {
    TapShowButton(5);
    ASSERT_TRUE(panel->isShown());
    const int before = Vehicle()->abTestId();
    // Group 0 is entered below, so the vehicle must start in another group for the change to be
    // visible.
    ASSERT_NE(before, 0);
    engine::RectTransform* ab = panel->transform().Find("Container/Panel/ABGroup/Field")->gameObject().GetComponent<engine::RectTransform>();
    ui().Layout();
    Enter(engine::UISystem::ScreenRectOf(*ab).center(), {"DEL", "0", "OK"});
    EXPECT_EQ(MaxAbTestConfigsManager::AbControls(), 0);
    EXPECT_EQ(Vehicle()->abTestId(), before);  // the running vehicle keeps its copy

    // The next vehicle (a new one is chosen) comes with the next level and takes group 0's copies.
    VehicleDatabase::SetSelectedVehicleId(1);
    EventManager::DoFireGameCompleteEvent();
    // The finished level is still up for a little over 4 s. Waiting 4.6 s lets it unload before
    // the next one is asked for.
    run.Seconds(4.6);
    EventManager::DoFirePreLoadGameEvent();
    run.Frames(2);
    ASSERT_NE(Vehicle(), nullptr);
    EXPECT_EQ(Vehicle()->abTestId(), 0);
}

TEST_F(DevPanelWithoutDevModeTest, FiveQuickTapsOpenNothing) {
    TapShowButton(5);
    run.Seconds(0.5);
    // A second round after a pause shows that taps do not add up to anything here either. The
    // button is inactive, but its place can still be worked out, so the taps land where it would
    // be.
    TapShowButton(5);
    EXPECT_FALSE(panel->isShown());
    EXPECT_FALSE(panel->transform().Find("ShowButton")->gameObject().activeSelf());
    EXPECT_TRUE(panel->lines().empty());
}
