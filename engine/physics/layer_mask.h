#pragma once
// LayerMask: a 32-bit set of layers, one bit per GameObject::layer (0-31), and the process-wide
// table of layer names the game speaks in ("Default", "Water", ...). Unnamed layers have the empty
// name; a name maps to at most one layer (the lowest that carries it).

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
    int value = 0;

    static constexpr int kLayerCount = 32;

    // The mask with the bits of the named layers; unknown names add nothing (and a warning).
    static int GetMask(std::initializer_list<std::string_view> layerNames);
    // The layer carrying NAME, or -1.
    static int NameToLayer(std::string_view layerName);
    // The name of LAYER, or "" for an unnamed or out-of-range one.
    static std::string LayerToName(int layer);
    // Names LAYER (0-31); out-of-range layers are refused with an error line.
    static void SetLayerName(int layer, std::string name);
    // Back to the built-in names: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI".
    static void ResetNames();

    static constexpr bool Contains(int mask, int layer) {
        return layer >= 0 && layer < kLayerCount && ((static_cast<unsigned>(mask) >> layer) & 1u) != 0;
    }
};

}  // namespace engine
