#pragma once
// In the page, files live in memory and IndexedDB keeps their lasting copy: every completed
// write asks the page to copy the data folder back (the page's glue folds a burst of writes into
// one copy). On the desktop the file system is the lasting copy already, and this is nothing.
namespace engine {
#ifdef __EMSCRIPTEN__
extern "C" void jelly_storage_changed(void);
inline void PersistToBrowserStorage() { jelly_storage_changed(); }
#else
inline void PersistToBrowserStorage() {}
#endif
}  // namespace engine
