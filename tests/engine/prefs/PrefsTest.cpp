/*
 * Checks that the process-wide settings store can be swapped and put back. Install takes ownership
 * of the new store and returns the one it replaced, so the tests that call it hand the earlier
 * store back at the end, while ScopedPrefs does so when its scope closes.
 */
#include "engine/prefs/Prefs.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Prefs, ServesAnInMemoryStoreUntilOneIsInstalled) {
    // Installing null takes out whatever store was there, so Current has to supply its own.
    std::unique_ptr<SettingsStore> before = Prefs::Install(nullptr);
    SettingsStore& store = Prefs::Current();
    EXPECT_TRUE(store.Entries().empty());
    ASSERT_TRUE(store.Set("k", "v"));
    EXPECT_EQ(&Prefs::Current(), &store) << "the default store is made once, not on every call";
    Prefs::Install(std::move(before));
}

TEST(Prefs, InstallHandsBackThePreviousStore) {
    auto first = std::make_unique<MemorySettingsStore>();
    SettingsStore* firstAddress = first.get();
    std::unique_ptr<SettingsStore> before = Prefs::Install(std::move(first));
    EXPECT_EQ(&Prefs::Current(), firstAddress);

    std::unique_ptr<SettingsStore> handedBack = Prefs::Install(std::move(before));
    EXPECT_EQ(handedBack.get(), firstAddress);
}

TEST(ScopedPrefs, PutsThePreviousStoreBackAfterItsScope) {
    ScopedPrefs outer;
    ASSERT_TRUE(Prefs::Current().Set("outer", "1"));
    {
        ScopedPrefs inner;
        EXPECT_FALSE(Prefs::Current().Has("outer")) << "a scope starts from a fresh store";
        ASSERT_TRUE(inner.store().Set("inner", "1"));
    }
    EXPECT_TRUE(Prefs::Current().Has("outer"));
    EXPECT_FALSE(Prefs::Current().Has("inner"));
}

}  // namespace
}  // namespace engine
