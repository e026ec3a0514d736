// What every settings store must do, run against the in-memory store and the on-disk one alike.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/TempDir.h"
#include "engine/prefs/MemorySettingsStore.h"
#include "engine/prefs/SqliteSettingsStore.h"

namespace engine {
namespace {

// Each maker offers the same Make call, which is what lets one fixture template run the same tests
// on both stores.
struct MemoryStoreMaker {
    std::unique_ptr<SettingsStore> Make() { return std::make_unique<MemorySettingsStore>(); }
};

// Owns the temporary directory as well as making the store, so the directory lasts as long as the
// fixture's maker.
struct SqliteStoreMaker {
    testsupport::TempDir directory;
    std::unique_ptr<SettingsStore> Make() {
        SqliteSettingsStore::OpenResult opened = SqliteSettingsStore::Open(directory.path());
        // Reports the reason for a failed open here; the null check in SetUp then ends the test.
        if (!opened) ADD_FAILURE() << opened.error;
        return std::move(opened.store);
    }
};

template <class Maker>
class SettingsStoreContract : public ::testing::Test {
protected:
    void SetUp() override {
        store_ = maker_.Make();
        ASSERT_NE(store_, nullptr);
    }
    SettingsStore& store() { return *store_; }

private:
    Maker maker_;
    // Declared after maker_ because members are destroyed in reverse order: the store must close
    // its files before the maker's directory object goes.
    std::unique_ptr<SettingsStore> store_;
};

using Stores = ::testing::Types<MemoryStoreMaker, SqliteStoreMaker>;
TYPED_TEST_SUITE(SettingsStoreContract, Stores);

TYPED_TEST(SettingsStoreContract, TellsAMissingKeyFromAnEmptyValue) {
    // The explicit this is needed because the base class depends on the type parameter, so a plain
    // store() would not be looked up there.
    SettingsStore& store = this->store();
    EXPECT_EQ(store.Get("absent"), std::nullopt);
    EXPECT_FALSE(store.Has("absent"));

    ASSERT_TRUE(store.Set("empty", ""));
    EXPECT_EQ(store.Get("empty"), std::optional<std::string>(""));
    EXPECT_TRUE(store.Has("empty"));

    // A view without any storage behind it is still an empty text, not a missing or null one.
    ASSERT_TRUE(store.Set("empty view", std::string_view()));
    EXPECT_EQ(store.Get("empty view"), std::optional<std::string>(""));
}

TYPED_TEST(SettingsStoreContract, SetReplacesAndRemoveDeletes) {
    SettingsStore& store = this->store();
    ASSERT_TRUE(store.Set("CurrentLevel", "4"));
    ASSERT_TRUE(store.Set("CurrentLevel", "5"));
    EXPECT_EQ(store.Get("CurrentLevel"), std::optional<std::string>("5"));

    ASSERT_TRUE(store.Remove("CurrentLevel"));
    EXPECT_FALSE(store.Has("CurrentLevel"));
    EXPECT_TRUE(store.Remove("CurrentLevel")) << "removing an absent key is no failure";
}

TYPED_TEST(SettingsStoreContract, KeysAreCaseSensitive) {
    SettingsStore& store = this->store();
    ASSERT_TRUE(store.Set("Cash", "10"));
    ASSERT_TRUE(store.Set("cash", "20"));
    EXPECT_EQ(store.Get("Cash"), std::optional<std::string>("10"));
    EXPECT_EQ(store.Get("cash"), std::optional<std::string>("20"));
}

TYPED_TEST(SettingsStoreContract, KeepsAnyTextExactly) {
    SettingsStore& store = this->store();
    const std::string texts[] = {
        "'); DROP TABLE prefs; --",
        "\"quoted\" and 'single' ? ?1 :name @x $y",
        "Gr\xC3\xB6\xC3\x9F"
        "e \xE2\x82\xAC",
        std::string("nul\0inside", 10),
        std::string(100'000, 'x'),
        "",
        " padded ",
        "\xFF\xFE not utf-8",
    };
    // Each text is stored under itself, so keys and values alike must survive quotes, placeholder
    // marks, a NUL byte, 100,000 characters and bytes that are not UTF-8. The NUL text needs its
    // explicit length of 10 (3 + 1 + 6), as the bare literal would end at the NUL.
    for (const std::string& text : texts) {
        // Cut to 40 characters so that a failure with the longest text does not flood the output.
        SCOPED_TRACE(text.substr(0, 40));
        ASSERT_TRUE(store.Set(text, text));
        EXPECT_EQ(store.Get(text), std::optional<std::string>(text));
    }
    // No two texts are equal, so eight sets must leave eight entries, the one with the empty key
    // included.
    EXPECT_EQ(store.Entries().size(), std::size(texts));
}

TYPED_TEST(SettingsStoreContract, ListsEveryEntrySortedByKey) {
    SettingsStore& store = this->store();
    ASSERT_TRUE(store.Set("b", "2"));
    ASSERT_TRUE(store.Set("a", ""));
    ASSERT_TRUE(store.Set("B", "upper"));
    // Keys sort by byte value: 'B' is 66 and 'a' is 97, so the upper-case key comes first. An
    // order that ignored case would begin with "a".
    std::vector<SettingsEntry> expected{{"B", "upper"}, {"a", ""}, {"b", "2"}};
    EXPECT_EQ(store.Entries(), expected);
}

TYPED_TEST(SettingsStoreContract, ClearErasesEverything) {
    SettingsStore& store = this->store();
    ASSERT_TRUE(store.Set("a", "1"));
    ASSERT_TRUE(store.Set("b", "2"));
    ASSERT_TRUE(store.Clear());
    EXPECT_TRUE(store.Entries().empty());
    EXPECT_FALSE(store.Has("a"));
    ASSERT_TRUE(store.Set("a", "again"));
    EXPECT_EQ(store.Get("a"), std::optional<std::string>("again"));
    EXPECT_TRUE(store.Flush());
}

TYPED_TEST(SettingsStoreContract, ApplyMakesABatchOfSetsAndRemovalsInOrder) {
    SettingsStore& store = this->store();
    ASSERT_TRUE(store.Set("Cash", "10"));
    ASSERT_TRUE(store.Set("Old", "gone soon"));
    // Changes apply from first to last. Cash goes from 10 to 70, Brick becomes 20 and is then
    // replaced by an empty value, Old is removed because its change has no value, and removing
    // Absent does not fail the batch.
    const std::vector<SettingsChange> batch{{"Cash", "70"},
                                            {"Brick", "20"},
                                            {"Old", std::nullopt},
                                            {"Absent", std::nullopt},
                                            {"Brick", ""},
                                            {"Building_1_Variation_1_Purchased", "1"}};
    ASSERT_TRUE(store.Apply(batch));
    std::vector<SettingsEntry> expected{{"Brick", ""}, {"Building_1_Variation_1_Purchased", "1"}, {"Cash", "70"}};
    EXPECT_EQ(store.Entries(), expected);
    // An empty batch counts as success and leaves the entries as they were.
    EXPECT_TRUE(store.Apply({}));
    EXPECT_EQ(store.Entries(), expected);
}

}  // namespace
}  // namespace engine
