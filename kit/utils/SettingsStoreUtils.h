#pragma once
// SettingsStoreUtils: moves an int setting of the process-wide settings store to a double kept
// as text (for counts that outgrew an int). The store is not saved here; the app saves it at
// the end of the frame.
//
//   SettingsStoreUtils::ConvertIntToDoubleString("Coins", "CoinsD");
#include <string_view>

namespace AmbrelGames::Tools {

class SettingsStoreUtils {
public:
    // The int under oldKey (-1 when missing; a stored -1 counts as missing and stays) is
    // deleted and written under newKey as NumberUtils::DToStr text.
    static void ConvertIntToDoubleString(std::string_view oldKey, std::string_view newKey);
};

}  // namespace AmbrelGames::Tools
