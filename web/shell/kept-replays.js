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
  let stored = null;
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

  // A write sends its requests at once and commits them, so that they
  // leave even from a page that is going away (a reload): it compares the
  // folder with what IndexedDB held after the last write that completed
  // (`stored`), and only when that is not known (at first, or after a
  // failure) lists what IndexedDB holds first. The files are stored as IDBFS
  // stores them, which is how the next page reads them. Resolves with what
  // went wrong, or ''.
  function write() {
    return new Promise((resolve) => {
      const idbfs = fileSystem();
      let finished = false;
      let local = null;
      const finish = (error) => {
        if (finished) return;
        finished = true;
        stored = error || !local ? null : local.entries;
        if (!error) kept.writes += 1;
        resolve(error ? describe(error) : '');
      };
      const send = (entries) => {
        idbfs.getLocalSet(mount, (error, set) => {
          if (error) throw error;
          local = set;
        });
        const time = (entry) => entry.timestamp.getTime();
        const changed = Object.keys(local.entries).filter((path) => !entries[path] ||
                                                                    time(entries[path]) !== time(local.entries[path]));
        const gone = Object.keys(entries).filter((path) => !local.entries[path]);
        if (changed.length === 0 && gone.length === 0) return finish(null);
        const transaction = idbfs.dbs[FOLDER].transaction([idbfs.DB_STORE_NAME], 'readwrite');
        transaction.oncomplete = () => finish(null);
        transaction.onabort = () => finish(transaction.error || new Error('the write was cut short'));
        const files = transaction.objectStore(idbfs.DB_STORE_NAME);
        try {
          for (const path of changed) {
            idbfs.loadLocalEntry(path, (error, entry) => {
              if (error) throw error;
              files.put(entry, path);
            });
          }
          for (const path of gone) files.delete(path);
          if (transaction.commit) transaction.commit();
        } catch (e) {
          try {
            transaction.abort();
          } catch (ended) {
            // Aborted already.
          }
          throw e;
        }
        return undefined;
      };
      try {
        if (stored) {
          send(stored);
        } else {
          idbfs.getRemoteSet(mount, (error, remote) => {
            try {
              if (error || !remote) throw error || new Error('the stored replays cannot be listed');
              send(remote.entries);
            } catch (e) {
              finish(e);
            }
          });
        }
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
      .then(() => {
        fileSystem().getLocalSet(mount, (error, set) => { stored = error ? null : set.entries; });
        kept.loaded = true;
      })
      .catch((error) => {
        console.warn(`kept replays cannot be read from this browser's storage (${describe(error)}): ` +
                     'the runs of this page last while it is open');
      })
      .finally(() => Module.removeRunDependency('replays'));
  });
})();
