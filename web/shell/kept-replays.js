// The kept replays in the page. The game keeps them in the folder /replays
// (ReplayLibrary), which lives on IndexedDB here (emscripten's IDBFS, in a
// database named "/replays"): read whole before the game starts, and written
// back whenever the game says the folder changed (a run kept; the run in
// progress saved as the page is hidden or left), so that a reload finds the
// runs the page had.
//
// Only the page that holds the store's lock (store.js) writes: a second tab
// keeps its own runs while it is open but never writes over the first's.
// Nor does a page that could not read the folder, whose write would delete
// what it could not read. A write that fails is said once on the console
// (and once that they are saved again when a write succeeds); play goes on,
// and the next change writes everything the folder holds.
//
// Module.engReplays: { loaded, failure, writes, pending, changed() }:
// whether the folder was read, why the last write failed, the writes that
// completed, and whether one is under way; tests wait for pending to end.
'use strict';
(function () {
  if (new URLSearchParams(location.search).has('test')) return;
  const Module = window.Module;
  const FOLDER = '/replays';
  // A storage that never answers must not keep the game from starting.
  const READ_WAIT_MS = 10000;

  const kept = { loaded: false, failure: '', writes: 0, pending: false, changed };
  Module.engReplays = kept;
  let mount = null;
  let again = false;
  let said = false;

  const describe = (error) => (error && error.name ? `${error.name}: ${error.message}` : String(error));
  const fileSystem = () => Module.FS.filesystems.IDBFS;

  function changed() {
    const owner = !Module.engStore || Module.engStore.owner;
    if (!kept.loaded || !owner) return;
    if (kept.pending) {
      again = true;
      return;
    }
    kept.pending = true;
    write().then((failure) => {
      report(failure);
      kept.pending = false;
      if (!again) return;
      again = false;
      changed();
    });
  }

  function report(failure) {
    kept.failure = failure;
    if (failure && !said) {
      said = true;
      console.warn(`kept replays cannot be saved in this browser (${failure}): ` +
                   'they last while the page is open, and the next kept run tries again');
    } else if (!failure && said) {
      said = false;
      console.log('kept replays are saved again');
    }
  }

  // IDBFS hears of no write that aborts (a full disk, say): the database's
  // own events, which every request's and transaction's reach, tell of it.
  // Resolves with what went wrong, or ''.
  function write() {
    return new Promise((resolve) => {
      const db = fileSystem().dbs[FOLDER];
      let failure = '';
      let finished = false;
      const finish = (error) => {
        if (finished) return;
        finished = true;
        db.removeEventListener('error', noticed);
        db.removeEventListener('abort', noticed);
        if (error && !failure) failure = describe(error);
        if (!failure) kept.writes += 1;
        resolve(failure);
      };
      const noticed = (event) => {
        if (!failure) failure = describe((event.target && event.target.error) || 'the write was cut short');
        if (event.type === 'abort') finish(null);
      };
      db.addEventListener('error', noticed);
      db.addEventListener('abort', noticed);
      try {
        fileSystem().syncfs(mount, false, finish);
      } catch (e) {
        finish(e);
      }
    });
  }

  function read() {
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error(`no answer in ${READ_WAIT_MS / 1000} s`)), READ_WAIT_MS);
      const done = (error) => {
        clearTimeout(timer);
        if (error) reject(error);
        else resolve();
      };
      try {
        // IDBFS stops the page when there is no IndexedDB at all.
        if (!window.indexedDB) throw new Error('this browser has no IndexedDB');
        mount = Module.FS.mount(fileSystem(), {}, FOLDER).mount;
        fileSystem().syncfs(mount, true, done);
      } catch (e) {
        done(e);
      }
    });
  }

  Module.preRun = Module.preRun || [];
  Module.preRun.push(() => {
    Module.addRunDependency('replays');
    Module.FS.mkdir(FOLDER);
    // Read once the lock is decided: a page reloaded in its tab reads what
    // the page before it wrote as it went.
    (Module.engStore ? Module.engStore.opened : Promise.resolve())
      .then(read)
      .then(() => { kept.loaded = true; })
      .catch((error) => {
        console.warn(`kept replays cannot be read from this browser's storage (${describe(error)}): ` +
                     'the runs of this page last while it is open');
      })
      .finally(() => Module.removeRunDependency('replays'));
  });
})();
