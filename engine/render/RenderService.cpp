/*
 * Collects a scene's cameras, renderers and overlays into one draw list per frame and passes it to
 * the device, if there is one. Renderers and overlays are held as raw pointers, so they must be
 * removed before they die. Render orders the cameras, DrawCamera fills items_ afresh for each and
 * appends to drawn_, and the overlays draw last, over every camera.
 */
#include "engine/render/RenderService.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Overlay.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Screenshot.h"

namespace engine {

// Renderers that outlive the service must not call Unregister on it from their destructors.
RenderService::~RenderService() {
    for (Renderer* r : renderers_) r->service_ = nullptr;
}

void RenderService::SetRenderer(SDL_Renderer* renderer) {
    // The old device goes first, while its renderer still exists, because its destructor destroys
    // SDL textures.
    device_.reset();
    if (renderer) device_ = std::make_unique<RenderDevice>(renderer);
}

Status RenderService::SaveScreenshot(const std::string& path) const {
    if (!device_)
        return Status::Fail(path + ": no screenshot in a headless run (the scene draws to no renderer)");
    return Screenshot::Save(device_->sdl(), path);
}

void RenderService::Register(Renderer& r) {
    // Registering twice keeps the first serial; moving from another service leaves that one first,
    // so a renderer is in one list at a time.
    if (r.service_ == this) return;
    if (r.service_) r.service_->Unregister(r);
    r.service_ = this;
    // Each registration takes a new serial, so a renderer that is disabled and enabled again goes
    // behind its equals.
    r.serial_ = nextSerial_++;
    renderers_.push_back(&r);
}

void RenderService::Unregister(Renderer& r) {
    if (r.service_ != this) return;
    r.service_ = nullptr;
    std::erase(renderers_, &r);
    // The last frame's record must not point at a renderer that is gone.
    std::replace(drawn_.begin(), drawn_.end(), static_cast<const Renderer*>(&r),
                 static_cast<const Renderer*>(nullptr));
}

void RenderService::AddOverlay(Overlay& o) {
    if (std::find(overlays_.begin(), overlays_.end(), &o) == overlays_.end()) overlays_.push_back(&o);
}

void RenderService::RemoveOverlay(Overlay& o) {
    std::erase(overlays_, &o);
}

void RenderService::Render() {
    if (device_) {
        int w = 0, h = 0;
        // If the size cannot be read, or there is no device, the frame uses the size Screen
        // already has.
        if (device_->OutputSize(w, h)) Screen::SetSize(w, h);
    }
    list_.Reset(Screen::width(), Screen::height());
    // Cleared before the headless return below, so an unrecorded frame does not show the previous
    // one's order.
    drawn_.clear();

    cameras_.clear();
    for (Camera* c : Camera::AllCameras())
        if (&c->scene() == scene_ && c->isActiveAndEnabled()) cameras_.push_back(c);
    // Insertion sort: stable by enabling order and free of the temporary buffer stable_sort takes.
    for (std::size_t i = 1; i < cameras_.size(); ++i)
        for (std::size_t j = i; j > 0 && cameras_[j - 1]->depth() > cameras_[j]->depth(); --j)
            std::swap(cameras_[j - 1], cameras_[j]);
    cameraCount_ = static_cast<int>(cameras_.size());
    std::sort(overlays_.begin(), overlays_.end(),
              [](const Overlay* a, const Overlay* b) { return a->overlayOrder() < b->overlayOrder(); });
    if (!device_ && !recordHeadless_) {
        // A headless frame nobody sees: projecting, sorting and meshing it was most of the frame
        // beside the physics.
        for (std::size_t i = 0; i < overlays_.size(); ++i)
            overlays_[i]->LayOutOverlay(list_.targetWidth(), list_.targetHeight());
        return;
    }
    for (const Camera* c : cameras_) DrawCamera(*c);
    for (std::size_t i = 0; i < overlays_.size(); ++i) overlays_[i]->DrawOverlay(list_);

    if (device_) device_->Execute(list_);
}

void RenderService::DrawCamera(const Camera& camera) {
    const Rect pixels = camera.pixelRect();
    if (pixels.width <= 0 || pixels.height <= 0) return;
    // With other clear flags the earlier cameras' pixels stay, so this camera draws over them.
    if (camera.clearFlags() == CameraClearFlags::SolidColor) list_.Fill(pixels, camera.backgroundColor());

    // Begin must come before the loop below, which uses the pass's view matrix to find depths.
    pass_.Begin(camera, list_);
    items_.clear();
    const LayerMask mask = camera.cullingMask();
    for (Renderer* r : renderers_) {
        if (!r->isActiveAndEnabled() || !mask.Contains(r->gameObject().layer())) continue;
        const float depth = pass_.WorldToCamera(r->SortPosition()).z;
        items_.push_back(Item{r, r->sortingLayer(), r->sortingOrder(), depth, r->serial_});
    }
    // Layer 0 with order 5 draws before layer 1 with order 0; within equal layer and order, depth
    // 20 draws before depth 5. The serial keeps full ties from swapping between frames.
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.depth != b.depth) return a.depth > b.depth;  // back to front
        return a.serial < b.serial;
    });

    // A camera that covers the whole target needs no clip; one starting at x 640 does, or its
    // triangles could spill into its neighbour.
    const bool partial = pixels.x > 0 || pixels.y > 0 ||
                         pixels.xMax() < static_cast<float>(list_.targetWidth()) ||
                         pixels.yMax() < static_cast<float>(list_.targetHeight());
    if (partial) list_.PushClip(pixels);
    for (const Item& item : items_) {
        item.renderer->Emit(pass_);
        drawn_.push_back(item.renderer);
    }
    if (partial) list_.PopClip();
}

}  // namespace engine
