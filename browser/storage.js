// The page's lasting storage: the data folder (/data) is Emscripten's IndexedDB file system.
// The game calls jelly_storage_changed() after every completed write (an atomic rename or a whole
// analytics line); the copy to IndexedDB runs in the background, one at a time, and a burst of
// writes while one runs becomes one more copy, not many.
mergeInto(LibraryManager.library, {
  // SDL's audio calls autoResumeAudioContext and dynCall from its inline JavaScript; emscripten's
  // own SDL port would pull them in, a build from SDL's sources has to name them.
  jelly_storage_changed__deps: ['$FS', '$autoResumeAudioContext', '$dynCall'],
  jelly_storage_changed: function () {
    var s = Module.jellyStorage || (Module.jellyStorage = { busy: false, again: false, copies: 0 });
    if (s.busy) { s.again = true; return; }
    s.busy = true;
    FS.syncfs(false, function done(err) {
      if (err) console.warn('jelly: the settings could not be copied to the browser storage: ' + err);
      s.copies++;
      if (s.again) { s.again = false; FS.syncfs(false, done); return; }
      s.busy = false;
    });
  },
});
