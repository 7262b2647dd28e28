#pragma once
// Keys the game and the kit read, independent of SDL. Letters follow the key's meaning in the
// active keyboard layout (SDL key codes), so "W" is the key labelled W.
#include <optional>
#include <string_view>

namespace engine {

// clang-format off
enum class KeyCode {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    Space, Escape, Return, Backspace, Tab, Delete,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count  // number of keys, not a key
};
// clang-format on

inline constexpr int kKeyCount = static_cast<int>(KeyCode::Count);

// The key for an SDL key code (SDL_Keycode), or None for keys the engine does not name.
KeyCode KeyCodeFromSdl(int sdlKeycode);

// "A", "Alpha1", "Space", "LeftShift"...: the enumerator's own spelling.
std::string_view KeyCodeName(KeyCode key);
std::optional<KeyCode> KeyCodeFromName(std::string_view name);

}  // namespace engine
