// The online boards in the page: the client of the leaderboard server that
// served it (the game is at /play/ of such a site), and of no other. The game
// (web/WebOnline.cpp) calls Module.engOnline; everything here answers at once
// from memory and does its network work in the background, so play never
// waits.
//
// The player's key pair is the browser's own Ed25519 (WebCrypto), made once
// and kept in IndexedDB with a private key that cannot be read out; the
// public key goes to the server as hex. Signatures are over a tag, the
// ticket and the payload, each apart by a zero byte, as the server checks.
//
// Finished runs are queued in IndexedDB (bounded: past MAX_RUNS the oldest
// goes) and sent one at a time, oldest first: a ticket (the one taken as the
// run started, or a fresh one that the run then waits its own game time
// for), the signed submission, then its verdict polled. A refusal about the
// run ends it with its reason; a server that cannot be reached, is busy or
// answers nonsense is tried again later with growing pauses. Only the page
// that holds the store's lock (store.js) sends, so two tabs never send one
// run twice.
//
// A page opened anywhere but on such a site has no server: engOnline.available
// is false and nothing is ever fetched.
'use strict';
(function () {
  const Module = window.Module;
  const search = new URLSearchParams(location.search);
  const available = !search.has('test') && location.pathname.startsWith('/play/') && !!window.indexedDB &&
    !!(window.crypto && crypto.subtle) && window.isSecureContext;
  const online = { available };
  Module.engOnline = online;
  if (!available) return;

  const DATABASE = 'astro-online';
  const MAX_RUNS = 50;
  const VERDICTS_KEPT = 20;
  const TICKETS_KEPT = 16;
  const NAME_LENGTH = 12;
  const MAX_REPLAY_BYTES = 2 << 20;
  const MAX_ANSWER_BYTES = 1 << 20;
  const REQUEST_MS = 10000;
  const FIRST_RETRY_MS = 1000;
  const LAST_RETRY_MS = 60000;
  const POLL_MS = 500;
  // How long a run waits for its ticket to age, per millisecond of its game
  // time: 1 is the server's rule (tests set a smaller one before the page loads).
  const waitScale = typeof window.engOnlineWaitScale === 'number' ? window.engOnlineWaitScale : 1;
  const server = location.origin;

  let database = null;
  let keys = null; // { privateKey, publicHex }
  // What lasts: the player's choice, the names registered, the verdicts.
  let state = { consent: 0, names: {}, dropped: 0, verdicts: [] };
  let queued = 0;
  let lastError = '';
  let waiting = false;
  let playerName = '';
  const tickets = new Map(); // handle -> { ticket, atMs }
  const boards = new Map(); // "board week" -> view
  const downloads = new Map(); // run -> { state, error, bytes }
  let timer = 0;
  let busy = false;
  let again = false;
  let retryMs = 0;
  let quietUntil = 0;

  const describe = (error) => (error && error.name ? `${error.name}: ${error.message}` : String(error));
  const oneLine = (text) => String(text).replace(/\s+/g, ' ').slice(0, 120);
  const hex = (bytes) => Array.from(new Uint8Array(bytes), (b) => b.toString(16).padStart(2, '0')).join('');
  const sender = () => !Module.engStore || Module.engStore.owner;

  function base64(bytes) {
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text);
  }

  // "astrorescue-run" 0 ticket 0 replay (or -name and the name).
  function message(tag, ticket, payload) {
    const encoder = new TextEncoder();
    const parts = [encoder.encode(tag), new Uint8Array(1), encoder.encode(ticket), new Uint8Array(1), payload];
    const whole = new Uint8Array(parts.reduce((n, p) => n + p.length, 0));
    let at = 0;
    for (const part of parts) {
      whole.set(part, at);
      at += part.length;
    }
    return whole;
  }

  async function sign(tag, ticket, payload) {
    return hex(await crypto.subtle.sign({ name: 'Ed25519' }, keys.privateKey, message(tag, ticket, payload)));
  }

  // IndexedDB: "kv" holds the keys and the state, "queue" the runs in order.
  function transact(stores, mode, work) {
    return new Promise((resolve, reject) => {
      const transaction = database.transaction(stores, mode);
      let result;
      transaction.oncomplete = () => resolve(result);
      transaction.onabort = transaction.onerror = () => reject(transaction.error || new Error('storage failed'));
      work(transaction, (value) => { result = value; });
    });
  }
  const asked = (request, done) => { request.onsuccess = () => done(request.result); };

  function openDatabase() {
    return new Promise((resolve, reject) => {
      const request = indexedDB.open(DATABASE, 1);
      request.onupgradeneeded = () => {
        request.result.createObjectStore('kv');
        request.result.createObjectStore('queue', { autoIncrement: true });
      };
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
      request.onblocked = () => reject(new Error('the storage is held by another page'));
    });
  }

  const saveState = () => transact(['kv'], 'readwrite', (t) => t.objectStore('kv').put(state, 'state'))
    .catch((error) => { lastError = oneLine(`the online state cannot be saved: ${describe(error)}`); });

  async function load() {
    database = await openDatabase();
    const [kept, stored, count] = await transact(['kv', 'queue'], 'readonly', (t, done) => {
      const kv = t.objectStore('kv');
      const found = [];
      asked(kv.get('keys'), (v) => { found[0] = v; });
      asked(kv.get('state'), (v) => { found[1] = v; });
      asked(t.objectStore('queue').count(), (v) => { found[2] = v; done(found); });
    });
    keys = kept && kept.privateKey && typeof kept.publicHex === 'string' ? kept : null;
    if (stored && typeof stored === 'object') state = { ...state, ...stored };
    if (!Array.isArray(state.verdicts)) state.verdicts = [];
    if (!state.names || typeof state.names !== 'object') state.names = {};
    queued = count || 0;
  }

  // Made the first time the page sends anything, then kept.
  async function ensureKeys() {
    if (keys) return;
    const pair = await crypto.subtle.generateKey({ name: 'Ed25519' }, false, ['sign', 'verify']);
    const made = { privateKey: pair.privateKey, publicHex: hex(await crypto.subtle.exportKey('raw', pair.publicKey)) };
    await transact(['kv'], 'readwrite', (t) => t.objectStore('kv').put(made, 'keys'));
    keys = made;
  }

  // One request to the site, bounded in time and size; never throws.
  async function request(method, path, body, maxBytes = MAX_ANSWER_BYTES) {
    const answer = { status: 0, body: null, bytes: null, error: '', retryAfter: 0 };
    const abort = new AbortController();
    const timeout = setTimeout(() => abort.abort(), REQUEST_MS);
    try {
      const response = await fetch(path, {
        method, signal: abort.signal, cache: 'no-store', credentials: 'omit',
        headers: body ? { 'Content-Type': 'application/json' } : {},
        body: body ? JSON.stringify(body) : undefined,
      });
      answer.retryAfter = Number(response.headers.get('Retry-After')) || 0;
      if (Number(response.headers.get('Content-Length')) > maxBytes) throw new Error('the answer is too large');
      const bytes = new Uint8Array(await response.arrayBuffer());
      if (bytes.length > maxBytes) throw new Error('the answer is too large');
      answer.status = response.status;
      answer.bytes = bytes;
      try {
        answer.body = JSON.parse(new TextDecoder().decode(bytes));
      } catch {
        answer.body = null;
      }
    } catch (error) {
      answer.status = 0;
      answer.error = abort.signal.aborted ? 'the server did not answer in time' :
        error && error.message === 'the answer is too large' ? error.message : 'the server cannot be reached';
    } finally {
      clearTimeout(timeout);
    }
    return answer;
  }

  const field = (body, name) => (body && typeof body === 'object' ? body[name] : undefined);
  const text = (body, name) => (typeof field(body, name) === 'string' ? field(body, name) : '');
  const number = (body, name) => (Number.isFinite(field(body, name)) ? field(body, name) : 0);

  function reasonOf(answer) {
    let reason = text(answer.body, 'reason') || answer.error || `refused (${answer.status})`;
    const detail = text(answer.body, 'detail');
    if (detail) reason += `: ${detail}`;
    return oneLine(reason);
  }

  async function freshTicket() {
    await ensureKeys();
    const answer = await request('POST', '/api/tickets', { key: keys.publicHex });
    const ticket = text(answer.body, 'ticket');
    if (answer.status !== 200 || !ticket || ticket.length > 200) return null;
    return { ticket, atMs: Date.now() };
  }

  function failed(error) {
    retryMs = retryMs === 0 ? FIRST_RETRY_MS : Math.min(retryMs * 2, LAST_RETRY_MS);
    quietUntil = Date.now() + retryMs;
    lastError = oneLine(error || 'the server cannot be reached');
    return retryMs;
  }

  function busyServer(seconds) {
    const wait = Math.min(Math.max(seconds, 1), 300) * 1000;
    quietUntil = Date.now() + wait;
    lastError = 'the server is busy';
    return wait;
  }

  function succeeded() {
    retryMs = 0;
    lastError = '';
  }

  async function ensureRegistered() {
    const wanted = playerName || 'PILOT';
    const known = state.names[server];
    if (known && known.name && known.requested === wanted) return true;
    const names = [wanted, `${wanted.slice(0, NAME_LENGTH - 4)}-${keys.publicHex.slice(0, 3)}`];
    for (const name of names) {
      const ticket = await freshTicket();
      if (!ticket) {
        failed('no ticket from the server');
        return false;
      }
      const signature = await sign('astrorescue-name', ticket.ticket, new TextEncoder().encode(name));
      const answer = await request('POST', '/api/players', { key: keys.publicHex, name, ticket: ticket.ticket, signature });
      if (answer.status === 200) {
        state.names[server] = { name, requested: wanted };
        await saveState();
        return true;
      }
      if (answer.status === 409) continue;
      if (answer.status === 429 || answer.status === 503) {
        busyServer(answer.retryAfter);
        return false;
      }
      failed(answer.status ? `the name is refused: ${reasonOf(answer)}` : answer.error);
      return false;
    }
    failed('the name is taken');
    return false;
  }

  function oldest() {
    return transact(['queue'], 'readonly', (t, done) => {
      asked(t.objectStore('queue').openCursor(), (cursor) => done(cursor ? { id: cursor.key, ...cursor.value } : null));
    });
  }

  function update(run) {
    const { id, ...value } = run;
    return transact(['queue'], 'readwrite', (t) => t.objectStore('queue').put(value, id));
  }

  async function conclude(run, verdict) {
    await transact(['queue'], 'readwrite', (t) => t.objectStore('queue').delete(run.id));
    queued = Math.max(0, queued - 1);
    state.verdicts.unshift({ board: run.board, accepted: false, score: 0, stars: 0, reason: '', ...verdict,
                             atMs: Date.now() });
    state.verdicts.length = Math.min(state.verdicts.length, VERDICTS_KEPT);
    await saveState();
  }

  async function submit(run) {
    const signature = await sign('astrorescue-run', run.ticket, run.replay);
    const answer = await request('POST', '/api/submissions',
                                 { key: keys.publicHex, ticket: run.ticket, replay: base64(run.replay), signature });
    const reason = text(answer.body, 'reason');
    if (answer.status === 202 && number(answer.body, 'id') > 0) {
      succeeded();
      run.submission = number(answer.body, 'id');
      await update(run);
      return POLL_MS;
    }
    if (answer.status === 429 || answer.status === 503) return busyServer(answer.retryAfter);
    if (!answer.status) return failed(answer.error);
    if (answer.status < 400 || answer.status >= 500) return failed(`the server failed (${answer.status})`);
    succeeded();
    // The ticket was no good (used, expired, from before the server lost
    // its data): the run takes a fresh one and waits again.
    if (reason === 'bad ticket' || reason === 'used ticket') {
      run.ticket = '';
      await update(run);
      return 0;
    }
    if (answer.status === 403 && text(answer.body, 'status') === 'error') {
      // Registered at a server that has since forgotten the name.
      delete state.names[server];
      await saveState();
      return 0;
    }
    await conclude(run, { reason: reasonOf(answer) });
    return 0;
  }

  async function poll(run) {
    const answer = await request('GET', `/api/submissions/${run.submission}`, null, 64 << 10);
    if (!answer.status || answer.status >= 500) return failed(answer.error || `the server failed (${answer.status})`);
    succeeded();
    const status = text(answer.body, 'status');
    if (answer.status === 200 && status === 'queued') return POLL_MS;
    if (answer.status === 200 && status === 'accepted') {
      const outcome = field(answer.body, 'outcome');
      await conclude(run, { accepted: true, score: number(outcome, 'score'), stars: number(outcome, 'stars') });
    } else if (answer.status === 200 && status === 'refused') {
      await conclude(run, { reason: reasonOf(answer) });
    } else if (answer.status === 404) {
      await conclude(run, { reason: 'the server no longer knows this run' });
    } else {
      return failed("the server's answer makes no sense");
    }
    return 0;
  }

  // One step of sending the queue; how long until the next (null: idle).
  async function sendNext() {
    waiting = false;
    if (state.consent !== 1 || !sender()) return null;
    if (Date.now() < quietUntil) return quietUntil - Date.now() + 1;
    const run = await oldest();
    if (!run) return null;
    await ensureKeys();
    if (!(await ensureRegistered())) return Math.max(1, quietUntil - Date.now());
    if (run.submission) return poll(run);
    if (!run.ticket) {
      const ticket = await freshTicket();
      if (!ticket) return failed('no ticket from the server');
      run.ticket = ticket.ticket;
      run.ticketAtMs = ticket.atMs;
      await update(run);
    }
    // The ticket must be as old as the run is long, with a little to spare.
    const left = run.ticketAtMs + (run.gameMs + 250) * waitScale - Date.now();
    if (left > 0) {
      waiting = true;
      return left;
    }
    return submit(run);
  }

  function wake(ms = 0) {
    clearTimeout(timer);
    timer = setTimeout(pump, ms);
  }

  async function pump() {
    if (busy) {
      again = true;
      return;
    }
    busy = true;
    let next = null;
    try {
      next = await sendNext();
    } catch (error) {
      next = failed(`the runs cannot be sent: ${describe(error)}`);
    }
    busy = false;
    if (again) {
      again = false;
      next = 0;
    }
    if (next !== null) wake(next);
  }

  async function add(run) {
    let dropped = 0;
    await transact(['queue'], 'readwrite', (t) => {
      const queue = t.objectStore('queue');
      queue.add(run);
      asked(queue.count(), (count) => {
        queued = count;
        if (count <= MAX_RUNS) return;
        asked(queue.openCursor(), (cursor) => {
          if (!cursor || queued <= MAX_RUNS) return;
          cursor.delete();
          queued -= 1;
          dropped += 1;
          cursor.continue();
        });
      });
    });
    if (dropped > 0) {
      state.dropped += dropped;
      await saveState();
    }
  }

  async function readBoard(board, week) {
    const view = { state: 'loading', error: '', entries: [], neighbours: [], rank: 0, key: '' };
    const period = week ? '?period=week' : '?period=all';
    const path = `/api/boards/${encodeURIComponent(board)}`;
    const top = await request('GET', path + period);
    if (top.status !== 200 || !Array.isArray(field(top.body, 'entries'))) {
      view.state = 'failed';
      view.error = top.status && top.body && typeof top.body === 'object' ? reasonOf(top) : top.error;
      if (!view.error) view.error = 'the board cannot be read';
    } else {
      view.state = 'ready';
      view.entries = top.body.entries;
      // The player's own standing only once the player publishes: until then
      // not even the key leaves the page.
      if (state.consent === 1 && keys) {
        view.key = keys.publicHex;
        const own = await request('GET', `${path}/players/${keys.publicHex}${period}`);
        if (own.status === 200 && own.body && typeof own.body === 'object') {
          view.rank = number(own.body, 'rank');
          view.neighbours = Array.isArray(own.body.neighbours) ? own.body.neighbours : [];
        }
      }
    }
    boards.set(`${board} ${week}`, view);
  }

  async function readReplay(run) {
    const answer = await request('GET', `/api/runs/${run}/replay`, null, MAX_REPLAY_BYTES);
    if (!downloads.has(run)) return;
    if (answer.status === 200 && answer.bytes && answer.bytes.length > 0) {
      downloads.set(run, { state: 'ready', error: '', bytes: answer.bytes });
    } else {
      downloads.set(run, { state: 'failed', error: answer.status ? reasonOf(answer) : answer.error, bytes: null });
    }
  }

  // What the game asks (web/WebOnline.cpp): each answers from memory.
  Object.assign(online, {
    server: () => ({ server }),
    settings: () => ({ consent: state.consent }),
    setConsent(consent) {
      state.consent = consent === 1 || consent === 2 ? consent : 0;
      saveState();
      retryMs = 0;
      quietUntil = 0;
      wake();
    },
    status: () => ({ queued, dropped: state.dropped, lastError, waiting, verdicts: state.verdicts }),
    setName(name) { playerName = String(name); },
    takeTicket(handle) {
      freshTicket().then((ticket) => {
        if (!ticket) return;
        tickets.set(handle, ticket);
        while (tickets.size > TICKETS_KEPT) tickets.delete(tickets.keys().next().value);
      }).catch(() => {});
    },
    forget(handle) { tickets.delete(handle); },
    enqueue(handle, board, gameMs, replay) {
      // A ticket still unasked for when its run has ended would be younger
      // than the run: the run takes a fresh one later instead.
      const ticket = tickets.get(handle);
      tickets.delete(handle);
      add({ board, gameMs, replay, ticket: ticket ? ticket.ticket : '', ticketAtMs: ticket ? ticket.atMs : 0,
            submission: 0 })
        .then(() => wake())
        .catch((error) => { lastError = oneLine(`the run cannot be kept: ${describe(error)}`); });
    },
    requestBoard(board, week) {
      boards.set(`${board} ${week}`, { state: 'loading' });
      readBoard(board, week).catch(() => {});
    },
    board: (board, week) => boards.get(`${board} ${week}`) || { state: 'loading' },
    requestReplay(run) {
      // Only the last few downloads are kept.
      if (downloads.size >= 4) downloads.clear();
      downloads.set(run, { state: 'loading', error: '', bytes: null });
      readReplay(run).catch(() => {});
    },
    download(run) {
      const view = downloads.get(run);
      return view ? { state: view.state, error: view.error } : { state: 'failed', error: 'not requested' };
    },
    downloadBytes: (run) => (downloads.get(run) || {}).bytes || null,
    // The network may be back: the queue is tried now.
    retryNow() {
      retryMs = 0;
      quietUntil = 0;
      wake();
    },
  });
  window.addEventListener('online', () => online.retryNow());

  Module.preRun = Module.preRun || [];
  Module.preRun.push(() => {
    Module.addRunDependency('online');
    load()
      .catch((error) => {
        database = null;
        lastError = oneLine(`the online boards cannot use this browser's storage: ${describe(error)}`);
      })
      .finally(() => {
        Module.removeRunDependency('online');
        if (database) (Module.engStore ? Module.engStore.opened : Promise.resolve()).then(() => wake());
      });
  });
})();
