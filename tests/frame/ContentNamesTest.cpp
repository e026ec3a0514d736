// The game's enumerations and game types as content and keys see them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ContentError.h"
#include "engine/core/Reflection.h"
#include "frame/Enums.h"
#include "frame/GameType.h"
#include "frame/Shared/Currency.h"
#include "frame/Shared/GearState.h"
#include "frame/Shared/InterstitialAdPlacement.h"
#include "frame/Shared/RewardedAdPlacement.h"
#include "frame/UIView/Views.h"

namespace {
// Reads one value through the codec for its type, the way content is read, without needing a file.
// The path given to the context is only a label, which the error test below expects to find in the
// exception.
template <class T>
T Read(const engine::Value& value) {
    engine::ReadContext context("Assets/LevelConfig.json");
    T out{};
    engine::Codec<T>::Read(value, out, context);
    return out;
}
}  // namespace

TEST(ContentNames, NamesAreTheOnesUsedAsKeysTriggersAndTemplateNames) {
    // The names must come without their type or namespace, because they are joined into longer
    // keys: building 20 and variation 3 give "Building_20_Variation_3". Renaming an enumerator
    // therefore changes the key.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {ToString(Currency::Brick), "Brick"},
        {ToString(Enums::CameraState::Mainmenu), "Mainmenu"},
        {ToString(Enums::CameraState::BirdsEyeView), "BirdsEyeView"},
        {ToString(Enums::UpgradeType::BrickMultiplier), "BrickMultiplier"},
        {ToString(Enums::BuildingID::Building_20) + "_" + ToString(Enums::VariationID::Variation_3),
         "Building_20_Variation_3"},
        {ToString(Enums::BuildingUnlockType::RV), "RV"},
        {ToString(Views::CBViewController), "CBViewController"},
        {ToString(RewardedAdPlacement::BrickMultiplierLevelComplete), "BrickMultiplierLevelComplete"},
        {ToString(InterstitialAdPlacement::LevelComplete), "LevelComplete"},
        {ToString(GearState::Reverse), "Reverse"},
        {ToString(static_cast<Enums::BuildingID>(42)), "42"},  // a value without a name gives its number
    };
    for (const auto& [got, expected] : cases) EXPECT_EQ(got, expected);
}

TEST(ContentNames, ContentReadsEnumeratorsByNameOrNumberAndGameTypesAsRecords) {
    // Text is matched against the enumerator's name and a number against its value, so 7 reads as
    // Building_7. In the list below, each object becomes one GameType filled from its "GameName"
    // entry.
    EXPECT_EQ(Read<Enums::CameraState>(engine::Value("TrenchView")), Enums::CameraState::TrenchView);
    EXPECT_EQ(Read<Currency>(engine::Value("Cash")), Currency::Cash);
    EXPECT_EQ(Read<Enums::BuildingID>(engine::Value(7)), Enums::BuildingID::Building_7);

    engine::Value games = engine::Value::MakeArray();
    engine::Value crushwell = engine::Value::MakeObject();
    crushwell.set("GameName", "Crushwell");
    games.push_back(crushwell);
    EXPECT_EQ(Read<std::vector<GameType>>(games), (std::vector<GameType>{GameType{"Crushwell"}}));
}

TEST(ContentNames, AnUnknownNameIsAnErrorNamingTheFileAndTheEnumeration) {
    try {
        Read<Enums::CameraState>(engine::Value("Chase"));
        // Reached only when the read did not throw. A read that quietly returned the default
        // enumerator would hide a misspelt name in the content.
        FAIL() << "no error";
    } catch (const engine::ContentError& error) {
        EXPECT_EQ(error.file(), "Assets/LevelConfig.json");
        // The message must use the dotted name Enums.CameraState, not the C++ spelling, and must
        // repeat the name that was not found.
        EXPECT_NE(error.problem().find("Enums.CameraState"), std::string::npos) << error.problem();
        EXPECT_NE(error.problem().find("Chase"), std::string::npos) << error.problem();
    }
}
