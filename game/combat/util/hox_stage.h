#pragma once
// HOXStage: layer tests the combat probes share. A layer is in a mask when its bit is set; layers
// outside 0..31 are in no mask.

#include "engine/physics/layer_mask.h"

namespace game {

struct HOXStage {
    static constexpr bool LayerMaskContains(int mask, int layer) { return engine::LayerMask::Contains(mask, layer); }
};

}  // namespace game
