#pragma once
// RenderService: draws a scene once per frame in its Render phase. For each enabled camera (in
// increasing depth) it clears the camera's rect, sorts the renderers the camera sees (sorting
// layer, order in layer, then back to front) and lets each emit its triangles; overlays follow;
// then the device plays the frame back with SDL_RenderGeometry.
//
// Without an SDL renderer it is the null backend: nothing is drawn, and unless the frame is
// recorded (SetRecordHeadless: tests and tools that read the draw list) nothing is collected
// either, since nobody sees it; overlays still lay themselves out. Recorded, everything is
// collected and sorted as for a window. The app creates the window and the renderer, calls
// SetRenderer once, and presents after Scene::Frame.
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/SceneService.h"
#include "engine/platform/Status.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderPass.h"

struct SDL_Renderer;

namespace engine {

class Camera;
class Overlay;
class Renderer;
class Scene;

class RenderService final : public SceneService {
public:
    explicit RenderService(Scene& scene) : scene_(&scene) {}
    ~RenderService() override;

    // Late in the Render phase, after anything that prepares drawing.
    int Order() const override { return 1000; }

    // Draws to `renderer` from the next frame on; null returns to the null backend. The renderer
    // must outlive this service (or be replaced first): the service's device owns the
    // SDL textures it made on it.
    void SetRenderer(SDL_Renderer* renderer);
    RenderDevice* device() const { return device_.get(); }
    // Whether the null backend collects each frame into drawList() and drawOrder() (off unless
    // set). With a renderer every frame is collected.
    void SetRecordHeadless(bool record) { recordHeadless_ = record; }
    bool recordsHeadless() const { return recordHeadless_; }
    // The frame drawn so far as a PNG (see Screenshot); fails clearly in the null backend.
    Status SaveScreenshot(const std::string& path) const;

    void Register(Renderer& renderer);
    void Unregister(Renderer& renderer);
    void AddOverlay(Overlay& overlay);
    void RemoveOverlay(Overlay& overlay);

    void Render() override;

    // The last frame, for tests and tools (empty in a headless frame that was not recorded).
    const DrawList& drawList() const { return list_; }
    // Renderers in the order they were drawn, one entry per camera that drew them; null for
    // those unregistered since (destroyed at the end of the frame, disabled).
    std::span<const Renderer* const> drawOrder() const { return drawn_; }
    int cameraCount() const { return cameraCount_; }
    std::span<Renderer* const> renderers() const { return renderers_; }

private:
    struct Item {
        Renderer* renderer;
        int layer, order;
        float depth;
        int serial;
    };
    void DrawCamera(const Camera& camera);

    Scene* scene_;
    std::unique_ptr<RenderDevice> device_;
    std::vector<Renderer*> renderers_;
    std::vector<Overlay*> overlays_;
    std::vector<const Camera*> cameras_;
    std::vector<Item> items_;
    std::vector<const Renderer*> drawn_;
    DrawList list_;
    RenderPass pass_;
    int nextSerial_ = 0;
    int cameraCount_ = 0;
    bool recordHeadless_ = false;
};

}  // namespace engine
