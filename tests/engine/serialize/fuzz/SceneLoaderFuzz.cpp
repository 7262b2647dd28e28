// Fuzz target of the scene loader: any bytes must give either a built tree or one message, and
// never a crash, a leak or a half-built tree. A tree that loads must write out and load back to
// the same text.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "../TestComponents.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/serialize/AssetLibrary.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/SceneWriter.h"

using namespace engine;

namespace {

struct Setup {
    Setup() {
        log::SetEnabled(false);
        registry.Add<testing::Mover>();
        registry.Add<testing::Marker>();
        library = std::make_unique<AssetLibrary>(JELLY_FUZZ_ASSETS, registry);
    }
    ComponentRegistry registry;
    std::unique_ptr<AssetLibrary> library;
};

[[noreturn]] void Broken(const char* what) {
    std::fprintf(stderr, "loader broke its contract: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Setup setup;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Scene scene;
    LoadResult r = setup.library->LoadText(text, "fuzz.json", scene);
    if (!r) {
        if (scene.objectCount() != 0) Broken("a refused file left objects behind");
        if (r.error.find('\n') != std::string::npos) Broken("the message is more than one line");
        return 0;
    }
    if (r.error.size() != 0) Broken("success with a message");

    SceneWriter writer(setup.library.get());
    WriteResult first = writer.Write(scene.roots());
    if (!first) Broken("a loaded tree could not be written");
    Scene again;
    LoadResult back = setup.library->LoadText(first.text, "written.json", again);
    if (!back) {
        std::fprintf(stderr, "%s\n%s\n", back.error.c_str(), first.text.c_str());
        Broken("a written tree did not load back");
    }
    WriteResult second = writer.Write(again.roots());
    if (second.text != first.text) {
        std::fprintf(stderr, "%s\n----\n%s\n", first.text.c_str(), second.text.c_str());
        Broken("writing what was loaded back gave other text");
    }
    return 0;
}
