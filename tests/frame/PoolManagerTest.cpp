/*
 * Drives the pools through PoolManager's static calls: first request, returns beyond the limit,
 * filling at creation, and reset. The fixture builds a world with the manager and an inactive
 * template, and the cases read the idle and active counts through Find. Pools are addressed by
 * enum value and not held by the fixture, so TearDown destroys them by that value.
 */
#include <gtest/gtest.h>

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "frame/ResourcePool/PoolManager.h"

using namespace Keel::ResourcePool;

namespace {

class BrickIcon : public engine::Behaviour {};

}  // namespace

REFLECT_COMPONENT(BrickIcon, "TestBrickIcon") {}

namespace {

class PoolManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject& root = world.CreateObject("Pools");
        manager = &root.AddComponent<PoolManager>();
        engine::GameObject& icon = world.CreateObject("Brick");
        icon.SetActive(false);
        templateIcon = &icon.AddComponent<BrickIcon>();
    }
    // Each case makes just one of these two pools, so this also needs DestroyPool to accept a pool
    // that was not made. The world is a member and still exists here.
    void TearDown() override {
        PoolManager::DestroyPool(Pool::Brick);
        PoolManager::DestroyPool(Pool::None);
    }
    engine::World world;
    PoolManager* manager = nullptr;
    BrickIcon* templateIcon = nullptr;
};

TEST_F(PoolManagerTest, FirstGetMakesAnEmptyPoolOfTenAndHandsOutOneNewInstance) {
    BrickIcon* icon = PoolManager::GetFromPool(Pool::Brick, *templateIcon);
    ASSERT_NE(icon, nullptr);
    EXPECT_NE(icon, templateIcon);
    EXPECT_FALSE(icon->gameObject().activeSelf());  // the caller activates and places it
    auto* pool = PoolManager::Find(Pool::Brick);
    EXPECT_EQ(pool->idleCount(), 0u);
    EXPECT_EQ(pool->activeCount(), 1u);
    EXPECT_EQ(icon->transform().parent(), pool->container());
}

TEST_F(PoolManagerTest, ReturningTwelveKeepsTenIdleAndDestroysTheTwoOldestReturned) {
    // Ref can be tested after its component is destroyed, which a raw pointer could not.
    std::vector<engine::Ref<BrickIcon>> icons;
    for (int i = 0; i < 12; ++i) icons.emplace_back(PoolManager::GetFromPool(Pool::Brick, *templateIcon));
    // Returns 0 to 9 fill the ten idle places; return 10 pushes out icon 0 and return 11 pushes
    // out icon 1, so icon 2 is then the oldest left.
    for (auto& icon : icons) PoolManager::AddToPool(Pool::Brick, *icon);
    world.Frame(0.02);
    EXPECT_EQ(PoolManager::Find(Pool::Brick)->idleCount(), 10u);
    EXPECT_FALSE(icons[0]);
    EXPECT_FALSE(icons[1]);
    EXPECT_TRUE(icons[2]);
    // Idle instances are reused oldest first, and nothing new is made.
    EXPECT_EQ(PoolManager::GetFromPool(Pool::Brick, *templateIcon), icons[2].get());
}

TEST_F(PoolManagerTest, ConstructionFillsAtMostTheMaximum) {
    // Twenty are asked for with a maximum of five, so five are made.
    PoolManager::CreatePool(Pool::None, *templateIcon, 20, 5);
    EXPECT_EQ(PoolManager::Find(Pool::None)->idleCount(), 5u);
    EXPECT_EQ(PoolManager::Find(Pool::None)->container()->childCount(), 5);
}

TEST_F(PoolManagerTest, AForeignObjectReturnedJoinsTheIdleQueueAndResetTakesBackEverything) {
    engine::GameObject& stranger = world.CreateObject("Stranger");
    BrickIcon& strangerIcon = stranger.AddComponent<BrickIcon>();
    // No pool exists yet in this case, so the return itself has to create it.
    PoolManager::AddToPool(Pool::Brick, strangerIcon);
    EXPECT_EQ(PoolManager::Find(Pool::Brick)->idleCount(), 1u);
    EXPECT_FALSE(stranger.activeSelf());
    // The first request takes the stranger from the idle queue and the second finds it empty and
    // makes a new instance: two active, which the reset turns into two idle.
    PoolManager::GetFromPool(Pool::Brick, *templateIcon);
    PoolManager::GetFromPool(Pool::Brick, *templateIcon);
    PoolManager::ResetPool(Pool::Brick);
    EXPECT_EQ(PoolManager::Find(Pool::Brick)->activeCount(), 0u);
    EXPECT_EQ(PoolManager::Find(Pool::Brick)->idleCount(), 2u);
}

}  // namespace
