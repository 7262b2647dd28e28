#pragma once
// The system clipboard through SDL. It needs SDL's video subsystem; without one (headless runs,
// tests) a copy does nothing but say so in the log.
#include <string>
#include <string_view>

#include "engine/platform/Status.h"

namespace engine {

class Clipboard {
public:
    // Text stops at a NUL byte, as the clipboard holds C strings.
    static Status SetText(std::string_view text);
    // Empty when the clipboard holds no text.
    static StatusOr<std::string> GetText();
};

}  // namespace engine
