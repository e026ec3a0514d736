#pragma once
// The contact tracker's index from a pair of collider ids to its entry: open addressing with linear probing
// (a power-of-two table, never more than half full), so that the per-step look-ups stay in a few cache lines.
#include <cstdint>
#include <vector>

namespace engine::detail {

class PairTable {
public:
    static constexpr std::uint32_t kMissing = ~std::uint32_t{0};

    PairTable() : slots_(512) {}
    // Keys are never 0 (collider ids start at 1).
    std::uint32_t Find(std::uint64_t key) const {
        for (std::size_t i = Home(key);; i = (i + 1) & Mask()) {
            const Slot& slot = slots_[i];
            if (slot.key == key) return slot.value;
            if (slot.key == 0) return kMissing;
        }
    }
    // Inserts when absent; returns the value now stored and whether it was inserted.
    std::pair<std::uint32_t, bool> Insert(std::uint64_t key, std::uint32_t value) {
        if ((count_ + 1) * 2 > slots_.size()) Grow();
        for (std::size_t i = Home(key);; i = (i + 1) & Mask()) {
            Slot& slot = slots_[i];
            if (slot.key == key) return {slot.value, false};
            if (slot.key == 0) {
                slot = {key, value};
                ++count_;
                return {value, true};
            }
        }
    }
    void Set(std::uint64_t key, std::uint32_t value) {
        for (std::size_t i = Home(key);; i = (i + 1) & Mask()) {
            if (slots_[i].key == key) {
                slots_[i].value = value;
                return;
            }
            if (slots_[i].key == 0) return;
        }
    }
    void Erase(std::uint64_t key) {
        std::size_t i = Home(key);
        while (slots_[i].key != key) {
            if (slots_[i].key == 0) return;
            i = (i + 1) & Mask();
        }
        // Shift later members of the probe run back into the hole.
        for (std::size_t j = (i + 1) & Mask(); slots_[j].key != 0; j = (j + 1) & Mask()) {
            std::size_t home = Home(slots_[j].key);
            bool movable = i <= j ? (home <= i || home > j) : (home <= i && home > j);
            if (movable) {
                slots_[i] = slots_[j];
                i = j;
            }
        }
        slots_[i] = {};
        --count_;
    }

private:
    struct Slot {
        std::uint64_t key = 0;
        std::uint32_t value = 0;
    };
    std::size_t Mask() const { return slots_.size() - 1; }
    std::size_t Home(std::uint64_t key) const {
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & Mask();
    }
    void Grow() {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(old.size() * 2, Slot{});
        count_ = 0;
        for (const Slot& slot : old) {
            if (slot.key != 0) Insert(slot.key, slot.value);
        }
    }
    std::vector<Slot> slots_;
    std::size_t count_ = 0;
};

}  // namespace engine::detail
