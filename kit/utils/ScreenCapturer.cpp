/*
 * Saves the screen as a PNG whenever `shoot` is set. Update takes the request and starts Capture,
 * which waits for the end of the frame and then needs a renderer, the data folder and a valid path
 * in turn; the first one missing is logged and ends the attempt.
 */
#include "kit/utils/ScreenCapturer.h"

#include "engine/core/Scene.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderService.h"
#include "engine/render/Screen.h"
#include "engine/render/Screenshot.h"

void ScreenCapturer::Reflect(engine::FieldVisitor& v) {
    engine::Field(v, "shoot", shoot);
    engine::Field(v, "prefix", prefix);
}

std::string ScreenCapturer::FileName(std::string_view prefix, int width, int height) {
    // Prefix "menu" at 1920 by 1080 gives "ScreenShots/menu_1920x1080.png"; the same prefix and
    // size always lead to the same name.
    return "ScreenShots/" + std::string(prefix) + "_" + std::to_string(width) + "x" + std::to_string(height) +
           ".png";
}

void ScreenCapturer::Update() {
    if (!shoot) return;
    // Cleared before the routine starts, so one request gives one picture instead of one per
    // frame.
    shoot = false;
    StartRoutine(Capture());
}

engine::Routine ScreenCapturer::Capture() {
    // The picture is read back from the renderer, so the frame's drawing has to be finished first.
    co_await engine::EndOfFrame{};
    const std::string name = FileName(prefix, engine::Screen::width(), engine::Screen::height());
    const engine::RenderService* render = scene().FindService<engine::RenderService>();
    SDL_Renderer* renderer = render && render->device() ? render->device()->sdl() : nullptr;
    if (!renderer) {
        engine::log::Error("Cannot save the screenshot " + name + ": there is no renderer (headless run)");
        co_return;
    }
    // The prefix comes from a scene file: the data folder refuses names that would leave it.
    const engine::StatusOr<engine::DataFolder>& folder = engine::DataFolder::Global();
    if (!folder) {
        engine::log::Error("Cannot save the screenshot " + name + ": " + folder.message());
        co_return;
    }
    const engine::StatusOr<std::filesystem::path> path =
        folder->PathFor(name, engine::DataFolder::Parents::Create);
    if (!path) {
        engine::log::Error("Cannot save the screenshot: " + path.message());
        co_return;
    }
    if (engine::Status saved = engine::Screenshot::Save(renderer, path->string()); !saved)
        engine::log::Error("Cannot save the screenshot " + name + ": " + saved.message());
}
