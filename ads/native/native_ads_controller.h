#pragma once
// NativeAdsController: on a panel that shows a native ad. Opening the panel trades the banner for
// the native ad; closing it trades back.

#include "engine/core/behaviour.h"

namespace game {

class NativeAdsController : public engine::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(engine::TypeBuilder<NativeAdsController>& t);
};

}  // namespace game
