/*
 * Fires the confetti event twice at a WorldController whose Confetti reference is left unset, and
 * checks that play goes on while the log gets a single warning.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "frame/Events/EventManager.h"
#include "frame/Wiring/OptionalReference.h"
#include "frame/World/WorldController.h"
#include "support/LogCapture.h"

using Keel::Gameplay::WorldController;
using Keel::Gameplay::WorldRefs;

namespace {

// A world without its confetti still celebrates a win, and says once that the effect is missing.
TEST(OptionalReferenceTest, AMissingOptionalPartIsSkippedWithOneWarningPerTypeAndField) {
    // Warnings already given are remembered statically, so one from an earlier test would silence
    // the one expected here.
    OptionalReference::ResetWarnings();
    engine::World world;
    engine::GameObject& root = world.CreateObject("World");
    auto& refs = root.AddComponent<WorldRefs>();
    refs.WorldContainer = &world.CreateObject("Container", &root.transform());
    auto& controller = root.AddComponent<WorldController>();
    controller._WorldRefs = &refs;
    controller.Initialize();
    // Opened after Initialize, so only lines written from the events onwards are counted.
    testsupport::LogCapture log;
    Keel::Events::EventManager::DoFirePlayConfettiEvent();
    Keel::Events::EventManager::DoFirePlayConfettiEvent();
    EXPECT_EQ(controller.confettiPlays(), 2);
    const auto warnings = log.Lines(engine::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings.front().find("WorldRefs.Confetti is not set"), std::string::npos) << warnings.front();

    // The type is the same but the field is new, so this one is not held back and the total goes
    // from 1 to 2.
    OptionalReference::WarnMissing<WorldRefs>("WorldContainer", "another field of the same type");
    EXPECT_EQ(log.Lines(engine::LogLevel::Warning).size(), 2u);
    OptionalReference::ResetWarnings();
}

}  // namespace
