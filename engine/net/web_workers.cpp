// The web workers: a few threads that run queued requests, started on the first request and
// joined on shutdown (and at process exit, so no thread outlives the game).
//
// Every job is counted from the moment it is queued until its answer is handed to the
// dispatcher; SettleInFlight waits for that count to reach zero. Shutdown cancels what is
// running, answers what is queued with Cancelled, and joins the threads.
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/dispatcher.h"
#include "engine/core/log.h"
#include "engine/net/web_job.h"

namespace engine {
namespace {

// Requests are few and short (a configuration, a catalogue, a few pictures); four at a time keep
// a slow picture from holding up the configuration behind it.
constexpr std::size_t kWorkerCount = 4;

struct Pool {
    std::mutex mutex;
    std::condition_variable wake;     // a job is queued, or the pool stops
    std::condition_variable settled;  // inFlight went down
    std::deque<std::shared_ptr<WebJob>> queue;
    std::vector<std::shared_ptr<WebJob>> running;
    std::vector<std::thread> threads;
    std::size_t inFlight = 0;
    bool stopping = false;
};

void ShutdownAtExit();

// Never destroyed: a worker may still reach the pool while the destructors of statics run. With
// the log, the dispatcher and libcurl set up first, the exit step registered after them runs
// before they go.
Pool& ThePool() {
    static Pool* const pool = [] {
        Logger::CapturedCount();
        MainThreadDispatcher::Pending();
        PrepareHttp();
        auto* created = new Pool;
        if (std::atexit(ShutdownAtExit) != 0)
            Debug::LogError("cannot register the web workers' exit step; call WebRequest::ShutdownWorkers before exit");
        return created;
    }();
    return *pool;
}

void Deliver(Pool& pool, const WebJob& job, WebRequest::Answer answer) {
    MainThreadDispatcher::Post([owner = job.owner, answer = std::move(answer)]() mutable {
        if (auto request = owner.lock()) request->Finish(std::move(answer));
    });
    std::lock_guard lock(pool.mutex);
    --pool.inFlight;
    pool.settled.notify_all();
}

WebRequest::Answer Cancelled() {
    WebRequest::Answer answer;
    answer.result = WebRequestResult::Cancelled;
    answer.error = "the request was cancelled";
    return answer;
}

void RunWorker(Pool& pool) {
    for (;;) {
        std::shared_ptr<WebJob> job;
        {
            std::unique_lock lock(pool.mutex);
            pool.wake.wait(lock, [&] { return pool.stopping || !pool.queue.empty(); });
            if (pool.queue.empty()) return;  // stopping, and nothing left
            job = std::move(pool.queue.front());
            pool.queue.pop_front();
            pool.running.push_back(job);
        }
        WebRequest::Answer answer;
        // A request whose owner went while it waited in the queue is not worth starting.
        if (job->cancel.load() || job->owner.expired()) answer = Cancelled();
        else if (job->address.kind == WebAddressKind::File) answer = FetchFromFile(*job);
        else answer = FetchOverHttp(*job);
        {
            std::lock_guard lock(pool.mutex);
            std::erase(pool.running, job);
        }
        Deliver(pool, *job, std::move(answer));
    }
}

void Shutdown(Pool& pool) {
    std::vector<std::thread> threads;
    std::deque<std::shared_ptr<WebJob>> queued;
    {
        std::lock_guard lock(pool.mutex);
        pool.stopping = true;
        for (auto& job : pool.running) job->cancel = true;
        queued.swap(pool.queue);
        threads.swap(pool.threads);
    }
    pool.wake.notify_all();
    for (auto& job : queued) Deliver(pool, *job, Cancelled());
    for (auto& thread : threads)
        if (thread.get_id() != std::this_thread::get_id()) thread.join();
        else thread.detach();  // a worker cannot join itself; it ends right after this call
    std::lock_guard lock(pool.mutex);
    pool.stopping = false;
}

void ShutdownAtExit() {
    Shutdown(ThePool());
    ReleaseHttpAtExit();
}

}  // namespace

void EnqueueWebJob(std::shared_ptr<WebJob> job) {
    Pool& pool = ThePool();
    {
        std::lock_guard lock(pool.mutex);
        if (pool.threads.empty())
            for (std::size_t i = 0; i < kWorkerCount; ++i) pool.threads.emplace_back(RunWorker, std::ref(pool));
        pool.queue.push_back(std::move(job));
        ++pool.inFlight;
    }
    pool.wake.notify_one();
}

void WebRequest::SettleInFlight() {
    Pool& pool = ThePool();
    std::unique_lock lock(pool.mutex);
    pool.settled.wait(lock, [&] { return pool.inFlight == 0; });
}

void WebRequest::ShutdownWorkers() { Shutdown(ThePool()); }

std::size_t WebRequest::InFlight() {
    Pool& pool = ThePool();
    std::lock_guard lock(pool.mutex);
    return pool.inFlight;
}

}  // namespace engine
