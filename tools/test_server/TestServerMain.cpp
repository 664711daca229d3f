// garage_test_server: the loopback test server as a program, for end-to-end runs of the game.
// Prints its port on a line of its own, then serves until SIGTERM or SIGINT.

#include "tools/test_server/LoopbackServer.h"

#include <csignal>
#include <cstdio>

#include <pthread.h>

int main() {
    // Blocked before the server starts its threads, so only sigwait below receives them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    LoopbackServer server;
    std::printf("%d\n", server.Port());
    std::fflush(stdout);

    int received = 0;
    sigwait(&stopSignals, &received);
    server.Stop();
    return 0;
}
