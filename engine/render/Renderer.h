#pragma once
// Renderer: base of every component that draws in the world. It carries the material (shared, or
// the renderer's own copy once material() is asked for) and its place in the drawing order:
// sorting layer first, then order in layer, then farther objects before nearer ones.
// Enabled renderers on active objects register with their scene's RenderService.
#include "engine/core/Component.h"
#include "engine/render/Asset.h"
#include "engine/render/Material.h"

namespace engine {

class RenderPass;
class RenderService;

class Renderer : public Component {
public:
    Renderer() = default;
    // A copy shares the original's material; its own material() makes a fresh copy.
    Renderer(const Renderer& other);
    ~Renderer() override;

    void Reflect(FieldVisitor& v) override;

    // The material drawn with: the shared one, or this renderer's own copy once made.
    Material* sharedMaterial() const { return material_.get(); }
    const MaterialPtr& sharedMaterialPtr() const { return material_.ptr(); }
    // Draws with `material` as it is, shared with whoever else holds it.
    void SetSharedMaterial(MaterialPtr material);
    // This renderer's own copy of its material, made on first call (a white one when it has
    // none), so that changing it changes this renderer only.
    Material& material();
    const MaterialPtr& materialPtr() {
        material();
        return material_.ptr();
    }
    bool hasOwnMaterial() const { return ownsMaterial_; }

    int sortingLayer() const { return sortingLayer_; }
    void SetSortingLayer(int layer) { sortingLayer_ = layer; }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // The point whose depth orders renderers of equal layer and order.
    virtual Vec3 SortPosition() const;
    // Adds this renderer's triangles for one camera.
    virtual void Emit(RenderPass& pass) = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderService;
    Asset<Material> material_;
    bool ownsMaterial_ = false;
    int sortingLayer_ = 0;
    int sortingOrder_ = 0;
    RenderService* service_ = nullptr;  // where it is registered
    int serial_ = 0;                    // registration order, the last tie-break
};

}  // namespace engine
