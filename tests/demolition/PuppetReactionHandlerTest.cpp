/*
 * Checks that an animator state with a listed reaction puts one of its effects over the person's
 * head, that a person who has been knocked down turns to the vehicle when reacting, and that a
 * reaction without effects is refused when its template loads. The handler notices the state by
 * name, keeps it in CurrentState for three seconds and then clears it, so a state that goes on is
 * noticed again. It asks for the vehicle through the static EventManager, which ReactingPerson
 * answers.
 */
#include <gtest/gtest.h>

#include "demolition/PuppetFixture.h"
#include "demolition/PuppetReactionHandler.h"
#include "engine/anim/Animator.h"
#include "engine/core/Resources.h"
#include "engine/render/ParticleSystem.h"
#include "frame/Events/EventManager.h"
#include "support/BadTemplateCase.h"
#include "support/TempDir.h"

using namespace demolition_test;
using Keel::Events::EventManager;
using Keel::Events::Handler;

namespace {

struct ReactingPerson : PuppetWorld {
    test_support::PersonRig person;
    PuppetReactionHandler* handler = nullptr;
    engine::GameObject* vehicle = nullptr;
    engine::ParticleSystem* laughs[2] = {};

    ReactingPerson() {
        // Six seconds outlasts the 5.1 s that the first test watches, and the clips loop anyway,
        // so the state does not end by itself.
        States({"Idle", "Laughter", "Angry"}, 6);
        for (int i = 0; i < 2; ++i) {
            engine::GameObject& effect = world.CreateObject(i == 0 ? "Giggle" : "Chuckle");
            effect.SetActive(false);  // a template: copies of it are what appear
            laughs[i] = &effect.AddComponent<engine::ParticleSystem>();
            laughs[i]->playOnAwake = false;
        }
        person = Person({0, 0, 0}, {true, true});
        handler = &person.root->AddComponent<PuppetReactionHandler>();
        handler->m_animator = person.animator;
        handler->m_puppetBehaviour = person.puppet;
        handler->m_puppetParent = &person.root->transform();
        handler->m_reactionParent = &person.Bone("Head");
        handler->m_reactions.push_back({"Laughter", ReactionType::Laughter, {laughs[0], laughs[1]}});
        handler->m_reactions.push_back({"Angry", ReactionType::Angry, {laughs[1]}});
        vehicle = &world.CreateObject("Vehicle");
        vehicle->transform().SetPosition({10, 0, 0});
        EventManager::OnGetVehicleTransform += Handler(this, &ReactingPerson::Vehicle);
        Step();
    }
    // The event is static and outlives the scene, so the handler must come off here or a later
    // raise would call into a destroyed object.
    ~ReactingPerson() { EventManager::OnGetVehicleTransform -= Handler(this, &ReactingPerson::Vehicle); }
    VehicleInfo Vehicle() { return VehicleInfo(&vehicle->transform()); }
    // The effects showing over the head now.
    int Effects() const { return person.Bone("Head").childCount(); }
};

TEST(PuppetReactionHandlerTest, AReactionShowsOneOfItsEffectsOverTheHeadOnceAndAgainAfterThreeSeconds) {
    ReactingPerson scene;
    EXPECT_EQ(scene.Effects(), 0);  // idle is no reaction
    scene.person.animator->Play("Laughter");
    scene.Step();
    EXPECT_EQ(scene.handler->CurrentState, "Laughter");
    ASSERT_EQ(scene.Effects(), 1);
    engine::Transform& effect = *scene.person.Bone("Head").GetChild(0);
    EXPECT_NEAR(engine::Vector3::Distance(effect.position(), scene.person.Bone("Head").position() + engine::Vector3{0, 2, 0}), 0, 1e-3f);
    EXPECT_TRUE(effect.gameObject().name == "Giggle" || effect.gameObject().name == "Chuckle");
    scene.Seconds(2.9);
    EXPECT_EQ(scene.Effects(), 1);  // held: the state is still the same reaction
    scene.Seconds(0.2);
    EXPECT_EQ(scene.Effects(), 2);  // the name was cleared and the state noticed again
    // About 5.1 s after the first effect appeared and 2.1 s after the second, so only the second
    // is left; a third is due near 6 s.
    scene.Seconds(2.0);
    EXPECT_EQ(scene.Effects(), 1);  // the first lasted five seconds
}

TEST(PuppetReactionHandlerTest, AKnockedPersonThatGotUpFacesTheVehicleWhenItReacts) {
    ReactingPerson scene;
    scene.person.animator->Play("Angry");
    scene.Seconds(1);
    EXPECT_FALSE(scene.handler->m_isKnocked);
    EXPECT_LT(engine::Vector3::Angle(scene.person.root->transform().forward(), engine::Vector3::forward()), 1);
    scene.person.puppet->regainBalance().Invoke();
    EXPECT_TRUE(scene.handler->m_isKnocked);
    // Only about 2.1 s have passed since Angry was first noticed, so the turn does not wait for
    // the three-second clearing.
    scene.Seconds(1.1);
    // Facing the vehicle at +x, upright.
    EXPECT_LT(engine::Vector3::Angle(scene.person.root->transform().forward(), engine::Vector3::right()), 2);
    EXPECT_LT(engine::Vector3::Angle(scene.person.root->transform().up(), engine::Vector3::up()), 1);
    scene.vehicle->transform().SetPosition({0, 0, -10});
    // Called directly, so the turn to the vehicle's new place does not depend on the state being
    // noticed again.
    scene.handler->React("Angry");
    scene.Seconds(1.1);
    EXPECT_LT(engine::Vector3::Angle(scene.person.root->transform().forward(), engine::Vector3::back()), 2);
    scene.handler->React("Nobody");  // not a reaction: nothing
}

class ReactionContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::SetRoot(assets.str());
        // The first case lists this effect in its valid reaction, so it must resolve for the error
        // to be about the empty list in the second.
        assets.Write("Effects/Cheer.json", R"({ "name": "Cheer", "components": [ {"type": "ParticleSystem"} ] })");
    }
    void TearDown() override {
        // Resources is shared by all tests, so templates cached from the temporary folder are
        // dropped and the usual root is put back.
        engine::Resources::ClearCache();
        engine::Resources::SetRoot(CRUSHWELL_ASSET_DIR);
    }
    testsupport::TempDir assets;
};

TEST_F(ReactionContentTest, AReactionThatListsNoEffectDoesNotLoad) {
    const testsupport::BadTemplateCase cases[] = {
        {R"({ "components": [ {"type": "PuppetReactionHandler", "m_reactions": [
             {"m_name": "Laughter", "m_particleSystemTemplate": [{"template": "Effects/Cheer"}]},
             {"m_name": "Angry", "m_type": "Angry", "m_particleSystemTemplate": []} ]} ] })",
         "components[0].m_reactions[1].m_particleSystemTemplate", "reaction 'Angry' lists no effect"},
        {R"({ "components": [ {"type": "PuppetReactionHandler", "m_reactions": [ {"m_name": "Sad"} ]} ] })",
         "components[0].m_reactions[0].m_particleSystemTemplate", "reaction 'Sad' lists no effect"},
    };
    for (const auto& bad : cases) testsupport::ExpectTemplateError(assets, bad);
    // The same kind of content with one effect loads, which shows that the refusals above come
    // from the empty or absent list.
    assets.Write("Good.json", R"({ "components": [ {"type": "PuppetReactionHandler", "m_reactions": [
        {"m_name": "Laughter", "m_type": "Laughter", "m_particleSystemTemplate": [{"template": "Effects/Cheer"}]} ]} ] })");
    EXPECT_NO_THROW(engine::Resources::LoadTemplate("Good"));
}

}  // namespace
