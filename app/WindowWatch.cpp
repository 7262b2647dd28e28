#include "app/WindowWatch.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>

namespace {
Window g_window = 0;
bool g_lost = false;

int OnXError(Display*, XErrorEvent* e) {
    // Drawing into a window that is gone: the next frame quits. Anything else was survivable
    // before Xlib's default handler ended the process; it still is.
    if ((e->error_code == BadWindow || e->error_code == BadDrawable) && e->resourceid == g_window) g_lost = true;
    return 0;
}
}  // namespace

void WindowWatch::Watch(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    // SDL loads Xlib itself: reach it by name rather than link it into every build.
    void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    using SetHandler = XErrorHandler (*)(XErrorHandler);
    auto* set = xlib ? reinterpret_cast<SetHandler>(dlsym(xlib, "XSetErrorHandler")) : nullptr;
    if (!set) return;
    g_window = info.info.x11.window;
    set(&OnXError);
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

bool WindowWatch::IsGone(const SDL_Event& event) {
    if (event.type != SDL_SYSWMEVENT || !g_window || event.syswm.msg->subsystem != SDL_SYSWM_X11) return false;
    const XEvent& x = event.syswm.msg->msg.x11.event;
    if (x.type != DestroyNotify || x.xdestroywindow.window != g_window) return false;
    g_lost = true;
    return true;
}

bool WindowWatch::WindowLost() { return g_lost; }

#else

void WindowWatch::Watch(SDL_Window*) {}
bool WindowWatch::IsGone(const SDL_Event&) { return false; }
bool WindowWatch::WindowLost() { return false; }

#endif
