/*
 * Keeps one process-wide table of layer names and builds bit masks from it.
 */
#include "engine/core/Layers.h"

#include <array>
#include <cassert>

namespace engine {

namespace {
std::array<std::string, Layers::kCount>& Names() {
    static std::array<std::string, Layers::kCount> names = [] {
        std::array<std::string, Layers::kCount> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}
}  // namespace

int Layers::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so an empty name would otherwise match the first of them,
    // initially layer 3.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < kCount; ++i)
        if (names[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

std::string_view Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= kCount) return {};
    // The view points into the table, so renaming that layer can invalidate it.
    return Names()[static_cast<std::size_t>(layer)];
}

void Layers::SetName(int layer, std::string name) {
    assert(layer >= 0 && layer < kCount && "layers are 0..31");
    Names()[static_cast<std::size_t>(layer)] = std::move(name);
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    LayerMask m{0};
    for (std::string_view n : names) {
        int layer = Layers::NameToLayer(n);
        // Unknown names add no bit. With the initial names, "Water" and "UI" give 16 | 32 = 48.
        if (layer >= 0) m.bits |= 1u << layer;
    }
    return m;
}

}  // namespace engine
