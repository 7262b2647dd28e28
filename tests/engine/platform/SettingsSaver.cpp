// Saves a settings file over and over until it is killed, for the crash-safety test. Each round
// stores a counter, a text that repeats the counter (so that a torn file would show) and a filler
// that makes every write take a while; after each save it reports the counter on standard output.
//   settings_saver FILE
#include <unistd.h>

#include <cstdio>
#include <string>

#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s SETTINGS_FILE\n", argv[0]);
        return 2;
    }
    engine::SettingsStore store{std::string(argv[1])};
    // The first line says the saver is up and what the file holds: the test's kill clock starts
    // here, so a slow start (a sanitizer build) does not eat the window in which kills land.
    const std::string ready = std::to_string(store.GetInt("Counter", 0)) + "\n";
    if (::write(STDOUT_FILENO, ready.data(), ready.size()) != static_cast<ssize_t>(ready.size())) return 1;
    for (int counter = store.GetInt("Counter", 0) + 1;; ++counter) {
        store.SetInt("Counter", counter);
        store.SetString("Echo", std::to_string(counter));
        for (int k = 0; k < 200; ++k)
            store.SetString("Filler " + std::to_string(k), std::to_string(counter) + std::string(64, 'x'));
        if (!store.Save()) return 1;
        // Unbuffered and whole: the test reads the last number the store confirmed.
        const std::string line = std::to_string(counter) + "\n";
        if (::write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return 1;
    }
}
