/*
 * Checks how the developer panel opens, what lines it lists, and where an edited value ends up.
 * PanelScene assembles a panel by hand inside its own world, and VehicleStandIn answers the event
 * that asks for the vehicle, so that driving values have a target. Tests then press buttons or
 * pass text to a line's OnValueChange, and read the configuration, the field text and the log.
 * Developer mode, the shared GameConfig and the remote configurations are global, so whatever a
 * test changes there is put back.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/NumberField.h"
#include "frame/Configurations/Configs.h"
#include "frame/Configurations/GameConfig.h"
#include "frame/DevSettings.h"
#include "frame/Events/EventManager.h"
#include "frame/Events/Handler.h"
#include "screens/DevABControls.h"
#include "screens/DevListItem.h"
#include "screens/DevView.h"
#include "screens/DevViewFields.h"
#include "services/MaxAbTestConfigsManager.h"
#include "services/RemoteConfigs.h"
#include "support/LogCapture.h"
#include "vehicle/VehicleController.h"

using Keel::Configurations::Configs;
using Keel::Configurations::GameConfig;
using Keel::Events::EventManager;
using Keel::Events::Handler;

namespace {

// A panel built as the gameplay display has it (container, show and close buttons, a line template), in
// developer mode unless a test says otherwise.
struct PanelScene {
    // Owns the objects built below; the pointers after it stay valid for as long as the scene
    // lives.
    engine::World world;
    DevView* panel = nullptr;
    engine::Button* show = nullptr;

    explicit PanelScene(bool dev = true) {
        // Set before the panel is built, because the panel decides by this flag whether it has a
        // show button and lines at all.
        DevSettings::Enabled = dev;
        engine::GameObject& root = world.CreateObject("DevView");
        engine::GameObject& container = world.CreateObject("Container", &root.transform());
        show = &world.CreateObject("ShowButton", &root.transform()).AddComponent<engine::Button>();
        auto& close = world.CreateObject("Close", &container.transform()).AddComponent<engine::Button>();
        engine::GameObject& line = world.CreateObject("LineTemplate", &container.transform());
        // The template is switched off before its component is added and its references are filled
        // in. It serves as a pattern, while the lines the panel makes from it are expected to be
        // active.
        line.SetActive(false);
        auto& item = line.AddComponent<DevListItem>();
        item._labelText = &world.CreateObject("Name", &line.transform()).AddComponent<engine::Label>();
        item._inputField = &world.CreateObject("Field", &line.transform()).AddComponent<engine::NumberField>();
        panel = &root.AddComponent<DevView>();
        panel->_container = &container;
        panel->_showButton = show;
        panel->_closeButton = &close;
        panel->_listItemTemplate = &item;
        panel->_itemsContainer = &container.transform();
        // Comes last, after the references are in place. The lines exist once it returns, so a
        // test can use Line right after building the scene.
        panel->Initialize();
    }
    // The flag is global, so it is switched off again for the tests that follow.
    ~PanelScene() { DevSettings::Enabled = false; }
    void Seconds(double seconds) {
        // Steps in frames of 0.02 s. Adding 0.5 rounds to the nearest count, so a quotient just
        // under a whole number loses no frame: 0.5 s gives 25 frames and 0.4 s gives 20.
        for (int i = 0, n = static_cast<int>(seconds / 0.02 + 0.5); i < n; ++i) world.Frame(0.02);
    }
    // Uses the enum value as an index, which holds as long as the lines follow the order of
    // DevViewFields. A field without a line throws from at() instead of reading past the end.
    DevListItem& Line(DevViewFields field) { return *panel->lines().at(static_cast<std::size_t>(field)); }
};

// A vehicle holding its own tuning copies, as the vehicle templates do, answering "where is the vehicle".
struct VehicleStandIn : engine::Object {
    GameConfig copyA, copyB;
    VehicleController* controller = nullptr;
    explicit VehicleStandIn(engine::World& world) {
        engine::GameObject& body = world.CreateObject("Bulldozer");
        controller = &body.AddComponent<VehicleController>();
        controller->_gameConfig_a = &copyA;
        controller->_gameConfig_b = &copyB;
        // Called after both copies are assigned, so that the controller has them from the start.
        controller->Initialize();
        EventManager::OnGetVehicleTransform += Handler(this, &VehicleStandIn::Where);
    }
    // The event is static and would keep a handler to a destroyed object. Removal works with a
    // newly made Handler of the same object and method.
    ~VehicleStandIn() override { EventManager::OnGetVehicleTransform -= Handler(this, &VehicleStandIn::Where); }
    VehicleInfo Where() { return VehicleInfo(&controller->transform()); }
};

}  // namespace

TEST(DevViewTest, FourTapsAPauseAndOneMoreOpenNothingButFiveTapsHalfASecondApartDo) {
    PanelScene scene;
    EXPECT_FALSE(scene.panel->isShown());
    for (int tap = 0; tap < 4; ++tap) {
        scene.show->Press();
        scene.Seconds(0.5);
    }
    scene.Seconds(0.4);  // 0.9 s since the fourth
    scene.show->Press();
    EXPECT_FALSE(scene.panel->isShown());
    // A second is longer than the 0.9 s that broke the first run, so the lone tap above does not
    // count towards the five that follow.
    scene.Seconds(1);
    for (int tap = 0; tap < 5; ++tap) {
        scene.show->Press();
        scene.Seconds(0.5);
    }
    EXPECT_TRUE(scene.panel->isShown());
    // Opening clears the count, so the next opening takes five taps again.
    EXPECT_EQ(scene.panel->showButtonClickCount(), 0);
    scene.panel->_closeButton->Press();
    EXPECT_FALSE(scene.panel->isShown());
}

TEST(DevViewTest, ThePanelHasALinePerTunedValueInOrderEachNamedAfterAFloatOfTheGameConfiguration) {
    PanelScene scene;
    ASSERT_EQ(scene.panel->lines().size(), DevViewFieldTable::All().size());
    const engine::TypeInfo* config = engine::Registry::Instance().Find("GameConfig");
    // Registry lookup by name ties the table to the reflected fields of GameConfig: a misspelt or
    // renamed entry fails here, not just in the label on the panel.
    ASSERT_NE(config, nullptr);
    for (std::size_t i = 0; i < DevViewFieldTable::All().size(); ++i) {
        const DevTunable& tunable = DevViewFieldTable::All()[i];
        // Entry i must carry enum value i, because lines are fetched by casting the field to an
        // index. An entry inserted at the wrong place would make Line return its neighbour.
        EXPECT_EQ(static_cast<std::size_t>(tunable.field), i);
        EXPECT_NE(config->field(tunable.name), nullptr) << tunable.name;
        EXPECT_EQ(scene.panel->lines()[i]->_labelText->text, tunable.name);
        EXPECT_TRUE(scene.panel->lines()[i]->gameObject().activeSelf());
    }
}

// Only with --dev: a player tapping quickly must not find it.
TEST(DevViewTest, WithoutDeveloperModeThereIsNoShowButtonAndTapsOpenNothing) {
    PanelScene scene(false);
    EXPECT_FALSE(scene.show->gameObject().activeSelf());
    // The button is inactive, so the handler is called directly. This shows that the panel itself
    // refuses, and not just that the button is hidden.
    for (int tap = 0; tap < 5; ++tap) scene.panel->OnShowButtonClicked();
    EXPECT_FALSE(scene.panel->isShown());
    EXPECT_TRUE(scene.panel->lines().empty());
}

TEST(DevViewTest, DrivingValuesGoToTheVehiclesOwnCopyTheShakeAndTreadValuesToTheSharedOne) {
    PanelScene scene;
    VehicleStandIn vehicle(scene.world);
    // The checks below read copyB, which is the tuning in use when the group is not 0.
    ASSERT_NE(vehicle.controller->abTestId(), 0);  // group 1: the B copy
    scene.Line(DevViewFields::VehicleMaxSpeed).OnValueChange("12.5");
    EXPECT_FLOAT_EQ(vehicle.copyB.VehicleMaxSpeed, 12.5f);
    EXPECT_FLOAT_EQ(vehicle.controller->Tuning().VehicleMaxSpeed, 12.5f);
    // The shared configuration must still hold its default, which shows that the edit reached the
    // vehicle's copy alone.
    EXPECT_FLOAT_EQ(Configs::GameConfigs->VehicleMaxSpeed, GameConfig().VehicleMaxSpeed);
    // The next edit writes to the configuration shared by other tests, so the old value is kept
    // and restored at the end.
    const float shake = Configs::GameConfigs->CameraShakeDuration;
    scene.Line(DevViewFields::CameraShakeDuration).OnValueChange("2.5");
    EXPECT_FLOAT_EQ(Configs::GameConfigs->CameraShakeDuration, 2.5f);
    EXPECT_FLOAT_EQ(vehicle.copyB.CameraShakeDuration, GameConfig().CameraShakeDuration);
    Configs::GameConfigs->CameraShakeDuration = shake;
}

// Mended as well: "nan", "inf" and, for speeds, powers and durations, values at or below zero are refused.
TEST(DevViewTest, ATextThatIsNoFittingNumberIsRefusedAndTheFieldShowsTheValueAgain) {
    PanelScene scene;
    VehicleStandIn vehicle(scene.world);
    struct Case {
        DevViewFields field;
        const char* text;
        bool taken;
    };
    // The whole text must be a number, so "12.5x" fails despite its good start, and 1e40 fails
    // because a float ends near 3.4e38. The limit depends on the field: 0 is fine for grip and
    // shake strength but not for speed, power or shake duration, and the tracks multiplier may
    // even be negative.
    const Case cases[] = {
        {DevViewFields::VehicleGrip, "abc", false},          {DevViewFields::VehicleGrip, "", false},
        {DevViewFields::VehicleGrip, "12.5x", false},        {DevViewFields::VehicleGrip, "nan", false},
        {DevViewFields::VehicleGrip, "inf", false},          {DevViewFields::VehicleGrip, "0", true},
        {DevViewFields::VehicleMaxSpeed, "0", false},        {DevViewFields::VehicleMaxSpeed, "-3", false},
        {DevViewFields::VehicleMaxSpeed, "1e40", false},     {DevViewFields::VehicleMaxSpeed, "-inf", false},
        {DevViewFields::VehiclePower, "0", false},           {DevViewFields::VehicleTurnSpeed, "-1", false},
        {DevViewFields::VehicleMaxSpeedToTurn, "0", false},  {DevViewFields::CameraShakeDuration, "0", false},
        {DevViewFields::CameraShakeStrength, "0", true},     {DevViewFields::VehicleTracksSpeedMultiplier, "-1", true},
        {DevViewFields::VehiclePower, "1500", true},
    };
    for (const Case& c : cases) {
        DevListItem& line = scene.Line(c.field);
        const DevTunable& tunable = *line.field();
        // Target gives the configuration this line writes to, the vehicle's copy or the shared
        // one, so one loop can check both kinds through the member pointer.
        GameConfig& config = *line.Target();
        const float before = config.*tunable.member;
        // A new capture for each case, so a message from an earlier refusal cannot count for this
        // one.
        testsupport::LogCapture log;
        // The text is put into the field first, as typing would do. Without it the field would
        // never have held the refused text, and the check that it shows the value again would pass
        // for nothing.
        line._inputField->SetText(c.text);
        line.OnValueChange(c.text);
        const float after = config.*tunable.member;
        if (c.taken) {
            // An accepted text must differ from the value the field starts with, or this could not
            // tell a write from no write. Keep that in mind when adding cases.
            EXPECT_NE(after, before) << tunable.name << " " << c.text;
            EXPECT_FALSE(log.Contains("Invalid value")) << c.text;
        } else {
            EXPECT_EQ(after, before) << tunable.name << " " << c.text;
            EXPECT_TRUE(log.Contains("Invalid value")) << c.text;
            EXPECT_NE(line._inputField->text(), c.text);  // it shows the value again
        }
        // Undoes the edit so that each case starts from the same values; for the shake fields this
        // is the shared configuration.
        config.*tunable.member = before;
    }
}

TEST(DevABControlsTest, AWholeNumberBecomesTheGroupAnythingElseIsRefused) {
    engine::World world;
    // The remote configurations are a static shared pointer. The test works on a new object and
    // puts the old one back at the end.
    auto previous = MaxAbTestConfigsManager::RemoteConfigs;
    MaxAbTestConfigsManager::RemoteConfigs = std::make_shared<RemoteConfigs>();
    engine::GameObject& line = world.CreateObject("ABGroup");
    // Kept inactive until the input field is assigned. Activating the line then fills the field
    // with the current group, which is 1 for new remote configurations.
    line.SetActive(false);
    auto& controls = line.AddComponent<DevABControls>();
    controls._inputField = &world.CreateObject("Field", &line.transform()).AddComponent<engine::NumberField>();
    line.SetActive(true);
    EXPECT_EQ(controls._inputField->text(), "1");
    controls.OnValueChange("0");
    EXPECT_EQ(MaxAbTestConfigsManager::AbControls(), 0);
    // "1.5" is a number but not a whole one, so it is refused like a letter or an empty text. The
    // group stays at the 0 set above, and the field goes back to showing it.
    for (const char* refused : {"x", "1.5", ""}) {
        testsupport::LogCapture log;
        controls.OnValueChange(refused);
        EXPECT_EQ(MaxAbTestConfigsManager::AbControls(), 0) << refused;
        EXPECT_TRUE(log.Contains("Invalid value"));
        EXPECT_EQ(controls._inputField->text(), "0");
    }
    MaxAbTestConfigsManager::RemoteConfigs = previous;
}
