/*
 * Runs each preview scene in the game itself and checks that its screen is the one view open. The
 * controller is looked up in the running world, and the bound view is then compared with the
 * scene's case. The main menu and the vehicle unlock get further checks of what they display.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "frame/Configurations/Configs.h"
#include "frame/Configurations/ViewConfig.h"
#include "engine/ui/Image.h"
#include "progression/VehicleUnlockView.h"
#include "screens/MainMenu/MainMenuView.h"
#include "support/GameRun.h"
#include "ui/UIViewController.h"

// The preview scenes show their screen through the view controller, as the game would.
TEST(ScreenPreviewTest, EachPreviewSceneShowsItsScreen) {
    struct Case {
        const char* scene;
        Views view;
    };
    for (const Case& c : {Case{"PreviewMainMenu", Views::MainMenu}, Case{"PreviewLevelComplete", Views::LevelComplete},
                          Case{"PreviewLevelFail", Views::LevelFail}, Case{"PreviewVehicleUnlock", Views::VehicleUnlockView}}) {
        // Built inside the loop, so each scene gets a run of its own that ends before the next one
        // starts.
        testsupport::GameRun run({"--scene", c.scene});
        // A failed ASSERT leaves the whole test, so later scenes go unchecked; the scene name in
        // the message tells which one stopped it.
        ASSERT_TRUE(run.Seconds(3)) << c.scene;
        auto* views = run.world().FindObjectOfType<Keel::UIView::UIViewController>();
        ASSERT_NE(views, nullptr) << c.scene;
        ASSERT_NE(views->BoundView(c.view), nullptr) << c.scene;
        EXPECT_TRUE(views->BoundView(c.view)->gameObject().activeSelf()) << c.scene;
        EXPECT_EQ(views->GetOpenViewsCount(), 1) << c.scene;
        if (c.view == Views::MainMenu) {
            auto* menu = dynamic_cast<MainMenuView*>(views->BoundView(c.view));
            EXPECT_TRUE(menu->_ViewRefs->SettingsPanelContainer->gameObject().activeSelf()) << "folded out";
            // The label is one above the zero-based counter, so the preview stands at counter 2.
            EXPECT_EQ(menu->_ViewRefs->LevelNumberText->GetText(), "LEVEL 3");
        }
        if (c.view == Views::VehicleUnlockView) {
            auto* unlock = dynamic_cast<VehicleUnlockView*>(views->BoundView(c.view));
            EXPECT_EQ(unlock->_ViewRefs->NameText->GetText(), "Wheel Loader");
            EXPECT_FALSE(unlock->_ViewRefs->VehicleImage->sprite.iconName().empty());
        }
        // The flying brick icon's template is set in the view configuration.
        ASSERT_NE(Keel::Configurations::Configs::ViewConfigs, nullptr);
        EXPECT_NE(Keel::Configurations::Configs::ViewConfigs->BrickObject.get(), nullptr);
    }
}
