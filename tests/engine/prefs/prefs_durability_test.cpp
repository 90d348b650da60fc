// Saved progress must survive the game being killed at any moment: every write the game was told
// about is there when the store is opened again, and the file passes SQLite's integrity check.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/temp_data_dir.h"
#include "engine/prefs/prefs_store.h"

namespace engine {
namespace {

constexpr int kRuns = 25;

std::string IntegrityCheck(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return "cannot open";
    std::string verdict;
    sqlite3_exec(
        db, "PRAGMA integrity_check",
        [](void* out, int, char** values, char**) {
            *static_cast<std::string*>(out) += values[0] ? values[0] : "";
            return 0;
        },
        &verdict, nullptr);
    sqlite3_close(db);
    return verdict;
}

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

TEST(PrefsDurabilityTest, EveryConfirmedWriteSurvivesASigkillAtARandomMoment) {
    std::string error;
    app::TempDataDir dir(error);
    ASSERT_TRUE(error.empty()) << error;
    const std::filesystem::path file = dir.path() / kPrefsFileName;
    std::mt19937 random(20261223);
    int next = 0;
    int totalConfirmed = 0;
    for (int run = 0; run < kRuns; ++run) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            WriteUntilKilled(file, fds[1], next);
        }
        close(fds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(2000 + random() % 30000));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself, status " << status;
        std::vector<int> confirmed;
        int value;
        while (read(fds[0], &value, sizeof value) == sizeof value) confirmed.push_back(value);
        close(fds[0]);

        ASSERT_EQ(IntegrityCheck(file), "ok") << "run " << run;
        auto store = PrefsStore::Open(file, &error);
        ASSERT_TRUE(store) << error;
        ASSERT_TRUE(store->movedAside().empty()) << "run " << run << ": the store was found damaged";
        for (int i : confirmed)
            ASSERT_EQ(store->GetInt("entry" + std::to_string(i), -1), i * 7 + 1) << "run " << run << ", entry " << i;
        if (!confirmed.empty()) {
            EXPECT_GE(store->GetInt("counter", -1), confirmed.back());
            next = confirmed.back() + 2;  // the entry after the last confirmed one may or may not be there
        }
        totalConfirmed += static_cast<int>(confirmed.size());
    }
    EXPECT_GT(totalConfirmed, kRuns) << "the children hardly wrote anything; the test proves little";
    RecordProperty("confirmed_writes", totalConfirmed);
}

TEST(PrefsDurabilityTest, TwoGameProcessesOnOneStoreWaitForEachOther) {
    std::string error;
    app::TempDataDir dir(error);
    const std::filesystem::path file = dir.path() / kPrefsFileName;
    PrefsStore::Open(file, &error).reset();  // both children find the same existing store
    constexpr int kWrites = 150;
    std::vector<pid_t> children;
    for (int c = 0; c < 2; ++c) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            auto store = PrefsStore::Open(file, &error);
            if (!store) _exit(3);
            for (int i = 0; i < kWrites; ++i) store->SetInt("p" + std::to_string(c) + "_" + std::to_string(i), i);
            _exit(0);
        }
        children.push_back(child);
    }
    for (pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    }
    auto store = PrefsStore::Open(file, &error);
    ASSERT_TRUE(store) << error;
    EXPECT_EQ(store->size(), 2u * kWrites);
    EXPECT_EQ(IntegrityCheck(file), "ok");
}

}  // namespace
}  // namespace engine
