// The game's saved store in the page (engine/platform/WebPlatform): every
// saved text lives in IndexedDB, read whole before the game starts, and each
// save is a transaction of its own that is on disk when it completes
// (durability "strict"), so a browser killed after a save keeps it. Texts
// saved by earlier versions in localStorage are read when IndexedDB has none,
// and cleared once IndexedDB holds their successor.
//
// One page at a time holds the store (a Web Lock, which the browser lets go
// of when the page goes, however it goes): a second tab reads the store but
// never saves, so it cannot overwrite what the first one earns. A text the
// game cannot read is kept aside under "<key>.corrupt" (the last three:
// ".corrupt", ".corrupt.1", ".corrupt.2") before anything replaces it.
//
// Without IndexedDB (some private modes) the store falls back to
// localStorage; a page with neither still plays and says it cannot save.
//
// Module.engStore: { owner, readFailure, pending, saved, read(key),
// save(key, text), setAside(key), opened }; tests wait for pending to reach
// 0. `opened` is a promise, settled once the lock is decided and the texts
// are read.
'use strict';
(function () {
  // The test pages run no game and keep no store.
  if (new URLSearchParams(location.search).has('test')) return;
  const Module = window.Module;
  const DATABASE = 'store';
  const TEXTS = 'texts';
  const LOCK = 'store';
  // A page reloaded in its tab may start before the old one has let go.
  const LOCK_WAIT_MS = 1500;
  const KEPT_ASIDE = 3;

  const texts = new Map();
  let db = null;
  const store = {
    owner: true,
    opened: Promise.resolve(),
    readFailure: '',
    pending: 0,
    saved: 0,
    read(key) {
      if (texts.has(key)) return texts.get(key);
      try {
        return window.localStorage.getItem(key) || '';
      } catch (e) {
        return '';
      }
    },
    save(key, text) {
      if (!db) return saveToLocalStorage(key, text);
      let transaction;
      try {
        transaction = db.transaction(TEXTS, 'readwrite', { durability: 'strict' });
        transaction.objectStore(TEXTS).put(text, key);
      } catch (e) {
        return 0;
      }
      store.pending += 1;
      transaction.oncomplete = () => {
        store.pending -= 1;
        store.saved += 1;
        texts.set(key, text);
        try {
          window.localStorage.removeItem(key);
        } catch (e) {
          // Nothing to clear where localStorage is refused.
        }
        finished('');
      };
      transaction.onabort = () => {
        store.pending -= 1;
        const error = transaction.error;
        finished(error ? `${error.name}: ${error.message}` : 'the save was cut short');
      };
      return 2;
    },
    setAside(key) {
      const names = [];
      for (let age = 0; age < KEPT_ASIDE; ++age) names.push(key + '.corrupt' + (age > 0 ? '.' + age : ''));
      const broken = store.read(key);
      if (!db) {
        setAsideInLocalStorage(names, broken);
        return;
      }
      try {
        const transaction = db.transaction(TEXTS, 'readwrite', { durability: 'strict' });
        const kept = transaction.objectStore(TEXTS);
        const older = names.slice(0, -1).map((name) => kept.get(name));
        // Requests of one transaction answer in order: the last read is the
        // last to answer, and the writes follow it.
        older[older.length - 1].onsuccess = () => {
          for (let age = older.length - 1; age >= 0; --age) {
            if (older[age].result !== undefined) kept.put(older[age].result, names[age + 1]);
          }
          kept.put(broken, names[0]);
        };
      } catch (e) {
        // Kept in localStorage at least, where it was.
      }
    },
  };
  Module.engStore = store;

  function finished(failure) {
    if (typeof Module._eng_store_saved === 'function') Module.ccall('eng_store_saved', null, ['string'], [failure]);
  }

  function saveToLocalStorage(key, text) {
    try {
      window.localStorage.setItem(key, text);
      return 1;
    } catch (e) {
      return 0;
    }
  }

  function setAsideInLocalStorage(names, broken) {
    try {
      for (let age = names.length - 1; age > 0; --age) {
        const older = window.localStorage.getItem(names[age - 1]);
        if (older !== null) window.localStorage.setItem(names[age], older);
      }
      window.localStorage.setItem(names[0], broken);
    } catch (e) {
      // Nowhere to keep it.
    }
  }

  function holdLock() {
    if (!navigator.locks) return Promise.resolve(true);
    return new Promise((resolve) => {
      const controller = new AbortController();
      const timer = setTimeout(() => controller.abort(), LOCK_WAIT_MS);
      navigator.locks.request(LOCK, { signal: controller.signal }, () => {
        clearTimeout(timer);
        resolve(true);
        // Held for the page's whole life.
        return new Promise(() => {});
      }).catch(() => resolve(false));
    });
  }

  function openDatabase() {
    return new Promise((resolve, reject) => {
      const request = window.indexedDB.open(DATABASE, 1);
      request.onupgradeneeded = () => request.result.createObjectStore(TEXTS);
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
    });
  }

  // Null when IndexedDB itself is missing or refused; a failure to read a
  // database that opened is the saved game that cannot be read.
  async function readAll() {
    let opened;
    try {
      opened = await openDatabase();
    } catch (e) {
      return;
    }
    try {
      await new Promise((resolve, reject) => {
        const transaction = opened.transaction(TEXTS, 'readonly');
        const all = transaction.objectStore(TEXTS);
        const keys = all.getAllKeys();
        const values = all.getAll();
        transaction.oncomplete = () => {
          keys.result.forEach((key, i) => texts.set(key, values.result[i]));
          resolve();
        };
        transaction.onabort = () => reject(transaction.error);
      });
      db = opened;
    } catch (e) {
      store.readFailure = e ? `${e.name}: ${e.message}` : 'unknown error';
    }
  }

  Module.preRun = Module.preRun || [];
  Module.preRun.push(() => {
    Module.addRunDependency('store');
    store.opened = holdLock()
      .then((owner) => {
        store.owner = owner;
        return readAll();
      })
      .catch(() => {})
      .finally(() => Module.removeRunDependency('store'));
  });
})();
