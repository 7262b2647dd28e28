// Structure-aware fuzz target of the level files: the mutator takes a real level apart as JSON and
// changes one thing a level author (or a damaged file) could: a value to an edge of its range, an
// array (an element dropped, doubled or emptied), a reference (to another id, to nothing, to a
// missing id), a component (dropped, doubled, its type changed, one of every type added bare).
// The game is then built on the level as the binary builds it, and autoplayed for two seconds.
// Contract: the level is refused with one line and nothing of it runs, or it plays without a
// fault (no crash, no assertion, no sanitizer report).
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../GameHarness.h"
#include "app/ComponentCatalog.h"
#include "engine/platform/Log.h"
#include "engine/serialize/ComponentRegistry.h"

namespace fs = std::filesystem;
using nlohmann::json;

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace {

struct Setup {
    Setup() {
        engine::log::SetEnabled(false);
        root = fs::temp_directory_path() / ("jelly-level-fuzz-" + std::to_string(getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "assets" / "scenes");
        fs::create_directories(root / "assets" / "levels");
        fs::copy(fs::path(JELLY_SOURCE_DIR) / "assets" / "prefabs", root / "assets" / "prefabs",
                 fs::copy_options::recursive);
        // The main scene with one level in its list: the one under test.
        std::ifstream in(fs::path(JELLY_SOURCE_DIR) / "assets" / "scenes" / "main.json");
        json scene = json::parse(in);
        ReplaceLevelList(scene);
        std::ofstream(root / "assets" / "scenes" / "main.json") << scene.dump();
        engine::ComponentRegistry registry;
        RegisterAllComponents(registry);
        for (std::string_view n : registry.Names()) types.emplace_back(n);
    }
    ~Setup() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    static void ReplaceLevelList(json& node) {
        if (node.is_object()) {
            if (auto it = node.find("_levelData"); it != node.end()) {
                (*it)["items"] = json::array({{{"levelTemplate", {{"asset", "levels/fuzz.json"}}}}});
                return;
            }
            for (auto& [key, value] : node.items()) ReplaceLevelList(value);
        } else if (node.is_array()) {
            for (auto& value : node) ReplaceLevelList(value);
        }
    }
    fs::path root;
    std::vector<std::string> types;
};

Setup& TheSetup() {
    static Setup setup;
    return setup;
}

[[noreturn]] void Broken(const char* what, const std::string& detail = {}) {
    std::fprintf(stderr, "level fuzz: %s\n%s\n", what, detail.c_str());
    std::abort();
}

// ---- the mutator ------------------------------------------------------------------------------

void Collect(json& node, std::vector<json*>& all) {
    all.push_back(&node);
    if (node.is_object() || node.is_array())
        for (auto& child : node) Collect(child, all);
}

void CollectIds(const json& node, std::vector<std::string>& ids) {
    if (node.is_object()) {
        if (auto it = node.find("id"); it != node.end() && it->is_string()) ids.push_back(*it);
        for (const auto& child : node) CollectIds(child, ids);
    } else if (node.is_array()) {
        for (const auto& child : node) CollectIds(child, ids);
    }
}

bool IsReference(const json& n) { return n.is_object() && n.size() == 1 && (n.contains("ref") || n.contains("asset")); }

void Mutate(json& doc, std::mt19937& rng) {
    std::vector<json*> nodes;
    Collect(doc, nodes);
    std::vector<std::string> ids;
    CollectIds(doc, ids);
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
    static const double edges[] = {0, -0, 1, -1, 0.5, -0.6, 1e-9, 64, 65, 5, 100000, 1e8, 2147483647,
                                   -2147483648.0, 2147483648.0, 3e38, -3e38, 1e39};
    const Setup& setup = TheSetup();
    for (int tries = 0; tries < 8; ++tries) {
        json& n = *nodes[pick(nodes.size())];
        switch (pick(6)) {
            case 0:  // a value to an edge
                if (n.is_number()) {
                    const double e = edges[pick(std::size(edges))];
                    if (std::trunc(e) == e && std::fabs(e) < 9e15) n = static_cast<std::int64_t>(e); else n = e;
                    return;
                }
                if (n.is_boolean()) { n = !n.get<bool>(); return; }
                break;
            case 1:  // an array: drop, double or empty
                if (n.is_array() && !n.empty()) {
                    const std::size_t i = pick(n.size());
                    switch (pick(3)) {
                        case 0: n.erase(i); break;
                        case 1: n.insert(n.begin() + static_cast<std::ptrdiff_t>(i), n[i]); break;
                        default: n = json::array(); break;
                    }
                    return;
                }
                break;
            case 2:  // a reference elsewhere
                if (IsReference(n)) {
                    switch (pick(4)) {
                        case 0: n = nullptr; break;
                        case 1: if (!ids.empty()) n = {{"ref", ids[pick(ids.size())]}}; break;
                        case 2: n = {{"ref", "nobody"}}; break;
                        default: n = {{"asset", std::string("prefabs/") + (pick(2) ? "bomb.json" : "thorn.json")}}; break;
                    }
                    return;
                }
                break;
            case 3:  // a component's type changed, or one of any type added with no fields
                if (n.is_object() && n.contains("components") && n["components"].is_array()) {
                    json& list = n["components"];
                    const std::string type = setup.types[pick(setup.types.size())];
                    if (!list.empty() && pick(2)) {
                        list[pick(list.size())]["type"] = type;
                        list[pick(list.size())].erase("fields");
                    } else {
                        list.push_back({{"type", type}});
                    }
                    return;
                }
                break;
            case 4:  // a component dropped or doubled
                if (n.is_object() && n.contains("components") && n["components"].is_array() &&
                    !n["components"].empty()) {
                    json& list = n["components"];
                    const std::size_t i = pick(list.size());
                    if (pick(2)) list.erase(i); else list.push_back(list[i]);
                    return;
                }
                break;
            default:  // a key dropped
                if (n.is_object() && !n.empty()) {
                    auto it = n.begin();
                    std::advance(it, static_cast<std::ptrdiff_t>(pick(n.size())));
                    n.erase(it);
                    return;
                }
                break;
        }
    }
}

}  // namespace

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
    json doc = json::parse(reinterpret_cast<const char*>(data), reinterpret_cast<const char*>(data) + size,
                           nullptr, false);
    if (doc.is_discarded()) return LLVMFuzzerMutate(data, size, maxSize);
    std::mt19937 rng(seed);
    Mutate(doc, rng);
    const std::string text = doc.dump();
    if (text.size() > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
    std::copy(text.begin(), text.end(), data);
    return text.size();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Setup& setup = TheSetup();
    {
        std::ofstream out(setup.root / "assets" / "levels" / "fuzz.json", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const fs::path dataDir = setup.root / "data";
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);

    reliability::GameSetup game;
    game.dataDir = dataDir;
    game.scene = (setup.root / "assets" / "scenes" / "main.json").string();
    game.autoplay = true;
    reliability::GameHarness harness(std::move(game));
    if (!harness.Start()) {
        const std::string& e = harness.error();
        if (e.empty()) Broken("refused without a message");
        if (e.find('\n') != std::string::npos) Broken("the message is more than one line", e);
        if (e.size() > engine::log::kMaxLine) Broken("the message is too long", e);
        return 0;
    }
    for (int frame = 0; frame < 120; ++frame) harness.Frame();
    return 0;
}
