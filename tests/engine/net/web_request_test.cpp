// Web requests against a loopback server that misbehaves on request. Time-outs here are tenths
// of a second: every bound the module promises is exercised without slowing the suite.
#include "engine/net/web_request.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "engine/core/dispatcher.h"
#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/core/runtime.h"
#include "engine/core/temp_data_dir.h"
#include "engine/net/simulated_clock_settling.h"
#include "engine/net/web_address.h"
#include "support/loopback_http_server.h"

namespace engine::testing {
namespace {

using testing_support::Answer;
using testing_support::Behave;
using testing_support::LoopbackHttpServer;
using testing_support::ScriptedResponse;
using Kind = ScriptedResponse::Kind;
using std::chrono::milliseconds;

WebRequestLimits Quick() {
    WebRequestLimits limits;
    limits.connectTimeout = milliseconds(300);
    limits.totalTimeout = milliseconds(300);
    limits.maxBodyBytes = 64 * 1024;
    limits.maxRedirects = 3;
    return limits;
}

// Lets the workers answer and the main thread take the answers in, as one frame would.
void Settle() {
    WebRequest::SettleInFlight();
    MainThreadDispatcher::Drain();
}

class WebRequestTest : public ::testing::Test {
protected:
    WebRequestTest() {
        MainThreadDispatcher::Drain();
        Logger::ClearCapture();
    }
    ~WebRequestTest() override { Settle(); }

    std::shared_ptr<WebRequest> Fetch(const std::string& path, WebRequestLimits limits = Quick()) {
        auto request = WebRequest::Get(server.Url(path), limits);
        Settle();
        EXPECT_TRUE(request->isDone());
        return request;
    }

    LoopbackHttpServer server;
};

TEST_F(WebRequestTest, AnOkAnswerGivesItsBodyStatusAndContentType) {
    server.Route("/doc.json", Answer(200, R"({"a":1})"));
    server.Route("/page", Answer(200, "<html></html>").Type("text/html"));
    auto doc = Fetch("/doc.json");
    EXPECT_EQ(doc->result(), WebRequestResult::Success);
    EXPECT_EQ(doc->responseCode(), 200);
    EXPECT_EQ(doc->text(), R"({"a":1})");
    EXPECT_EQ(doc->contentType(), "application/json");
    EXPECT_TRUE(doc->error().empty());
    // The content is the reader's to judge: a page where a document was expected still arrives.
    auto page = Fetch("/page");
    EXPECT_EQ(page->result(), WebRequestResult::Success);
    EXPECT_EQ(page->contentType(), "text/html");
    // Pictures arrive byte for byte, NULs included.
    const std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    server.Route("/icon.png", Answer(200, png).Type("image/png"));
    EXPECT_EQ(Fetch("/icon.png")->text(), png);
}

TEST_F(WebRequestTest, EveryWayAServerCanFailEndsInItsOwnResultWithinTheLimits) {
    struct Case {
        const char* name;
        ScriptedResponse response;
        WebRequestResult expected;
        long code;
    };
    const std::string loop = server.Url("/loop");
    const Case cases[] = {
        {"missing", Answer(404, "nope"), WebRequestResult::ProtocolError, 404},
        {"server error", Answer(500), WebRequestResult::ProtocolError, 500},
        {"slow head", Answer(200, "late").After(milliseconds(3000)), WebRequestResult::TimedOut, 0},
        {"stall", Behave(Kind::Stall), WebRequestResult::TimedOut, 0},
        {"reset", Behave(Kind::Reset), WebRequestResult::ConnectionError, 0},
        {"endless body", Behave(Kind::Endless), WebRequestResult::TooLarge, 200},
        {"announced huge", Answer(200, "small").Claiming(100L << 20), WebRequestResult::TooLarge, 200},
        {"body shorter than announced", Answer(200, "abc").Claiming(10), WebRequestResult::ConnectionError, 200},
        {"redirect loop", Answer(302).To(loop), WebRequestResult::ProtocolError, 302},
        {"redirect to a file", Answer(302).To("file:///etc/passwd"), WebRequestResult::Refused, 302},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = c.response.location == loop ? "/loop" : "/" + std::string(c.name);
        std::string escaped = path;
        for (char& ch : escaped)
            if (ch == ' ') ch = '_';
        server.Route(escaped, c.response);
        auto request = Fetch(escaped);
        EXPECT_EQ(request->result(), c.expected) << ToString(request->result()) << ": " << request->error();
        EXPECT_EQ(request->responseCode(), c.code);
        EXPECT_FALSE(request->error().empty());
        EXPECT_TRUE(request->result() == WebRequestResult::Success || request->text().empty())
            << "a failed request hands over no partial body";
    }
    EXPECT_EQ(server.Hits("/loop"), 4) << "the first request and three redirects";
}

TEST_F(WebRequestTest, AZeroTimeOutStillEndsTheRequest) {
    server.Route("/stall", Behave(Kind::Stall));
    WebRequestLimits none = Quick();
    none.connectTimeout = milliseconds(0);
    none.totalTimeout = milliseconds(0);
    auto request = Fetch("/stall", none);
    EXPECT_EQ(request->result(), WebRequestResult::TimedOut) << request->error();
}

TEST_F(WebRequestTest, AClosedPortIsAConnectionError) {
    int closedPort;
    {
        LoopbackHttpServer gone;
        closedPort = gone.port();
    }
    auto request = WebRequest::Get("http://127.0.0.1:" + std::to_string(closedPort) + "/x", Quick());
    Settle();
    EXPECT_EQ(request->result(), WebRequestResult::ConnectionError) << request->error();
}

TEST_F(WebRequestTest, RefusedAddressesFinishAtOnceWithoutAWorker) {
    for (const char* url : {"", "ftp://127.0.0.1/x", "data:text/plain,hi", "file://elsewhere/x"}) {
        SCOPED_TRACE(url);
        auto request = WebRequest::Get(url, Quick());
        EXPECT_TRUE(request->isDone());
        EXPECT_EQ(request->result(), WebRequestResult::Refused);
        EXPECT_FALSE(request->error().empty());
    }
    EXPECT_EQ(WebRequest::InFlight(), 0u);
}

TEST_F(WebRequestTest, FilesAreReadUnderTheSameCapAndOnlyWhenRegular) {
    std::string why;
    TempDataDir dir(why);
    ASSERT_TRUE(why.empty()) << why;
    const auto small = dir.path() / "small.json";
    const auto big = dir.path() / "big.bin";
    const auto fifo = dir.path() / "pipe";
    std::ofstream(small) << R"({"k":"v"})";
    std::ofstream(big) << std::string(Quick().maxBodyBytes + 1, 'x');
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::filesystem::path file;
        WebRequestResult expected;
    };
    const Case cases[] = {
        {small, WebRequestResult::Success},
        {big, WebRequestResult::TooLarge},
        {dir.path() / "absent.json", WebRequestResult::FileError},
        {dir.path(), WebRequestResult::FileError},
        {fifo, WebRequestResult::FileError},  // reading it would block for ever
        {"/dev/zero", WebRequestResult::FileError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.string());
        auto request = WebRequest::Get(FileUrlFromPath(c.file), Quick());
        Settle();
        ASSERT_TRUE(request->isDone());
        EXPECT_EQ(request->result(), c.expected) << request->error();
    }
    auto ok = WebRequest::Get(FileUrlFromPath(small), Quick());
    Settle();
    EXPECT_EQ(ok->text(), R"({"k":"v"})");
}

TEST_F(WebRequestTest, LogLinesNeverCarryTheQueryOrUserPart) {
    server.Route("/doc?key=SECRET1", Answer(404));
    auto request = WebRequest::Get(
        "http://user:SECRET2@127.0.0.1:" + std::to_string(server.port()) + "/doc?key=SECRET1", Quick());
    Settle();
    EXPECT_EQ(request->responseCode(), 404);
    bool sawLine = false;
    for (const LogLine& line : Logger::Captured()) {
        EXPECT_EQ(line.text.find("SECRET"), std::string::npos) << line.text;
        sawLine = sawLine || line.text.find("/doc") != std::string::npos;
    }
    EXPECT_TRUE(sawLine);
    EXPECT_EQ(request->error().find("SECRET"), std::string::npos);
}

TEST_F(WebRequestTest, AnAbandonedOrAbortedRequestFreesItsWorkerAndIsNeverDelivered) {
    server.Route("/stall", Behave(Kind::Stall));
    WebRequestLimits patient = Quick();
    patient.totalTimeout = milliseconds(60000);  // only the cancellation can end these in time
    std::weak_ptr<WebRequest> abandoned = WebRequest::Get(server.Url("/stall"), patient);
    auto aborted = WebRequest::Get(server.Url("/stall"), patient);
    aborted->Abort();
    WebRequest::SettleInFlight();
    EXPECT_TRUE(abandoned.expired());
    EXPECT_EQ(MainThreadDispatcher::Drain(), 2u) << "both answers were handed over";
    EXPECT_EQ(aborted->result(), WebRequestResult::Cancelled);
}

TEST_F(WebRequestTest, ShutdownCancelsRunningAndQueuedRequestsAndLaterRequestsStillWork) {
    server.Route("/stall", Behave(Kind::Stall));
    server.Route("/ok", Answer(200, "fine"));
    WebRequestLimits patient = Quick();
    patient.totalTimeout = milliseconds(60000);
    std::vector<std::shared_ptr<WebRequest>> requests;
    for (int i = 0; i < 6; ++i) requests.push_back(WebRequest::Get(server.Url("/stall"), patient));  // 4 run, 2 wait
    WebRequest::ShutdownWorkers();
    EXPECT_EQ(WebRequest::InFlight(), 0u);
    MainThreadDispatcher::Drain();
    for (const auto& request : requests) EXPECT_EQ(request->result(), WebRequestResult::Cancelled);
    auto after = Fetch("/ok");
    EXPECT_EQ(after->text(), "fine");
}

class Downloader : public Behaviour {
public:
    std::string url;
    std::string got;
    int finished = 0;
    Routine Download() {
        auto request = WebRequest::Get(url, Quick());
        co_await request;
        got = request->text();
        ++finished;
    }
};

TEST_F(WebRequestTest, ARoutineAwaitsARequestAndOnTheSimulatedClockItTakesOneFrame) {
    server.Route("/slowish", Answer(200, "payload").After(milliseconds(50)));
    Runtime runtime(std::make_unique<SimulatedClock>());
    SettleWebRequestsEachFrame(runtime);
    SettleWebRequestsEachFrame(runtime);  // once per runtime, however often asked
    auto* downloader = GameObject::Create("Downloader")->AddComponent<Downloader>();
    downloader->url = server.Url("/slowish");
    runtime.Tick();
    downloader->StartCoroutine(downloader->Download());
    runtime.Tick();  // its answer is settled at the end of the frame it started in
    runtime.Tick();
    EXPECT_EQ(downloader->finished, 1);
    EXPECT_EQ(downloader->got, "payload");
}

}  // namespace
}  // namespace engine::testing
