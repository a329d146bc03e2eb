// A link to watch a replay: the page opened with "?replay=PATH" (the
// leaderboard's links, play/?replay=%2Fapi%2Fruns%2F12%2Freplay) fetches
// PATH from this site while the game downloads, and the game then watches
// it with its own viewer instead of going on from the logo
// (web/ReplayFiles.cpp). Watching sets the player's store aside, so nothing
// of the player's changes. PATH is a path on this site and nothing else: an
// address with a scheme or a host of its own ("//elsewhere"), even one that
// names this site, is refused, and so is an answer from anywhere else (a
// redirect away). Once the game has started, the address loses "replay", so
// a reload later plays the game as usual.
//
// When the replay cannot be watched (a refused link, no such file, a
// damaged one) the title shows, and one line over it says why until the
// next touch, click or key.
//
// Module.engReplayLink: { path, refusal, refused(why) }: the fetched file in
// the game's file system, or why there is none; the game calls refused()
// when it cannot watch it.
'use strict';
(function () {
  const query = new URLSearchParams(location.search);
  const wanted = query.get('replay');
  if (wanted === null || query.has('test')) return;
  const Module = window.Module;
  const FILE = '/linked.replay';
  const MAX_BYTES = 8 << 20; // more than the replay reader takes
  const FETCH_WAIT_MS = 20000;
  const cannot = (navigator.language || 'en').startsWith('ja')
    ? 'このリプレイは再生できません' : 'This replay cannot be watched';

  const link = { path: '', refusal: '', refused };
  Module.engReplayLink = link;

  // A path on this site ("/api/runs/12/replay"), else null. "//host" and
  // "/\host" name another host, and a URL drops tabs and line breaks, which
  // would make "/<tab>/host" one.
  function pathOnThisSite(text) {
    if (!/^\/(?![/\\])/.test(text) || /[\\\u0000-\u001f\u007f]/.test(text)) return null;
    let url;
    try {
      url = new URL(text, location.href);
    } catch (e) {
      return null;
    }
    return url.origin === location.origin && /^https?:$/.test(url.protocol) ? url : null;
  }

  async function fetchReplay(url) {
    const controller = new AbortController();
    const timer = setTimeout(() => controller.abort(), FETCH_WAIT_MS);
    try {
      const response = await fetch(url, { mode: 'same-origin', credentials: 'same-origin', signal: controller.signal });
      if (response.status === 404) throw new Error('the site has no such replay (404)');
      if (!response.ok) throw new Error(`the site answered ${response.status}`);
      if (Number(response.headers.get('Content-Length')) > MAX_BYTES) throw new Error('larger than a replay can be');
      const bytes = new Uint8Array(await response.arrayBuffer());
      if (bytes.length > MAX_BYTES) throw new Error('larger than a replay can be');
      return bytes;
    } catch (error) {
      if (error.name === 'AbortError') throw new Error(`it did not arrive in ${FETCH_WAIT_MS / 1000} s`);
      // What fetch itself refuses: no network, an answer from elsewhere.
      if (error instanceof TypeError) throw new Error(`it could not be fetched from this site (${error.message})`);
      throw error;
    } finally {
      clearTimeout(timer);
    }
  }

  function refused(why) {
    const text = `${cannot}: ${why}`;
    console.warn(text);
    const line = document.getElementById('link-refused');
    if (!line) return;
    line.textContent = text;
    line.hidden = false;
    const gone = () => {
      line.hidden = true;
      window.removeEventListener('pointerdown', gone, true);
      window.removeEventListener('keydown', gone, true);
    };
    window.addEventListener('pointerdown', gone, true);
    window.addEventListener('keydown', gone, true);
  }

  const url = pathOnThisSite(wanted);
  const fetched = url ? fetchReplay(url) : Promise.reject(new Error('the link names no replay file of this site'));
  // Answered when the game is about to start, below.
  fetched.catch(() => {});
  Module.preRun = Module.preRun || [];
  Module.preRun.push(() => {
    Module.addRunDependency('replay-link');
    fetched
      .then((bytes) => {
        Module.FS.writeFile(FILE, bytes);
        link.path = FILE;
      })
      .catch((error) => { link.refusal = error.message || String(error); })
      .finally(() => {
        query.delete('replay');
        const rest = query.toString();
        history.replaceState(history.state, '', location.pathname + (rest ? `?${rest}` : '') + location.hash);
        Module.removeRunDependency('replay-link');
      });
  });
})();
