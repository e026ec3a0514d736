#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The named layers (0..31) and tags of the game, from Settings/Physics.json.
class Layers {
public:
    static int NameToLayer(std::string_view name);  // -1 when unknown
    static std::string LayerToName(int layer);
    static void SetLayerName(int layer, std::string name);
    static bool IsKnownTag(std::string_view tag);
    static void AddTag(std::string tag);
    static const std::vector<std::string>& tags();
    // Back to the built-in layers and tags.
    static void Reset();
};

// A set of layers as a bit mask.
struct LayerMask {
    int value = ~0;
    static int GetMask(std::initializer_list<std::string_view> layerNames);
    bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value & (1 << layer)) != 0; }
};

}  // namespace engine
