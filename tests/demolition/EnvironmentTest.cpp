/*
 * Checks how a level's environment turns the remaining worth of its buildings and coins into
 * progress reports and a completion call. The scene makes the buildings through the fixture,
 * pushes coins straight into the environment's list, steps the world once and then initialises the
 * environment with the completion log. From there a test either sets building values by hand and
 * calls ApplyDamage, or raises the collected event, and reads the two logs.
 */
#include <gtest/gtest.h>

#include "demolition/Collectible.h"
#include "demolition/DemolitionFixture.h"
#include "frame/Events/CollectibleEvents.h"

using namespace demolition_test;

namespace {

struct EnvironmentScene : DemolitionWorld {
    std::vector<SetBuilding*> buildings;
    Crushwell::Environment* environment = nullptr;
    CompletionLog handler;
    ProgressLog progress;

    EnvironmentScene(int count, int coins) {
        environment = &Environment(count, buildings);
        for (int i = 0; i < coins; ++i) {
            engine::GameObject& coin = world.CreateObject("Coin", &environment->transform());
            environment->_coins.push_back(&coin.AddComponent<Collectible>());
        }
        Step();
        environment->Initialize(&handler);
    }
    // Goes through the static event instead of calling the environment, so the tests also depend
    // on the environment having subscribed to it.
    void Collect(Enums::Collectible type = Enums::Collectible::Coin) { CollectibleEvents::DoFireItemCollectedEvent(type); }
};

TEST(EnvironmentTest, WithoutCoinsProgressIsTheDestroyedShareAndTheLevelCompletesAtTenPoints) {
    EnvironmentScene scene(3, 0);
    EXPECT_FLOAT_EQ(scene.environment->GetTotalProgress(), 300);
    EXPECT_FLOAT_EQ(scene.environment->GetCurrentProgress(), 300);
    // Changing a value reports nothing by itself; ApplyDamage does the sum. Here 200 of 300 points
    // remain, so the report is 1 - 200/300 = 1/3.
    scene.buildings[0]->value = 0;
    scene.environment->ApplyDamage();
    ASSERT_EQ(scene.progress.reports.size(), 1u);
    EXPECT_FLOAT_EQ(scene.progress.reports[0], 1.0f / 3.0f);

    struct Case {
        float second, third;
        int completions;
    };
    // Remaining points of 10.5 leave the level open; exactly 10.0 (or fewer) completes it.
    for (const Case& c : {Case{10.5f, 0, 0}, Case{5.25f, 5.25f, 0}, Case{4.0f, 6.0f, 1}, Case{0, 0, 2}}) {
        // The rows share one scene, so completions add up: 10 points left gives the first call,
        // and the next row with nothing left gives a second, since the handler is called again for
        // each ApplyDamage at or below the limit.
        scene.buildings[1]->value = c.second;
        scene.buildings[2]->value = c.third;
        scene.environment->ApplyDamage();
        EXPECT_EQ(scene.handler.completions, c.completions) << c.second + c.third;
    }
}

TEST(EnvironmentTest, CoinsCountAtTheirWorthAndHoldTheLevelOpenUntilCollected) {
    EnvironmentScene scene(2, 2);
    // Buildings 200 + coins 2 x 10 in the starting total; the coins' worth of 100 each on top in the progress sums.
    EXPECT_FLOAT_EQ(scene.environment->GetTotalProgress(), 420);
    EXPECT_FLOAT_EQ(scene.environment->GetCurrentProgress(), 400);
    scene.environment->ApplyDamage();
    ASSERT_EQ(scene.progress.reports.size(), 1u);
    // With nothing destroyed the report is already about 0.048, because a coin adds 10 to the
    // total but 100 to the current sum.
    EXPECT_FLOAT_EQ(scene.progress.reports[0], 1.0f - 400.0f / 420.0f);

    scene.buildings[0]->value = 0;
    scene.buildings[1]->value = 0;
    scene.environment->ApplyDamage();
    EXPECT_FLOAT_EQ(scene.progress.reports.back(), 1.0f - 200.0f / 420.0f);
    EXPECT_EQ(scene.handler.completions, 0);  // coins are still in the street

    // A collected coin takes its 100 off the sum and reports at once, without ApplyDamage; the
    // last one leaves 0 and completes the level.
    scene.Collect();
    EXPECT_FLOAT_EQ(scene.progress.reports.back(), 1.0f - 100.0f / 420.0f);
    EXPECT_EQ(scene.handler.completions, 0);
    scene.Collect();
    EXPECT_FLOAT_EQ(scene.progress.reports.back(), 1.0f);
    EXPECT_EQ(scene.handler.completions, 1);
}

TEST(EnvironmentTest, CollectingMoreCoinsThanTheLevelListsStaysAtZeroAndOtherItemsCountNothing) {
    {
        EnvironmentScene scene(1, 2);
        // Four events meet two listed coins. A count of -2 would drag the sum to 100 - 200 = -100,
        // so it has to stop at 0.
        for (int i = 0; i < 4; ++i) scene.Collect();
        EXPECT_EQ(scene.environment->coinsCount(), 0);
        EXPECT_FLOAT_EQ(scene.environment->GetCurrentProgress(), 100);
    }

    EnvironmentScene other(1, 1);
    other.environment->_TypeToLookFor = static_cast<Enums::Collectible>(7);  // a kind this level does not count
    const auto reports = other.progress.reports.size();
    other.Collect(Enums::Collectible::Coin);
    EXPECT_EQ(other.environment->coinsCount(), 1);
    EXPECT_EQ(other.progress.reports.size(), reports);
}

TEST(EnvironmentTest, AnEnvironmentWithNothingInItReportsNoProgress) {
    EnvironmentScene scene(0, 0);
    scene.environment->ApplyDamage();  // no division by a total of 0
    EXPECT_TRUE(scene.progress.reports.empty());
    // Nothing left is below the ten-point limit, so the level completes although no progress was
    // reported.
    EXPECT_EQ(scene.handler.completions, 1);
}

}  // namespace
