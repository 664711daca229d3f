#include "platform/services/PreferencesStore.h"

#include "platform/core/DiagnosticLog.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <random>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kDerivedEntries = 20;

std::string DerivedKey(int k) {
    return "derived." + std::to_string(k);
}

// Every entry the writer stores for step i. A consistent file holds all of them for one i.
void WriteStep(PreferencesStore& store, int i) {
    store.SetInt("counter", i);
    store.SetFloat("half", static_cast<float>(i) * 0.5f);
    store.SetString("name", "v" + std::to_string(i));
    if (i % 2 == 1) {
        store.SetInt("odd", i);
    } else {
        store.Remove("odd");
    }
    for (int k = 0; k < kDerivedEntries; ++k) {
        switch (k % 3) {
        case 0:
            store.SetInt(DerivedKey(k), i * 31 + k);
            break;
        case 1:
            store.SetFloat(DerivedKey(k), static_cast<float>(i) + static_cast<float>(k) * 0.25f);
            break;
        default:
            store.SetString(DerivedKey(k), std::to_string(i) + "/" + std::to_string(k));
            break;
        }
    }
}

// Checks that every entry belongs to the step the counter names, and returns that step.
int ExpectOneStep(const PreferencesStore& store) {
    const int i = store.GetInt("counter", -1);
    EXPECT_EQ(store.GetFloat("half", -1.0f), static_cast<float>(i) * 0.5f);
    EXPECT_EQ(store.GetString("name"), "v" + std::to_string(i));
    EXPECT_EQ(store.Contains("odd"), i % 2 == 1);
    if (i % 2 == 1) {
        EXPECT_EQ(store.GetInt("odd"), i);
    }
    for (int k = 0; k < kDerivedEntries; ++k) {
        SCOPED_TRACE(DerivedKey(k));
        switch (k % 3) {
        case 0:
            EXPECT_EQ(store.GetInt(DerivedKey(k), -1), i * 31 + k);
            break;
        case 1:
            EXPECT_EQ(store.GetFloat(DerivedKey(k), -1.0f),
                      static_cast<float>(i) + static_cast<float>(k) * 0.25f);
            break;
        default:
            EXPECT_EQ(store.GetString(DerivedKey(k)), std::to_string(i) + "/" + std::to_string(k));
            break;
        }
    }
    return i;
}

// The child: flushes step after step, one byte down the pipe after each flush, until it is killed.
// It never returns into the test framework; any failure is its exit status.
[[noreturn]] void RunWriter(const std::filesystem::path& file, int pipeOut) {
    const auto store = PreferencesStore::OpenFile(file);
    if (!store->IsPersistent()) {
        _exit(2);
    }
    for (int i = store->GetInt("counter", 0) + 1;; ++i) {
        WriteStep(*store, i);
        if (!store->Flush()) {
            _exit(3);
        }
        const char flushed = 'f';
        if (write(pipeOut, &flushed, 1) != 1) {
            _exit(4);
        }
    }
}

int ReadFlushes(int pipeIn, int wanted) {
    int seen = 0;
    while (seen < wanted) {
        char byte = 0;
        const ssize_t got = read(pipeIn, &byte, 1);
        if (got == 1) {
            ++seen;
        } else if (got == 0 || errno != EINTR) {
            break;
        }
    }
    return seen;
}

} // namespace

TEST(PreferencesStoreCrashTest, KilledWriterLeavesTheLastFlushedState) {
    TempFolder folder;
    const std::filesystem::path file = folder.Path() / "preferences.sqlite";
    std::mt19937 random(20240517u);
    std::uniform_int_distribution<int> flushesToSee(1, 12);
    std::uniform_int_distribution<int> spins(0, 200000);
    int lastStep = 0;

    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        std::fflush(nullptr);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            RunWriter(file, fds[1]);
        }
        close(fds[1]);

        const int wanted = flushesToSee(random);
        const int seen = ReadFlushes(fds[0], wanted);
        // Lands the kill anywhere in the flush that follows: mid-transaction, mid-commit, mid-checkpoint.
        volatile int spin = 0;
        for (int s = spins(random); s > 0; --s) {
            spin = spin + 1;
        }
        kill(child, SIGKILL);
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        close(fds[0]);
        ASSERT_EQ(seen, wanted) << "the writer ended on its own, status " << status;
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

        LogCapture log;
        const auto store = PreferencesStore::OpenFile(file);
        ASSERT_TRUE(log.Entries().empty()) << log.Entries()[0].text;
        ASSERT_TRUE(store->IsPersistent());
        const int step = ExpectOneStep(*store);
        // Each byte read is a flush that completed, on top of the step the writer started from.
        EXPECT_GE(step, lastStep + seen);
        lastStep = step;
        if (HasFailure()) {
            break; // the later rounds start from a broken file and say nothing new
        }
    }
}
