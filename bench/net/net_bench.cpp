// What a download costs the main thread and the machine: a GET from a loopback server and from a
// file, start to answer drained (the workers, the hand-over and the completion), and reading the
// remote-configuration document, the shipped one and one at its cap full of keys nobody asked for.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "engine/core/dispatcher.h"
#include "engine/core/log.h"
#include "engine/core/temp_data_dir.h"
#include "engine/net/web_address.h"
#include "engine/net/web_request.h"
#include "platform/remote_config/remote_config_document.h"
#include "platform/remote_config/remote_config_settings.h"
#include "support/loopback_http_server.h"

namespace {

namespace fb = platform::firebase;

// Times downloads up to their delivered answer, and the parsing of configuration text. Both
// download benchmarks start a request and pass it to Await, which settles the requests in flight,
// then drains the main thread's queue, and only then reads the result. Any result but Success
// aborts the process, so a failed request never counts as a fast one. The parsing benchmarks
// prepare their text before the loop and share one set of defaults.
void Await(const std::shared_ptr<engine::WebRequest>& request) {
    engine::WebRequest::SettleInFlight();
    engine::MainThreadDispatcher::Drain();
    if (request->result() != engine::WebRequestResult::Success) std::abort();
}

// The body is built and routed once, before timing starts, so the loop pays for the transfer and
// not for making the text.
void BM_LoopbackGet(benchmark::State& state) {
    testing_support::LoopbackHttpServer server;
    server.Route("/doc", testing_support::Answer(200, std::string(static_cast<std::size_t>(state.range(0)), 'x')));
    for (auto _ : state) Await(engine::WebRequest::Get(server.Url("/doc")));
    state.SetBytesProcessed(state.iterations() * state.range(0));
    engine::Logger::ClearCapture();
}
// Bodies of 1,024 and 1,048,576 bytes set the fixed cost of a request against the cost per byte.
BENCHMARK(BM_LoopbackGet)->Arg(1 << 10)->Arg(1 << 20)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_FileGet(benchmark::State& state) {
    std::string why;
    engine::TempDataDir dir(why);
    const auto file = dir.path() / "doc.bin";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the first request reads it.
    std::ofstream(file) << std::string(static_cast<std::size_t>(state.range(0)), 'x');
    const std::string url = engine::FileUrlFromPath(file);
    for (auto _ : state) Await(engine::WebRequest::Get(url));
    state.SetBytesProcessed(state.iterations() * state.range(0));
    engine::Logger::ClearCapture();
}
BENCHMARK(BM_FileGet)->Arg(1 << 10)->Arg(1 << 20)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Built on the first call and kept, so later iterations do not pay for it. The text values are
// spelled as std::string because a bare literal is a pointer, which can convert to bool, the other
// kind of value held here.
const fb::RemoteValues& Defaults() {
    static const fb::RemoteValues defaults = {{"interstitial", std::string("AIM")},
                                              {"rewarded", std::string("AIM")},
                                              {"appOpen_value", std::string("AM")},
                                              {"game_version", std::string("0.0.0")},
                                              {"isBannerON", true},
                                              {"isNativeBannerON", true},
                                              {"isAppOpenON", true},
                                              {"isRewardedON", true},
                                              {"isIntertitialRewardedON", true},
                                              {"CP_Ads", true}};
    return defaults;
}

void BM_ParseShippedDocument(benchmark::State& state) {
    std::ifstream in(std::string(NS_SOURCE_DIR) + "/data/remote_config.json");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (auto _ : state)
        benchmark::DoNotOptimize(fb::ParseRemoteDocument(text, Defaults(), {}, fb::kRemoteConfigMaxBytes));
}
BENCHMARK(BM_ParseShippedDocument)->Unit(benchmark::kMicrosecond);

void BM_ParseDocumentAtItsCapOfUnknownKeys(benchmark::State& state) {
    std::string text = "{";
    // Stops adding once fewer than 65 bytes remain below the cap. An entry takes 23 characters
    // plus the digits of i, such as 24 for i = 5, so the last entry and the closing brace still
    // fit. Only the first entry goes without a leading comma.
    for (int i = 0; text.size() < fb::kRemoteConfigMaxBytes - 64; ++i)
        text += (i ? ",\"" : "\"") + std::string("unknown_key_") + std::to_string(i) + "\":\"value\"";
    text += "}";
    for (auto _ : state)
        benchmark::DoNotOptimize(fb::ParseRemoteDocument(text, Defaults(), {}, fb::kRemoteConfigMaxBytes));
    // Uses the real length, since the text ends slightly short of the cap.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ParseDocumentAtItsCapOfUnknownKeys)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
