// The page side of the game's WebAudio backend (engine/audio/WebAudioEngine):
// sounds arrive as 16-bit PCM and become AudioBuffers once the audio
// context exists. Browsers only let audio start from a user gesture, so the
// context is made and resumed by unlock() on the first touch, click or key;
// until then effects are dropped and the music asked for waits.
'use strict';
var Module = window.Module || {};
window.Module = Module;
Module.engAudio = (function () {
  let context = null;
  let effectsGain = null;
  let musicGain = null;
  const volumes = { effects: 1, music: 1 };
  const sounds = new Map();
  let nextSound = 1;
  const effects = new Map(); // effect id -> source node
  let music = null; // { sound, loop, offset, paused, source, startedAt }

  // The last stage before the speakers: a soft clipper that leaves the mix
  // alone up to -4.4 dBFS and bends anything louder (up to +6 dBFS) under
  // -1.2 dBFS, oversampled so that the bend adds no aliasing.
  function outputStage(ctx) {
    const range = 2, knee = 0.6, ceiling = 0.87, points = 4097;
    const curve = new Float32Array(points);
    for (let i = 0; i < points; ++i) {
      const x = range * (2 * i / (points - 1) - 1), a = Math.abs(x);
      const y = a <= knee ? a : knee + (ceiling - knee) * Math.tanh((a - knee) / (ceiling - knee));
      curve[i] = Math.sign(x) * y;
    }
    const input = ctx.createGain();
    input.gain.value = 1 / range; // the curve spans -range..range
    const shaper = ctx.createWaveShaper();
    shaper.curve = curve;
    shaper.oversample = '4x';
    input.connect(shaper);
    shaper.connect(ctx.destination);
    return input;
  }

  function running() { return context !== null && context.state === 'running'; }

  function bufferOf(sound) {
    if (!sound.buffer) {
      const buffer = context.createBuffer(sound.channels, sound.frames, sound.rate);
      for (let c = 0; c < sound.channels; ++c) {
        const data = buffer.getChannelData(c);
        for (let i = 0; i < sound.frames; ++i) data[i] = sound.pcm[i * sound.channels + c] / 32768;
      }
      sound.buffer = buffer;
      sound.pcm = null;
    }
    return sound.buffer;
  }

  function stopMusicSource() {
    if (music && music.source) {
      music.source.onended = null;
      music.source.stop();
      music.source.disconnect();
      music.source = null;
    }
  }

  function startMusic() {
    if (!running() || !music || music.paused || music.source) return;
    const sound = sounds.get(music.sound);
    if (!sound) return;
    const source = context.createBufferSource();
    source.buffer = bufferOf(sound);
    source.loop = music.loop;
    source.connect(musicGain);
    const offset = music.offset % source.buffer.duration;
    source.start(0, offset);
    music.startedAt = context.currentTime - offset;
    music.source = source;
    source.onended = () => { if (music && music.source === source) music.source = null; };
  }

  return {
    add(channels, rate, pcm) {
      const id = nextSound++;
      sounds.set(id, { channels, rate, frames: pcm.length / channels, pcm: new Int16Array(pcm), buffer: null });
      return id;
    },
    remove(id) { sounds.delete(id); },
    play(id, effect) {
      const sound = sounds.get(id);
      if (!running() || !sound) return;
      const source = context.createBufferSource();
      source.buffer = bufferOf(sound);
      source.connect(effectsGain);
      source.onended = () => effects.delete(effect);
      effects.set(effect, source);
      source.start();
    },
    stop(effect) {
      const source = effects.get(effect);
      if (source) { source.stop(); effects.delete(effect); }
    },
    music(id, loop) {
      stopMusicSource();
      music = { sound: id, loop, offset: 0, paused: false, source: null, startedAt: 0 };
      startMusic();
    },
    musicStop() { stopMusicSource(); music = null; },
    musicPause(paused) {
      if (!music) return;
      if (paused && !music.paused) {
        if (music.source) music.offset = context.currentTime - music.startedAt;
        stopMusicSource();
        music.paused = true;
      } else if (!paused && music.paused) {
        music.paused = false;
        startMusic();
      }
    },
    volume(isMusic, value) {
      volumes[isMusic ? 'music' : 'effects'] = value;
      const gain = isMusic ? musicGain : effectsGain;
      if (gain) gain.gain.value = value;
    },
    // From a user gesture: make the context, or wake it, and start what waits.
    unlock() {
      if (!context) {
        const Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) return;
        context = new Context();
        effectsGain = context.createGain();
        musicGain = context.createGain();
        effectsGain.gain.value = volumes.effects;
        musicGain.gain.value = volumes.music;
        const output = outputStage(context);
        effectsGain.connect(output);
        musicGain.connect(output);
      }
      if (context.state !== 'running' && !document.hidden) {
        context.resume().then(startMusic, () => {});
      }
    },
    // The page was hidden or shown again: nothing sounds while it is away.
    setHidden(hidden) {
      if (!context) return;
      if (hidden) context.suspend().catch(() => {});
      else context.resume().then(startMusic, () => {});
    },
  };
})();
