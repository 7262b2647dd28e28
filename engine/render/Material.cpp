/*
 * Names become process-wide ids, each the name's index in one growing list, and a material finds
 * its floats by a linear search on id. Ids follow the order of first request and can differ
 * between runs, so Reflect stores names.
 */
#include "engine/render/Material.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<std::string>& PropertyNames() {
    static auto* names = new std::vector<std::string>();
    return *names;
}

struct FloatEntry {
    std::string name;
    float value = 0;
    void Reflect(FieldVisitor& v) {
        Field(v, "name", name);
        Field(v, "value", value);
    }
};
}  // namespace

Material::Material(std::string name, Color color, TexturePtr mainTexture)
    : name_(std::move(name)), color_(color), mainTexture_(std::move(mainTexture)) {}

// Unknown names are appended, so even asking HasFloat by name registers one: the first name gets
// 0, the next 1.
int Material::PropertyToID(std::string_view name) {
    auto& names = PropertyNames();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    names.emplace_back(name);
    return static_cast<int>(names.size() - 1);
}

void Material::SetFloat(int id, float value) {
    for (Property& p : floats_)
        if (p.id == id) {
            p.value = value;
            return;
        }
    floats_.push_back({id, value});
}

// Leaves value untouched when the id is absent, so callers can preset a default.
bool Material::TryGetFloat(int id, float& value) const {
    for (const Property& p : floats_)
        if (p.id == id) {
            value = p.value;
            return true;
        }
    return false;
}

float Material::GetFloat(int id) const {
    float v = 0;
    TryGetFloat(id, v);
    return v;
}

bool Material::HasFloat(int id) const {
    float v;
    return TryGetFloat(id, v);
}

void Material::Reflect(FieldVisitor& v) {
    Field(v, "_color", color_);
    Field(v, "_mainTexture", mainTexture_);
    Field(v, "_blend", blend_);
    std::vector<FloatEntry> entries;
    for (const Property& p : floats_) entries.push_back({PropertyNames()[p.id], p.value});
    Field(v, "_floats", entries);
    // The list is rebuilt from the entries after the visit; a repeated name keeps its last value.
    floats_.clear();
    for (const FloatEntry& e : entries) SetFloat(e.name, e.value);
}

}  // namespace engine
