#pragma once
// Notices the game's window going away under it. Closing the window with no window manager to
// ask first (an X client destroying it) gives no close request: the next drawing fails, and
// Xlib's default answer to that failure ends the process at once, without the summary or the
// saved settings. Watching turns that into an ordinary quit.
union SDL_Event;
struct SDL_Window;

class WindowWatch {
public:
    // Starts watching `window` (on X11; elsewhere nothing needs doing), once its renderer exists:
    // making an OpenGL renderer may replace the window underneath.
    static void Watch(SDL_Window* window);
    // Whether `event` says the watched window was destroyed.
    static bool IsGone(const SDL_Event& event);
    // Whether the window is gone (destroyed, or drawing into it failed for that): nothing may
    // touch it any more, not even to destroy it, or Xlib's default handler ends the process.
    static bool WindowLost();
};
