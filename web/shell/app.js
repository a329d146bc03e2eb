// The page around the game (engine/platform/WebPlatform): sizes the canvas
// to the page in device pixels, forwards pointers, keys and gamepads, tells
// the game when the page is hidden, unlocks audio and asks for fullscreen in
// landscape on the first touch, and registers the service worker that keeps
// the game playable offline.
'use strict';
(function () {
  const canvas = document.getElementById('game');
  const testMode = new URLSearchParams(location.search).has('test');
  const Module = window.Module;
  Module.canvas = canvas;
  Module.print = (text) => console.log(text);
  Module.printErr = (text) => console.warn(text);
  // The game picks its language from LANG, as on the desktop.
  Module.preRun = [() => { ENV.LANG = (navigator.language || 'en').replace('-', '_'); }];

  const ready = () => typeof Module._eng_resize === 'function' && Module.calledRun;

  // The display is the page's size in CSS pixels times the device pixel ratio.
  function resize() {
    const ratio = window.devicePixelRatio || 1;
    const box = canvas.getBoundingClientRect();
    const width = Math.max(1, Math.round(box.width * ratio));
    const height = Math.max(1, Math.round(box.height * ratio));
    if (canvas.width === width && canvas.height === height) return;
    canvas.width = width;
    canvas.height = height;
    if (ready()) Module._eng_resize();
  }
  resize();
  window.addEventListener('resize', resize);
  window.addEventListener('orientationchange', resize);

  if (testMode) return;

  // Output pixels, y up from the canvas's bottom-left, as the engine counts,
  // less the move that centred the frame (Module.engOffset).
  function location(event) {
    const box = canvas.getBoundingClientRect();
    const [offsetX, offsetY] = Module.engOffset || [0, 0];
    const x = (event.clientX - box.left) * canvas.width / box.width - offsetX;
    const y = canvas.height - (event.clientY - box.top) * canvas.height / box.height - offsetY;
    return [x, y];
  }

  let firstTouch = true;
  function onFirstGesture(touch) {
    Module.engAudio.unlock();
    if (!touch || !firstTouch) return;
    firstTouch = false;
    const root = document.documentElement;
    if (root.requestFullscreen && !document.fullscreenElement) {
      root.requestFullscreen({ navigationUI: 'hide' })
        .then(() => screen.orientation && screen.orientation.lock ? screen.orientation.lock('landscape') : null)
        .catch(() => {});
    }
  }

  canvas.addEventListener('pointerdown', (event) => {
    event.preventDefault();
    const mouse = event.pointerType === 'mouse';
    onFirstGesture(!mouse);
    if (mouse && event.button !== 0) return;
    canvas.setPointerCapture(event.pointerId);
    if (ready()) Module._eng_pointer_down(event.pointerId, mouse ? 1 : 0, ...location(event));
  });
  canvas.addEventListener('pointermove', (event) => {
    if (ready()) Module._eng_pointer_move(event.pointerId, ...location(event));
  });
  canvas.addEventListener('pointerup', (event) => {
    if (ready()) Module._eng_pointer_up(event.pointerId, ...location(event));
  });
  canvas.addEventListener('pointercancel', (event) => {
    if (ready()) Module._eng_pointer_cancel(event.pointerId);
  });
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());

  const ownKeys = new Set(['ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown', ' ', 'Enter', 'Escape']);
  function onKey(event, down) {
    if (event.ctrlKey || event.metaKey || event.altKey) return;
    if (ownKeys.has(event.key)) event.preventDefault();
    if (down) onFirstGesture(false);
    if (event.repeat || !ready()) return;
    Module.ccall('eng_key', null, ['string', 'number'], [event.key, down ? 1 : 0]);
  }
  window.addEventListener('keydown', (event) => onKey(event, true));
  window.addEventListener('keyup', (event) => onKey(event, false));

  // The Gamepad API is polled: buttons of the standard mapping and the left
  // stick's x axis, sent when they change.
  const pads = new Map();
  function pollGamepads() {
    requestAnimationFrame(pollGamepads);
    if (!ready() || !navigator.getGamepads) return;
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
  requestAnimationFrame(pollGamepads);
  window.addEventListener('gamepaddisconnected', (event) => {
    pads.delete(event.gamepad.index);
    if (ready()) Module._eng_pad_lost();
  });

  // Hidden: the game pauses, music stops, the store is written.
  function setHidden(hidden) {
    Module.engAudio.setHidden(hidden);
    if (ready()) Module._eng_visibility(hidden ? 1 : 0);
  }
  document.addEventListener('visibilitychange', () => setHidden(document.hidden));
  window.addEventListener('pagehide', () => setHidden(true));
  window.addEventListener('pageshow', () => setHidden(document.hidden));

  if ('serviceWorker' in navigator && window.isSecureContext) {
    window.addEventListener('load', () => navigator.serviceWorker.register('sw.js').catch(() => {}));
  }
})();
