// Flushes the store in FOLDER for ever, one generation after another, and
// prints each generation on its own line once its flush has returned. The
// store kill test starts it and kills it at random moments.
// Usage: StoreFlusher FOLDER
#include "StorePayload.h"

#include "data/UserStore.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) return 2;
    eng::UserStore& store = eng::UserStore::instance();
    store.openAt(argv[1]);
    int generation = store.getInt("generation");
    std::printf("open %d\n", generation);
    std::fflush(stdout);
    while (true) {
        ++generation;
        store.setInt("generation", generation);
        store.setString("payload", storePayload(generation));
        if (!store.flush()) return 1;
        std::printf("%d\n", generation);
        std::fflush(stdout);
    }
}
