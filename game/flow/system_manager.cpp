/*
 * Ties a low-memory handler, which asks for unused assets to be unloaded, to the time the
 * component is enabled.
 */
#include "game/flow/system_manager.h"

#include "engine/core/application.h"
#include "engine/core/assets.h"

namespace game {

void SystemManager::OnEnable() {
    subscription_ = engine::Application::lowMemory().Add([this] { UnloadUnusedAsset(); });
}

void SystemManager::OnDisable() {
    // The handler captures this, so it must be removed before the object goes away.
    engine::Application::lowMemory().Remove(subscription_);
    subscription_ = 0;
}

void SystemManager::UnloadUnusedAsset() { engine::Resources::UnloadUnusedAssets(); }

void SystemManager::Reflect(engine::TypeBuilder<SystemManager>& t) {
    t.Base<engine::Behaviour>().Operation("UnloadUnusedAsset", &SystemManager::UnloadUnusedAsset);
}

}  // namespace game
