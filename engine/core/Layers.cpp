/*
 * Holds one process-wide table of 32 layer names and a tag list, and turns layer names into
 * numbers and bit masks. Every call works on that same table, so a renamed layer affects later
 * lookups until Reset.
 */
#include "engine/core/Layers.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

struct Table {
    std::array<std::string, 32> layers;
    std::vector<std::string> tags;
    Table() { Reset(); }
    void Reset() {
        // Clears every slot first, so names set since the last reset go too; slots 3 and 6 to 31
        // stay empty.
        layers = {};
        layers[0] = "Default";
        layers[1] = "TransparentFX";
        layers[2] = "Ignore Raycast";
        layers[4] = "Water";
        layers[5] = "UI";
        tags = {"Untagged", "Respawn", "Finish", "EditorOnly", "MainCamera", "Player", "GameController"};
    }
};

Table& table() {
    static Table instance;
    return instance;
}

}  // namespace

int Layers::NameToLayer(std::string_view name) {
    // Unused slots hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty()) return -1;
    const auto& layers = table().layers;
    for (int i = 0; i < 32; ++i) {
        if (layers[i] == name) return i;
    }
    return -1;
}

std::string Layers::LayerToName(int layer) { return layer >= 0 && layer < 32 ? table().layers[layer] : std::string(); }

void Layers::SetLayerName(int layer, std::string name) {
    if (layer >= 0 && layer < 32) table().layers[layer] = std::move(name);
}

bool Layers::IsKnownTag(std::string_view tag) {
    const auto& tags = table().tags;
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

void Layers::AddTag(std::string tag) {
    if (!IsKnownTag(tag)) table().tags.push_back(std::move(tag));
}

const std::vector<std::string>& Layers::tags() { return table().tags; }

void Layers::Reset() { table().Reset(); }

int LayerMask::GetMask(std::initializer_list<std::string_view> layerNames) {
    int mask = 0;
    for (std::string_view name : layerNames) {
        int layer = Layers::NameToLayer(name);
        // Unknown names add no bit: "Water" and "UI" give 16 | 32 = 48.
        if (layer >= 0) mask |= 1 << layer;
    }
    return mask;
}

}  // namespace engine
