#pragma once
// Material: how a renderer colours what it draws: a main colour (tint, alpha included), a main
// texture, a blend mode and named float properties that procedural effects read ("_Arc2" makes a
// ring arc, see RingGeometry). Shared between renderers through MaterialPtr; a renderer's
// material() is its own copy.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Asset.h"
#include "engine/render/BlendMode.h"
#include "engine/render/Texture.h"

namespace engine {

class Material;
using MaterialPtr = std::shared_ptr<Material>;

class Material {
public:
    static constexpr const char* kAssetKind = "material";

    Material() = default;
    explicit Material(std::string name, Color color = Color::kWhite, TexturePtr mainTexture = nullptr);
    static MaterialPtr Create(std::string name, Color color = Color::kWhite,
                              TexturePtr mainTexture = nullptr) {
        return std::make_shared<Material>(std::move(name), color, std::move(mainTexture));
    }

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }

    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    float alpha() const { return color_.a; }
    void SetAlpha(float a) { color_.a = a; }

    Texture* mainTexture() const { return mainTexture_.get(); }
    const TexturePtr& mainTexturePtr() const { return mainTexture_.ptr(); }
    void SetMainTexture(TexturePtr t) { mainTexture_ = Asset<Texture>(std::move(t)); }

    BlendMode blendMode() const { return blend_; }
    void SetBlendMode(BlendMode b) { blend_ = b; }

    // A stable number for a property name, so hot code can skip the name lookup.
    static int PropertyToID(std::string_view name);
    void SetFloat(std::string_view name, float value) { SetFloat(PropertyToID(name), value); }
    void SetFloat(int id, float value);
    // 0 when the material has no such property.
    float GetFloat(std::string_view name) const { return GetFloat(PropertyToID(name)); }
    float GetFloat(int id) const;
    bool HasFloat(std::string_view name) const { return HasFloat(PropertyToID(name)); }
    bool HasFloat(int id) const;
    // Same as Has then Get, in one lookup.
    bool TryGetFloat(int id, float& value) const;

    // "_color", "_mainTexture", "_blend", "_floats": [{"name": "_Arc2", "value": 90}].
    void Reflect(FieldVisitor& v);

private:
    struct Property {
        int id;
        float value;
    };
    std::string name_;
    Color color_ = Color::kWhite;
    Asset<Texture> mainTexture_;
    BlendMode blend_ = BlendMode::Alpha;
    std::vector<Property> floats_;
};

}  // namespace engine
