#include "platform/services/PreferencesStore.h"

#include "platform/core/DiagnosticLog.h"
#include "tests/platform/services/StoreSteps.h"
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

using namespace store_steps;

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
            EXPECT_EQ(store.GetInt(DerivedKey(k), -1), DerivedInt(i, k));
            break;
        case 1:
            EXPECT_EQ(store.GetFloat(DerivedKey(k), -1.0f), DerivedFloat(i, k));
            break;
        default:
            EXPECT_EQ(store.GetString(DerivedKey(k)), DerivedString(i, k));
            break;
        }
    }
    return i;
}

// Starts the writer program on the file; its standard output comes to `pipeIn`.
pid_t StartWriter(const std::filesystem::path& file, int& pipeIn) {
    int fds[2];
    if (pipe(fds) != 0) {
        return -1;
    }
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        execl(GARAGE_STORE_WRITER, GARAGE_STORE_WRITER, file.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    pipeIn = fds[0];
    return child;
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

struct KillPlan {
    const char* what;
    int rounds;
    bool freshFile;      // every round starts on a file that does not exist yet
    int fewestFlushes;   // flushes the writer is seen to finish before the kill
    int mostFlushes;
};

// Kills the writer program at random moments and reads back what it had acknowledged: the file
// always holds one whole step, at least the last one acknowledged.
void KillRounds(const KillPlan& plan) {
    SCOPED_TRACE(plan.what);
    TempFolder folder;
    const std::filesystem::path file = folder.Path() / "store" / "preferences.sqlite";
    std::mt19937 random(20240517u);
    std::uniform_int_distribution<int> flushesToSee(plan.fewestFlushes, plan.mostFlushes);
    std::uniform_int_distribution<int> spins(0, 200000);
    int lastStep = 0;

    for (int round = 0; round < plan.rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        if (plan.freshFile) {
            std::filesystem::remove_all(folder.Path() / "store");
            lastStep = 0;
        }
        int pipeIn = -1;
        const pid_t child = StartWriter(file, pipeIn);
        ASSERT_GT(child, 0);
        const int wanted = flushesToSee(random);
        const int seen = ReadFlushes(pipeIn, wanted);
        // Lands the kill anywhere: while the store's file is being made, mid-transaction,
        // mid-commit, mid-checkpoint.
        volatile int spin = 0;
        for (int s = spins(random); s > 0; --s) {
            spin = spin + 1;
        }
        kill(child, SIGKILL);
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        close(pipeIn);
        ASSERT_EQ(seen, wanted) << "the writer ended on its own, status " << status;
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

        LogCapture log;
        const auto store = PreferencesStore::OpenFile(file);
        ASSERT_TRUE(log.Entries().empty()) << log.Entries()[0].text;
        ASSERT_TRUE(store->IsPersistent());
        if (seen == 0 && !store->Contains("counter")) {
            continue; // killed before its first flush was done: nothing was acknowledged
        }
        const int step = ExpectOneStep(*store);
        // Each byte read is a flush that completed, on top of the step the writer started from.
        EXPECT_GE(step, lastStep + seen);
        lastStep = step;
        if (::testing::Test::HasFailure()) {
            break; // the later rounds start from a broken file and say nothing new
        }
    }
}

} // namespace

TEST(PreferencesStoreCrashTest, KilledWriterLeavesTheLastFlushedState) {
    KillRounds({"a few flushes at a time", 40, false, 1, 12});
}

TEST(PreferencesStoreCrashTest, KilledWhileTheStoreIsBeingMadeLeavesAUsableFile) {
    KillRounds({"during creation", 30, true, 0, 1});
}

TEST(PreferencesStoreCrashTest, KilledAfterManyFlushesPastACheckpoint) {
    // The write-ahead log is checkpointed into the file every 1000 pages; each flush adds at least
    // one, so 1200 flushes pass a checkpoint.
    KillRounds({"after many flushes", 2, false, 1200, 1500});
}
