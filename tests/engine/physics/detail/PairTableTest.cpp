#include <gtest/gtest.h>

#include <cstdint>
#include <map>

#include "engine/physics/detail/PairTable.h"

namespace {

using engine::detail::PairTable;

// Many inserts and erases in a mixed order, checked against a map: erasing must never lose a key that probed
// past the erased one (the classic fault of open addressing), and growth must keep every entry.
TEST(PairTable, AgreesWithAMapThroughInsertsErasesAndGrowth) {
    PairTable table;
    std::map<std::uint64_t, std::uint32_t> reference;
    std::uint64_t state = 7;
    auto next = [&] {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return state >> 33;
    };
    for (int round = 0; round < 20000; ++round) {
        std::uint64_t key = 1 + next() % 3000;  // a small key range forces collisions and reuse
        if (next() % 3 == 0) {
            table.Erase(key);
            reference.erase(key);
        } else {
            auto value = static_cast<std::uint32_t>(round);
            auto [stored, inserted] = table.Insert(key, value);
            auto [it, added] = reference.try_emplace(key, value);
            ASSERT_EQ(inserted, added);
            ASSERT_EQ(stored, it->second);
            if (next() % 2 == 0) {
                table.Set(key, value + 1);
                it->second = value + 1;
            }
        }
    }
    for (std::uint64_t key = 1; key <= 3000; ++key) {
        auto it = reference.find(key);
        EXPECT_EQ(table.Find(key), it == reference.end() ? PairTable::kMissing : it->second) << key;
    }
}

}  // namespace
