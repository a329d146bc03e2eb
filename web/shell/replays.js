// Replay files in the page: on the game's Replays screen two small buttons
// appear, one that saves the newest kept run as a file (a Blob download) and
// one that opens a replay file (a file picker); the picked file's bytes are
// written into the game's in-memory file system and watched from there.
(() => {
  'use strict';
  const OPENED = '/opened.replay';
  const words = (navigator.language || 'en').startsWith('ja')
    ? { save: 'きろくを保存', open: 'リプレイを開く' }
    : { save: 'Save replay', open: 'Open replay' };

  const bar = document.createElement('div');
  bar.id = 'replay-files';
  bar.style.cssText = 'position:fixed;top:4px;right:4px;z-index:10;display:none;gap:4px;font:12px sans-serif';
  const save = document.createElement('button');
  save.id = 'replay-save';
  save.textContent = words.save;
  const open = document.createElement('button');
  open.id = 'replay-open';
  open.textContent = words.open;
  const picker = document.createElement('input');
  picker.id = 'replay-picker';
  picker.type = 'file';
  picker.accept = '.replay,application/octet-stream';
  picker.hidden = true;
  bar.append(save, open, picker);

  const ready = () => window.Module && Module.calledRun;
  const call = (name, args = []) => Module.ccall(name, 'string', args.map(() => 'string'), args);

  save.addEventListener('click', () => {
    if (!ready()) return;
    const path = call('astro_replay_latest');
    if (!path) return;
    const blob = new Blob([Module.FS.readFile(path)], { type: 'application/octet-stream' });
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = 'astrorescue-' + path.split('/').pop();
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  });

  open.addEventListener('click', () => picker.click());
  picker.addEventListener('change', async () => {
    const file = picker.files && picker.files[0];
    picker.value = '';
    if (!file || !ready()) return;
    Module.FS.writeFile(OPENED, new Uint8Array(await file.arrayBuffer()));
    const refused = call('astro_replay_open', [OPENED]);
    if (refused) console.warn('replay not opened: ' + refused);
  });

  // Shown only while the game is on its Replays screen.
  setInterval(() => {
    if (!ready()) return;
    const scene = JSON.parse(Module.ccall('astro_state', 'string', [], [])).scene;
    bar.style.display = scene === 'kReplaysScene' ? 'flex' : 'none';
  }, 250);

  document.addEventListener('DOMContentLoaded', () => document.body.append(bar));
  if (document.readyState !== 'loading') document.body.append(bar);
})();
