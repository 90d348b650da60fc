// A game (or a test binary) that exits with downloads under way and without
// WebRequest::ShutdownWorkers: the exit step cancels them and joins the workers, so the process
// ends at once instead of waiting out the transfers, and nothing touches the log or the
// dispatcher after they are gone. Runs in a fresh child process, so the order in which the
// statics were first used is the case's own.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/net/web_request.h"
#include "support/loopback_http_server.h"

namespace engine::testing {
namespace {

[[noreturn]] void ExitWithStalledDownloads() {
    // Leaked on purpose: its threads must outlive the exit step that ends the downloads.
    static auto* server = new testing_support::LoopbackHttpServer;
    server->Route("/stall", testing_support::Behave(testing_support::ScriptedResponse::Kind::Stall));
    WebRequestLimits patient;
    patient.totalTimeout = std::chrono::hours(1);
    static std::shared_ptr<WebRequest> held[6];
    for (auto& request : held) request = WebRequest::Get(server->Url("/stall"), patient);  // four run, two wait
    Debug::LogError("exiting with downloads under way");
    std::exit(0);
}

TEST(WebWorkersAtExitTest, ExitingWithDownloadsUnderWayCancelsThemAndEndsAtOnce) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(ExitWithStalledDownloads(), ::testing::ExitedWithCode(0), "exiting with downloads under way");
}

}  // namespace
}  // namespace engine::testing
