// Hit-testing cost on a busy screen: 500 widgets on one canvas (20 panel backgrounds, each with
// 12 labelled buttons), pointers at spread-out points, some over nothing.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace {

using namespace engine;

// Builds the scene each benchmark measures: 20 panels, each adding itself plus 12 buttons and 12
// labels, so 20 * (1 + 24) = 500 widgets.
struct Screenful {
    // Member initialisers run before the constructor body, so the runtime exists by the first
    // GameObject::Create.
    std::unique_ptr<Runtime> runtime = std::make_unique<Runtime>();
    int widgets = 0;

    Screenful() {
        // BM_RaycastTop500 wraps its points by the same 1920 and 1080; change them together.
        Screen::width = 1920;
        Screen::height = 1080;
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        for (int p = 0; p < 20; ++p) {
            GameObject* panel = GameObject::Create("Panel" + std::to_string(p), &canvas->transform());
            // Five panels to a row. Panel 7 is column 2, row 1, giving offsets 20 + 500 = 520 and
            // 20 + 175 = 195.
            panel->AddComponent<RectTransform>()->Place({0, 0}, {240, 170},
                                                        {20.0f + 250.0f * (p % 5), 20.0f + 175.0f * (p / 5)});
            panel->AddComponent<Image>();
            ++widgets;
            for (int b = 0; b < 12; ++b) {
                GameObject* button = GameObject::Create("B" + std::to_string(b), &panel->transform());
                // Four buttons to a row, three rows. The last ends at 181 + 54 = 235 and 88 + 36 =
                // 124, inside the 240 by 170 panel.
                button->AddComponent<RectTransform>()->Place({0, 0}, {54, 36},
                                                             {4.0f + 59.0f * (b % 4), 4.0f + 42.0f * (b / 4)});
                button->AddComponent<Image>();
                button->AddComponent<Button>();
                ++widgets;
                GameObject* label = GameObject::Create("Label", &button->transform());
                label->AddComponent<RectTransform>()->Stretch();
                label->AddComponent<Text>()->text = "Go";
                ++widgets;
            }
        }
    }
};

// Setup stays outside the timed loop. Point 5 is (1985 % 1920, 1055 % 1080) = (65, 1055), so
// neighbouring iterations probe distant places.
void BM_RaycastTop500(benchmark::State& state) {
    Screenful screen;
    std::vector<Vector2> points;
    for (int i = 0; i < 64; ++i)
        points.push_back({static_cast<float>((i * 397) % 1920), static_cast<float>((i * 211) % 1080)});
    std::size_t i = 0, hits = 0;
    for (auto _ : state) {
        // The mask cycles through the points without a division; it relies on there being 64, a
        // power of two.
        GameObject* hit = EventSystem::RaycastTop(points[i++ & 63]);
        hits += hit != nullptr;
        benchmark::DoNotOptimize(hit);
    }
    state.counters["widgets"] = screen.widgets;
    // Share of casts that found an object, to read beside the timing.
    state.counters["hitRate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastTop500)->Unit(benchmark::kMicrosecond);

// The worst case: a point over nothing walks every widget.
void BM_RaycastMiss500(benchmark::State& state) {
    Screenful screen;
    for (auto _ : state) benchmark::DoNotOptimize(EventSystem::RaycastTop({1900, 1070}));
}
BENCHMARK(BM_RaycastMiss500)->Unit(benchmark::kMicrosecond);

// For reference: the whole frame's draw list for the same screen, text included.
void BM_BuildDrawList500(benchmark::State& state) {
    // Build runs afresh in each iteration; reading the quad count gives DoNotOptimize a result to
    // keep.
    Screenful screen;
    for (auto _ : state) benchmark::DoNotOptimize(UiSystem::Build().quads.size());
}
BENCHMARK(BM_BuildDrawList500)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
