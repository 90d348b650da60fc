// Saved progress must survive the game being killed at any moment: every write the game was told
// about is there when the store is opened again, and the file passes SQLite's integrity check.
// Two game processes on one store wait for each other; a full disk costs no confirmed write.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/prefs/prefs_store.h"
#include "tests/engine/prefs/prefs_test_support.h"

namespace engine::testing {
namespace {

constexpr int kRuns = 25;

// In the child: write entries until killed, reporting each confirmed write on FD.
[[noreturn]] void WriteUntilKilled(const std::filesystem::path& file, int fd, int first) {
    std::string error;
    auto store = PrefsStore::Open(file, &error);
    if (!store) _exit(3);
    for (int i = first;; ++i) {
        store->SetInt("entry" + std::to_string(i), i * 7 + 1);
        store->SetInt("counter", i);
        if (write(fd, &i, sizeof i) != sizeof i) _exit(4);
    }
}

int WaitForExit(pid_t child) {
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

using PrefsDurabilityTest = PrefsTest;

TEST_F(PrefsDurabilityTest, EveryConfirmedWriteSurvivesASigkillAtARandomMoment) {
    std::mt19937 random(20261223);
    int next = 0;
    int totalConfirmed = 0;
    for (int run = 0; run < kRuns; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            WriteUntilKilled(file(), fds[1], next);
        }
        close(fds[1]);
        std::vector<int> confirmed;
        int value;
        if (run % 5 == 0) {
            // While the store is being opened or created, or at its first writes.
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 5000));
        } else {
            // Somewhere in a stream of commits, however slow the disk is.
            ASSERT_EQ(read(fds[0], &value, sizeof value), static_cast<ssize_t>(sizeof value))
                << "the child wrote nothing";
            confirmed.push_back(value);
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
        }
        kill(child, SIGKILL);
        ASSERT_EQ(WaitForExit(child), 128 + SIGKILL) << "the child stopped by itself";
        while (read(fds[0], &value, sizeof value) == sizeof value) confirmed.push_back(value);
        close(fds[0]);

        if (!std::filesystem::exists(file())) {
            ASSERT_TRUE(confirmed.empty());
            continue;
        }
        ASSERT_EQ(IntegrityCheck(file()), "ok");
        auto store = Open();
        ASSERT_TRUE(store);
        ASSERT_TRUE(store->movedAside().empty()) << "the store was found damaged";
        for (int i : confirmed) ASSERT_EQ(store->GetInt("entry" + std::to_string(i), -1), i * 7 + 1) << "entry " << i;
        if (!confirmed.empty()) {
            // The write after the last confirmed one may or may not have been committed.
            EXPECT_GE(store->GetInt("counter", -1), confirmed.back());
            EXPECT_LE(store->GetInt("counter", -1), confirmed.back() + 1);
            next = confirmed.back() + 2;
        }
        totalConfirmed += static_cast<int>(confirmed.size());
    }
    EXPECT_GT(totalConfirmed, kRuns) << "the children hardly wrote anything; the test proves little";
    RecordProperty("confirmed_writes", totalConfirmed);
}

// A purchase takes cash and writes the item's unlock in one grouped write; killed at any moment,
// the file never holds the cash taken without the unlock, or the unlock without the charge.
TEST_F(PrefsDurabilityTest, AGroupedWriteLandsWholeOrNotAtAllWhenKilled) {
    constexpr int kStartCash = 1000000;
    std::mt19937 random(20261226);
    int bought = 0;
    for (int run = 0; run < kRuns; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            std::string error;
            auto store = PrefsStore::Open(file(), &error);
            if (!store) _exit(3);
            for (int i = store->GetInt("bought");; ++i) {
                const std::string unlock = "isUnlockShirt" + std::to_string(i);
                const IntChange purchase[] = {{"totalcash", kStartCash - (i + 1)}, {unlock, 1}, {"bought", i + 1}};
                store->SetInts(purchase);
                if (write(fds[1], &i, sizeof i) != sizeof i) _exit(4);
            }
        }
        close(fds[1]);
        int value;
        ASSERT_EQ(read(fds[0], &value, sizeof value), static_cast<ssize_t>(sizeof value)) << "the child bought nothing";
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
        kill(child, SIGKILL);
        ASSERT_EQ(WaitForExit(child), 128 + SIGKILL) << "the child stopped by itself";
        while (read(fds[0], &value, sizeof value) == sizeof value) {
        }
        close(fds[0]);

        ASSERT_EQ(IntegrityCheck(file()), "ok");
        auto store = Open();
        ASSERT_TRUE(store);
        const int count = store->GetInt("bought");
        ASSERT_GE(count, value + 1) << "a confirmed purchase was lost";
        EXPECT_EQ(store->GetInt("totalcash", kStartCash), kStartCash - count) << "cash and purchases disagree";
        EXPECT_EQ(store->GetInt("isUnlockShirt" + std::to_string(count - 1)), 1) << "charged without the item";
        EXPECT_FALSE(store->HasKey("isUnlockShirt" + std::to_string(count))) << "the item without the charge";
        bought = count;
    }
    RecordProperty("purchases", bought);
}

// Both processes start at once on a data directory with no store yet, as two game windows
// launched together on a fresh installation would; the race is in creating the store.
TEST_F(PrefsDurabilityTest, TwoGameProcessesOnOneStoreWaitForEachOther) {
    // Many rounds, as the race is brief; the first one also keeps both writing for a while.
    constexpr int kRounds = 40;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const int writes = round == 0 ? 100 : 5;
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file().string() + suffix);
        int start[2];
        ASSERT_EQ(pipe(start), 0);
        std::vector<pid_t> children;
        for (int c = 0; c < 2; ++c) {
            pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                close(start[1]);
                char go;
                if (read(start[0], &go, 1) != 0) _exit(5);  // released when the parent closes its end
                Logger::ClearCapture();
                std::string error;
                auto store = PrefsStore::Open(file(), &error);
                if (!store) _exit(3);
                for (int i = 0; i < writes; ++i) store->SetInt("p" + std::to_string(c) + "_" + std::to_string(i), i);
                const bool clean = store->movedAside().empty() && store->unsavedCount() == 0;
                store.reset();
                _exit(clean && ErrorLines() == 0 ? 0 : 4);
            }
            children.push_back(child);
        }
        close(start[0]);
        close(start[1]);
        for (pid_t child : children) EXPECT_EQ(WaitForExit(child), 0) << "3: open failed, 4: a write failed";
        ASSERT_EQ(CountMovedAside(), 0u) << "a healthy store was taken for damaged";
        auto store = Open();
        ASSERT_TRUE(store);
        ASSERT_EQ(store->size(), 2u * static_cast<std::size_t>(writes));
        ASSERT_EQ(IntegrityCheck(file()), "ok");
    }
}

// The disk filling up mid-game (here: the file-size limit reached) fails the write with an error
// line, keeps the value for play, and loses nothing once space is back.
TEST_F(PrefsDurabilityTest, AFullDiskFailsTheWriteWithoutLosingIt) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Logger::ClearCapture();
        std::string error;
        auto store = PrefsStore::Open(file(), &error);
        if (!store) _exit(3);
        store->SetInt("totalcash", 100);
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        const rlimit full{static_cast<rlim_t>(std::filesystem::file_size(file().string() + "-wal")), limit.rlim_max};
        setrlimit(RLIMIT_FSIZE, &full);
        const std::string outfit(200000, 'o');
        store->SetString("wardrobe", outfit);
        if (!Logged("could not save 'wardrobe'") || store->GetString("wardrobe") != outfit) _exit(4);
        setrlimit(RLIMIT_FSIZE, &limit);
        store->SetInt("totalcash", 200);
        if (store->unsavedCount() != 0) _exit(5);
        _exit(0);
    }
    ASSERT_EQ(WaitForExit(child), 0)
        << "3: open failed, 4: the failed write was not reported or kept, 5: not saved later";
    ASSERT_EQ(IntegrityCheck(file()), "ok");
    auto store = Open();
    EXPECT_EQ(store->GetInt("totalcash"), 200);
    EXPECT_EQ(store->GetString("wardrobe"), std::string(200000, 'o'));
}

}  // namespace
}  // namespace engine::testing
