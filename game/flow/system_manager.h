#pragma once
// SystemManager: frees what nothing uses any more when the operating system says memory runs low.

#include "engine/core/behaviour.h"
#include "engine/core/event.h"

namespace game {

class SystemManager : public engine::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;
    void UnloadUnusedAsset();

    static void Reflect(engine::TypeBuilder<SystemManager>& t);

private:
    engine::SubscriptionId subscription_ = 0;
};

}  // namespace game
