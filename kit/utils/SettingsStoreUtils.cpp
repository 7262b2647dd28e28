/*
 * Moves one setting to a new key and type; the old key is deleted before the new one is written,
 * so passing the same key twice still leaves the converted text.
 */
#include "kit/utils/SettingsStoreUtils.h"

#include "engine/platform/SettingsStore.h"
#include "kit/utils/NumberUtils.h"

namespace AmbrelGames::Tools {

void SettingsStoreUtils::ConvertIntToDoubleString(std::string_view oldKey, std::string_view newKey) {
    engine::SettingsStore& store = engine::SettingsStore::Global();
    const int value = store.GetInt(oldKey, -1);
    if (value == -1) return;
    store.DeleteKey(oldKey);
    store.SetString(newKey, Extensions::NumberUtils::DToStr(value));
}

}  // namespace AmbrelGames::Tools
