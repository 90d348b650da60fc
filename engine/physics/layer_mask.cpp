/*
 * Translates between layer names, layer numbers and mask bits through one table of 32 names shared
 * by the whole process. The table is filled with the built-in names on first use, and ResetNames
 * overwrites it with a new set.
 */
#include "engine/physics/layer_mask.h"

#include <array>

#include "engine/core/log.h"

namespace engine {

namespace {

std::array<std::string, LayerMask::kLayerCount> BuiltInNames() {
    // Slots not assigned below, 3 and 6 to 31, stay empty, which means unnamed.
    std::array<std::string, LayerMask::kLayerCount> names;
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}

std::array<std::string, LayerMask::kLayerCount>& Names() {
    static std::array<std::string, LayerMask::kLayerCount> names = BuiltInNames();
    return names;
}

}  // namespace

int LayerMask::GetMask(std::initializer_list<std::string_view> layerNames) {
    unsigned mask = 0;
    for (std::string_view name : layerNames) {
        const int layer = NameToLayer(name);
        if (layer < 0) {
            Debug::LogWarning("LayerMask.GetMask: no layer is named '" + std::string(name) + "'");
            continue;
        }
        // "Water" and "UI" give 16 + 32 = 48. The shift is unsigned because layer 31 uses the top
        // bit.
        mask |= 1u << layer;
    }
    return static_cast<int>(mask);
}

int LayerMask::NameToLayer(std::string_view layerName) {
    // Without this an empty name would match the first unnamed slot, layer 3 in the built-in
    // table.
    if (layerName.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < kLayerCount; ++i)
        if (names[i] == layerName) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return Names()[layer];
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= kLayerCount) {
        Debug::LogError("LayerMask.SetLayerName: layer " + std::to_string(layer) +
                        " is out of range (0-31); the name was not set");
        return;
    }
    // Duplicates are not looked for here; NameToLayer settles them by scanning upwards. An empty
    // name makes the layer unnamed again.
    Names()[layer] = std::move(name);
}

void LayerMask::ResetNames() { Names() = BuiltInNames(); }

}  // namespace engine
