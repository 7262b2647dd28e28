#pragma once
// CopyToClipboardExtension: text onto the system clipboard. Without a clipboard (headless runs)
// the copy does nothing but say so in the log.
//
//   CopyToClipboardExtension::CopyToClipboard(levelSeed);
#include <string_view>

class CopyToClipboardExtension {
public:
    static void CopyToClipboard(std::string_view s);
};
