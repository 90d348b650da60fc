#pragma once
// SplashScreen: the boot screen. A timed bar fills at loadDelay units per second and starts the
// next scene's load when full; accepting the privacy prompt shows the loading panel, waits
// loadDelay seconds, starts the load and makes the bar follow its progress. Whichever path gets
// there first starts the load; the other follows the same operation, so the next scene is loaded
// exactly once.

#include <memory>
#include <string>

#include "engine/core/async_operation.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

class SplashScreen : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> loadingPanel;
    engine::Ref<engine::GameObject> privacyPanel;
    engine::Ref<engine::Image> loadingBar;
    engine::Ref<engine::Text> loadingPercantage;  // part of the layout; never written
    std::string sceneToLoad;
    float loadDelay = 0.04f;
    bool isLoad = true;
    std::string privacyPolicyUrl;  // configuration

    void Start() override;
    void Update() override;
    void AcceptPrivacy();
    void VisitPrivacy();
    engine::Routine LoadSceneAsync();

    // Whether the next scene's load has been started (by either path).
    bool loadStarted() const { return load_ != nullptr; }
    // How many loads this screen has asked the scene manager for: one at most.
    int loadRequests() const { return loadRequests_; }

    static void Reflect(engine::TypeBuilder<SplashScreen>& t);

private:
    std::shared_ptr<engine::AsyncOperation> BeginLoad();
    std::shared_ptr<engine::AsyncOperation> load_;
    bool loadRequested_ = false;
    int loadRequests_ = 0;
};

}  // namespace game
