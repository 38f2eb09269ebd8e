// The page's address may carry the program's options: "?level=3&offline" is "--level 3 --offline".
Module['arguments'] = [];
new URLSearchParams(location.search).forEach(function (value, name) {
  Module['arguments'].push('--' + name);
  if (value !== '') Module['arguments'].push(value);
});

// The page's saved state: SQLite's file lives in a folder backed by the browser's IndexedDB. It is
// read in before the game starts, and written out after each write the store has made durable.
// One copy runs at a time; writes made meanwhile go out with the next.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('saved-state');
  FS.syncfs(true, function (error) {
    if (error) console.error('ringfall: cannot read the saved state from the browser: ' + error);
    removeRunDependency('saved-state');
  });
});

Module['savedState'] = { busy: false, again: false, written: 0 };
Module['syncSavedState'] = function () {
  var state = Module['savedState'];
  if (state.busy) {
    state.again = true;
    return;
  }
  state.busy = true;
  FS.syncfs(false, function (error) {
    if (error) console.error('ringfall: cannot keep the saved state in the browser: ' + error);
    else state.written++;
    state.busy = false;
    if (state.again) {
      state.again = false;
      Module['syncSavedState']();
    }
  });
};
