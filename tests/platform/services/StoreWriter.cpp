// The crash test's writer, a program of its own so that the test kills a real separate process:
//
//     garage_store_writer FILE
//
// opens the store, then flushes step after step (see StoreSteps.h), writing one byte to standard
// output after each flush, until it is killed. Exit status 2: the store was refused; 3: a flush
// failed; 4: standard output was closed.
#include "tests/platform/services/StoreSteps.h"

#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 2) {
        return 1;
    }
    const auto store = PreferencesStore::OpenFile(argv[1]);
    if (!store->IsPersistent()) {
        return 2;
    }
    for (int i = store->GetInt("counter", 0) + 1;; ++i) {
        store_steps::WriteStep(*store, i);
        if (!store->Flush()) {
            return 3;
        }
        const char flushed = 'f';
        if (write(STDOUT_FILENO, &flushed, 1) != 1) {
            return 4;
        }
    }
}
