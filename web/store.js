// The player's store lives in /store, an IndexedDB folder: loaded before the game starts, and
// written back after every commit of the store (Module.storeSync, called from the game).
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir("/store");
  FS.mount(IDBFS, {}, "/store");
  addRunDependency("store");
  FS.syncfs(true, function (error) {
    if (error) console.error("confetti-drive: the saved progress could not be read:", error);
    removeRunDependency("store");
  });
});

(function () {
  let writing = false;
  let again = false;
  // One write-back at a time; a commit made during one asks for another after it, so the last
  // commit always reaches IndexedDB.
  // True when every commit so far has reached IndexedDB.
  Module.storeSaved = () => !writing && !again;
  Module.storeSync = function () {
    if (writing) {
      again = true;
      return;
    }
    writing = true;
    FS.syncfs(false, function (error) {
      writing = false;
      if (error) console.error("confetti-drive: the progress could not be saved:", error);
      if (again) {
        again = false;
        Module.storeSync();
      }
    });
  };
})();
