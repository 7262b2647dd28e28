// Fuzz target of the settings file: whatever bytes a settings.json holds, loading it must neither
// crash nor stop the game. A file that loads is kept where it is; one that does not is moved aside
// whole; nothing else is left in the folder. What loaded must save, load back and save to the very
// same bytes.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Broken(const char* what) {
    std::fprintf(stderr, "settings store broke its contract: %s\n", what);
    std::abort();
}

std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const fs::path& Folder() {
    static const fs::path folder = [] {
        engine::log::SetEnabled(false);
        const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        fs::path dir = base / ("jelly-settings-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        return dir;
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path& dir = Folder();
    for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());
    const fs::path file = dir / engine::SettingsStore::kFileName;
    {
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

    engine::SettingsStore store(file);
    int entries = 0;
    bool kept = false, movedAside = false;
    for (const auto& entry : fs::directory_iterator(dir)) {
        ++entries;
        const std::string name = entry.path().filename().string();
        kept |= name == engine::SettingsStore::kFileName;
        movedAside |= name == std::string(engine::SettingsStore::kFileName) + ".corrupt-1";
    }
    if (entries != 1 || kept == movedAside) Broken("the file was neither kept nor moved aside alone");
    if (movedAside) {
        if (store.Size() != 0) Broken("a refused file left values behind");
        if (Slurp(dir / (std::string(engine::SettingsStore::kFileName) + ".corrupt-1")).size() != size)
            Broken("the file moved aside is not the whole file");
        return 0;
    }

    if (!store.Save()) Broken("what loaded could not be saved");
    const std::string first = Slurp(file);
    engine::SettingsStore again(file);
    if (again.Size() != store.Size()) Broken("a saved store loaded back with another number of values");
    if (!again.Save()) Broken("what loaded back could not be saved");
    if (Slurp(file) != first) Broken("saving what was loaded back gave other bytes");
    return 0;
}
