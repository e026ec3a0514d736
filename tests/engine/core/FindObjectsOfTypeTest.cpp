// FindObjectsOfType answers from registries kept as objects come and go; it must answer as a walk of the scenes
// would: components on active objects (not being destroyed), of the type or derived from it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/ComponentKind.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

class Marker : public Component {};
class SpecialMarker final : public Marker {};
class Other : public Component {};

std::vector<std::string> NamesOf(const World& world) {
    std::vector<std::string> names;
    for (const Marker* marker : world.FindObjectsOfType<Marker>()) names.push_back(marker->gameObject().name);
    std::sort(names.begin(), names.end());
    return names;
}

TEST(FindObjectsOfTypeTest, FollowsActivityComponentsAndDestruction) {
    World world;
    GameObject& a = world.CreateObject("a");
    a.AddComponent<Marker>();
    EXPECT_EQ(NamesOf(world), (std::vector<std::string>{"a"}));  // the first question starts the registry

    GameObject& parent = world.CreateObject("parent");
    GameObject& b = world.CreateObject("b", &parent.transform());
    b.AddComponent<SpecialMarker>();
    b.AddComponent<Other>();
    EXPECT_EQ(NamesOf(world), (std::vector<std::string>{"a", "b"}));

    parent.SetActive(false);  // b is inactive with its parent
    EXPECT_EQ(NamesOf(world), (std::vector<std::string>{"a"}));
    EXPECT_EQ(world.FindObjectsOfType<Marker>(true).size(), 2u);  // inactive ones when asked
    parent.SetActive(true);
    EXPECT_EQ(NamesOf(world), (std::vector<std::string>{"a", "b"}));

    b.transform().SetParent(nullptr);
    parent.SetActive(false);  // b no longer goes with it
    EXPECT_EQ(NamesOf(world), (std::vector<std::string>{"a", "b"}));

    world.Destroy(*a.GetComponent<Marker>());
    EXPECT_EQ(NamesOf(world), (std::vector<std::string>{"b"}));  // at once, though torn down at the frame's end
    world.Frame(0.02);
    EXPECT_EQ(NamesOf(world), (std::vector<std::string>{"b"}));
    world.Destroy(b);
    world.Frame(0.02);
    EXPECT_TRUE(NamesOf(world).empty());
    EXPECT_EQ(world.FindObjectsOfType<Other>().size(), 0u);
}

TEST(FindObjectsOfTypeTest, AVisitThatActivatesOrDestroysSeesEachMemberOnce) {
    World world;
    std::vector<GameObject*> sleepers;
    for (int i = 0; i < 4; ++i) {
        GameObject& o = world.CreateObject("o" + std::to_string(i));
        o.AddComponent<Marker>();
        GameObject& s = world.CreateObject("s" + std::to_string(i));
        s.AddComponent<Marker>();
        s.SetActive(false);
        sleepers.push_back(&s);
    }
    int visits = 0;
    world.ForEachObjectOfType<Marker>([&](Marker& marker) {
        ++visits;
        if (marker.gameObject().name == "o0") {
            for (GameObject* s : sleepers) s->SetActive(true);  // joins while the list is being walked
        }
        if (marker.gameObject().name == "o1") world.FindObjectsOfType<Marker>();  // a nested question
        if (marker.gameObject().name == "o2") world.FindObjectsOfType<Marker>()[0]->gameObject().SetActive(false);
    });
    EXPECT_GE(visits, 4);
    EXPECT_EQ(NamesOf(world).size(), 7u);
}

TEST(ComponentKindTest, AComponentIsOfEveryKindItDerivesFrom) {
    World world;
    GameObject& o = world.CreateObject("o");
    Component& special = o.AddComponent<SpecialMarker>();
    Component& other = o.AddComponent<Other>();
    EXPECT_TRUE(IsKind<Marker>(special));
    EXPECT_TRUE(IsKind<SpecialMarker>(special));
    EXPECT_FALSE(IsKind<Marker>(other));
    EXPECT_EQ(AsKind<Marker>(&other), nullptr);
    EXPECT_EQ(AsKind<Marker>(&special), &special);
    EXPECT_EQ(ComponentOfKind<Marker>(o), &special);
    EXPECT_EQ(ComponentOfKind<Other>(o), &other);
}

}  // namespace
