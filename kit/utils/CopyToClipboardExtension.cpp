#include "kit/utils/CopyToClipboardExtension.h"

#include "engine/platform/Clipboard.h"

void CopyToClipboardExtension::CopyToClipboard(std::string_view s) {
    // The clipboard service logs its own failures; a failed copy has nothing else to undo.
    (void)engine::Clipboard::SetText(s);
}
