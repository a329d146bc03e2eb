// The page around the game (engine/platform/WebPlatform): keeps the game
// area (the page less the safe areas of notches and home indicators) and
// tells the game its size in device pixels whenever it changes; shows the
// game's frame on a canvas of the frame's own size, magnified by CSS to the
// place the game gives (Module.engPlace); shows the loading progress until
// the first frame; forwards pointers, keys and gamepads; pauses behind a
// "turn your phone" picture while a phone is held upright; tells the game
// when the page is hidden; unlocks audio on every gesture until it plays;
// asks for full screen on a phone's taps while the page is not in it; offers
// full screen and a download for offline play beside the title's options;
// asks the browser to keep the saved game; and registers the service worker
// that keeps the game playable offline.
'use strict';
(function () {
  const stage = document.getElementById('stage');
  const view = document.getElementById('view');
  const canvas = document.getElementById('game');
  const turn = document.getElementById('turn');
  const loading = document.getElementById('loading');
  const progress = document.getElementById('progress');
  const testMode = new URLSearchParams(location.search).has('test');
  const Module = window.Module;
  Module.canvas = canvas;
  Module.print = (text) => console.log(text);
  Module.printErr = (text) => console.warn(text);
  // The game picks its language from LANG, as on the desktop. English
  // pictures come in the package; another language's sprite sheet
  // (lang/sprites_CODE.*, the codes web.sh lists) is fetched before the game
  // starts, and only when that language is used. Without it (offline before
  // it was ever fetched) the game plays in English.
  const SHEETS = new Set([/* @LANGUAGES@ */]);
  Module.preRun = [() => {
    const language = (navigator.language || 'en').replace('-', '_');
    const code = language.slice(0, 2).toLowerCase();
    ENV.LANG = language;
    if (!SHEETS.has(code)) return;
    addRunDependency('language');
    const fetchFile = (name) => fetch(`lang/${name}`)
      .then((response) => (response.ok ? response.arrayBuffer() : Promise.reject(new Error(response.statusText))))
      .then((bytes) => [name, new Uint8Array(bytes)]);
    Promise.all([`sprites_${code}.plist`, `sprites_${code}.png`].map(fetchFile))
      .then((files) => { for (const [name, bytes] of files) FS.writeFile(`/assets/${name}`, bytes); })
      .catch(() => { ENV.LANG = 'en'; })
      .finally(() => removeRunDependency('language'));
  }];

  const ready = () => typeof Module._eng_resize === 'function' && Module.calledRun;
  const phone = window.matchMedia('(pointer: coarse)').matches;

  // The download's progress, from emscripten's status lines "... (done/total)".
  Module.setStatus = (text) => {
    const parts = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
    if (parts && Number(parts[2]) > 0) progress.style.width = `${Math.round(100 * parts[1] / parts[2])}%`;
  };

  // Where the game shows its frame, in device pixels of the game area: the
  // canvas magnified `scale` times with its top-left at (left, top), seen
  // through the rectangle `clip`.
  Module.engPlace = ({ left, top, scale, clip }) => {
    const ratio = window.devicePixelRatio || 1;
    const [clipLeft, clipTop, clipWidth, clipHeight] = clip;
    Object.assign(view.style, { left: `${clipLeft / ratio}px`, top: `${clipTop / ratio}px`,
                                width: `${clipWidth / ratio}px`, height: `${clipHeight / ratio}px` });
    Object.assign(canvas.style, { left: `${(left - clipLeft) / ratio}px`, top: `${(top - clipTop) / ratio}px`,
                                  width: `${canvas.width * scale / ratio}px`,
                                  height: `${canvas.height * scale / ratio}px` });
    loading.hidden = true;
  };

  // A phone held upright shows too little of a field made for landscape:
  // the game waits behind a picture asking to turn it.
  let upright = false;
  let background = false;
  function resize() {
    const ratio = window.devicePixelRatio || 1;
    const box = stage.getBoundingClientRect();
    const output = [Math.max(1, Math.round(box.width * ratio)), Math.max(1, Math.round(box.height * ratio))];
    const last = Module.engOutput;
    upright = phone && box.height > box.width;
    turn.hidden = !upright;
    updateBackground();
    if (last && last[0] === output[0] && last[1] === output[1]) return;
    Module.engOutput = output;
    if (ready()) Module._eng_resize();
  }
  Module.engOutput = null;
  if (window.ResizeObserver) new ResizeObserver(resize).observe(stage);
  window.addEventListener('resize', resize);
  window.addEventListener('orientationchange', resize);
  resize();

  // Hidden or upright: the game pauses, music stops, the store is written.
  function updateBackground() {
    const away = document.hidden || upright;
    if (testMode || away === background) return;
    background = away;
    Module.engAudio.setHidden(away);
    if (ready()) Module._eng_visibility(away ? 1 : 0);
  }
  document.addEventListener('visibilitychange', updateBackground);
  window.addEventListener('pagehide', () => {
    background = true;
    Module.engAudio.setHidden(true);
    if (ready()) Module._eng_visibility(1);
  });
  window.addEventListener('pageshow', updateBackground);

  if (testMode) return;

  // The audio context is made while the game downloads, not in the first tap.
  setTimeout(() => Module.engAudio.prepare(), 0);

  // Output pixels, y up from the game area's bottom-left, as the engine counts.
  function location(event) {
    const box = stage.getBoundingClientRect();
    const [width, height] = Module.engOutput;
    const x = (event.clientX - box.left) * width / box.width;
    const y = height - (event.clientY - box.top) * height / box.height;
    return [x, y];
  }

  // A browser may clear a site's storage when space runs short, unless asked
  // to keep it; asked once, on the first gesture.
  let persistAsked = false;
  function askToKeepStorage() {
    if (persistAsked) return;
    persistAsked = true;
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});
  }

  // Full screen is asked for on every tap while the page is not in it, so
  // it comes back on the next tap after the player left it.
  function askForFullscreen() {
    const root = document.documentElement;
    if (!root.requestFullscreen || document.fullscreenElement) return;
    root.requestFullscreen({ navigationUI: 'hide' })
      .then(() => (screen.orientation && screen.orientation.lock ? screen.orientation.lock('landscape') : null))
      .catch(() => {});
  }

  function onGesture(touch) {
    Module.engAudio.unlock();
    askToKeepStorage();
    if (touch) askForFullscreen();
  }

  stage.addEventListener('pointerdown', (event) => {
    event.preventDefault();
    const mouse = event.pointerType === 'mouse';
    onGesture(!mouse);
    if (mouse && event.button !== 0) return;
    stage.setPointerCapture(event.pointerId);
    if (ready()) Module._eng_pointer_down(event.pointerId, mouse ? 1 : 0, ...location(event));
  });
  stage.addEventListener('pointermove', (event) => {
    if (ready()) Module._eng_pointer_move(event.pointerId, ...location(event));
  });
  stage.addEventListener('pointerup', (event) => {
    if (ready()) Module._eng_pointer_up(event.pointerId, ...location(event));
  });
  stage.addEventListener('pointercancel', (event) => {
    if (ready()) Module._eng_pointer_cancel(event.pointerId);
  });
  stage.addEventListener('contextmenu', (event) => event.preventDefault());

  const ownKeys = new Set(['ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown', ' ', 'Enter', 'Escape']);
  function onKey(event, down) {
    if (event.ctrlKey || event.metaKey || event.altKey) return;
    if (ownKeys.has(event.key)) event.preventDefault();
    if (down) onGesture(false);
    if (event.repeat || !ready()) return;
    Module.ccall('eng_key', null, ['string', 'number'], [event.key, down ? 1 : 0]);
  }
  window.addEventListener('keydown', (event) => onKey(event, true));
  window.addEventListener('keyup', (event) => onKey(event, false));

  // The Gamepad API is polled: buttons of the standard mapping and the left
  // stick's x axis, sent when they change. Polling starts with the first
  // pad, so a page without one does no work between frames.
  const pads = new Map();
  let polling = false;
  function pollGamepads() {
    if (!navigator.getGamepads || ![...navigator.getGamepads()].some((pad) => pad)) {
      polling = false;
      return;
    }
    requestAnimationFrame(pollGamepads);
    if (!ready()) return;
    for (const pad of navigator.getGamepads()) {
      if (!pad || pad.mapping !== 'standard') continue;
      let last = pads.get(pad.index);
      if (!last) pads.set(pad.index, (last = { buttons: [], stick: 0 }));
      pad.buttons.forEach((button, index) => {
        const pressed = button.pressed ? 1 : 0;
        if ((last.buttons[index] || 0) !== pressed) Module._eng_pad_button(index, pressed);
        last.buttons[index] = pressed;
      });
      const stick = pad.axes.length > 0 ? pad.axes[0] : 0;
      if (stick !== last.stick) Module._eng_pad_stick(stick);
      last.stick = stick;
    }
  }
  window.addEventListener('gamepadconnected', () => {
    if (polling) return;
    polling = true;
    requestAnimationFrame(pollGamepads);
  });
  window.addEventListener('gamepaddisconnected', (event) => {
    pads.delete(event.gamepad.index);
    if (ready()) Module._eng_pad_lost();
  });

  // Beside the title's options panel the page offers what only a browser
  // has: full screen, and the whole game kept for offline play (every track
  // and every language's pictures fetched now; the service worker keeps
  // what it fetched). The panel is watched through the game's state.
  const extras = document.getElementById('extras');
  const fullscreenButton = document.getElementById('fullscreen');
  const offlineButton = document.getElementById('offline');
  const japanese = (navigator.language || '').startsWith('ja');
  const LABELS = japanese
    ? { enter: '全画面', leave: '全画面を終了', download: 'オフライン用にダウンロード', ready: 'オフラインで遊べます',
        progress: (done, all) => `ダウンロード中 ${done}/${all}`, failed: 'もう一度ダウンロード' }
    : { enter: 'Full screen', leave: 'Leave full screen', download: 'Download for offline',
        ready: 'Ready to play offline', progress: (done, all) => `Downloading ${done} of ${all}`,
        failed: 'Download again' };
  const offlineFiles = () => [...Module.engAudio.tracks().map((track) => `music/${track}.ogg`),
                              ...[...SHEETS].flatMap((code) => [`lang/sprites_${code}.plist`, `lang/sprites_${code}.png`])];
  const keepsOffline = () => 'serviceWorker' in navigator && !!navigator.serviceWorker.controller && !!window.caches;
  const allKept = () => Promise.all(offlineFiles().map((file) => caches.match(file, { ignoreSearch: true })))
    .then((found) => found.every((response) => !!response));

  function showFullscreenLabel() {
    fullscreenButton.textContent = document.fullscreenElement ? LABELS.leave : LABELS.enter;
  }
  fullscreenButton.hidden = !document.documentElement.requestFullscreen;
  showFullscreenLabel();
  document.addEventListener('fullscreenchange', showFullscreenLabel);
  fullscreenButton.addEventListener('click', () => {
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
    else askForFullscreen();
  });

  let downloading = false;
  function showOfflineState() {
    offlineButton.hidden = !keepsOffline();
    if (offlineButton.hidden || downloading) return;
    allKept().then((kept) => {
      if (downloading) return;
      offlineButton.disabled = kept;
      offlineButton.textContent = kept ? LABELS.ready : LABELS.download;
    }).catch(() => {});
  }
  offlineButton.addEventListener('click', async () => {
    if (downloading) return;
    downloading = true;
    offlineButton.disabled = true;
    const files = offlineFiles();
    let done = 0;
    let failed = false;
    for (const file of files) {
      offlineButton.textContent = LABELS.progress(done, files.length);
      try {
        const response = await fetch(file);
        if (!response.ok) throw new Error(response.statusText);
        await response.arrayBuffer();
      } catch {
        failed = true;
      }
      ++done;
    }
    // The worker files each answer as it passes: wait until every one is in.
    const end = Date.now() + 10000;
    while (!failed && !(await allKept()) && Date.now() < end) await new Promise((done) => setTimeout(done, 200));
    downloading = false;
    offlineButton.disabled = false;
    if (failed) offlineButton.textContent = LABELS.failed;
    else showOfflineState();
  });

  let optionsShown = false;
  setInterval(() => {
    if (!ready()) return;
    const shown = JSON.parse(Module.ccall('astro_state', 'string', [], [])).titleOptions === true;
    if (shown === optionsShown) return;
    optionsShown = shown;
    extras.hidden = !shown;
    if (shown) showOfflineState();
  }, 300);

  if ('serviceWorker' in navigator && window.isSecureContext) {
    window.addEventListener('load', () => navigator.serviceWorker.register('sw.js').catch(() => {}));
  }
})();
