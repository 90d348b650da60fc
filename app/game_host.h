#pragma once
// GameHost: the scenario runner's view of the real game. It resolves script targets through the
// reflection registry, runs frames of the runtime, and reads the log, the analytics events and
// the preferences the game wrote.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/scenario/scenario_host.h"
#include "engine/core/runtime.h"
#include "engine/render/renderer.h"

namespace app {

class GameHost final : public scenario::ScenarioHost {
public:
    explicit GameHost(engine::Runtime& runtime);

    // With a window, frames are the window's (events, tick, draw) and screenshots are possible.
    void SetFrameDriver(std::function<void()> frame) { frame_ = std::move(frame); }
    void SetScreenshots(std::function<bool(const std::filesystem::path&)> save, std::filesystem::path dir) {
        screenshot_ = std::move(save);
        screenshotDir_ = std::move(dir);
    }

    // With a renderer: what the last frame drew, read as Engine.drawCalls and Engine.objectsDrawn.
    void SetRenderStats(std::function<std::optional<engine::RenderStats>()> stats) { renderStats_ = std::move(stats); }

    void Seed(std::uint64_t seed) override;
    std::optional<scenario::HostError> LoadScene(const scenario::SceneRef& scene) override;
    void RunFrame() override;
    bool StopRequested() const override;
    double ScaledTime() const override;
    double UnscaledTime() const override;
    scenario::ActiveScene CurrentScene() const override;

    scenario::Expected<std::optional<scenario::ScenarioValue>> Call(const scenario::TargetPath& target,
                                                                    const std::vector<std::string>& args) override;
    scenario::Expected<scenario::ScenarioValue> Get(const scenario::TargetPath& target) override;
    std::optional<scenario::HostError> Set(const scenario::TargetPath& target, const std::string& value) override;
    scenario::Expected<bool> IsActive(const scenario::TargetPath& target) override;
    scenario::Expected<std::int64_t> Count(const std::string& type) override;
    scenario::Expected<std::int64_t> CountTag(const std::string& tag) override;
    scenario::Expected<std::int64_t> Length(const scenario::TargetPath& target) override;

    std::optional<scenario::HostError> PrefSet(const std::string& key, const scenario::ScenarioValue& value) override;
    std::optional<scenario::HostError> PrefDelete(const std::string& key) override;
    scenario::Expected<std::optional<scenario::ScenarioValue>> PrefGet(const std::string& key) override;

    std::vector<std::string> LogLines() override;
    std::vector<scenario::ScenarioEvent> Events() override;
    void ClearLog() override;

    std::optional<scenario::HostError> Platform(const scenario::ScriptLine& line) override;

private:
    engine::Runtime& runtime_;
    std::function<void()> frame_;
    std::function<bool(const std::filesystem::path&)> screenshot_;
    std::filesystem::path screenshotDir_;
    std::function<std::optional<engine::RenderStats>()> renderStats_;
};

}  // namespace app
