// The page side of the game's WebAudio backend (engine/audio/WebAudioEngine):
// effects arrive as Ogg Vorbis files, decoded at once off the page's thread
// (an OfflineAudioContext needs no gesture), or as 16-bit PCM that becomes
// an AudioBuffer once the audio context exists. Music streams: each track is its own file (music/NAME.ogg), fetched
// whole when the game first asks for it (the service worker keeps it for
// offline play) and played by one media element that the browser decodes as
// it plays, off the page's thread, so a track is never held decoded and a
// scene change never waits for one. Where the browser's media element cannot
// play Ogg, the track is decoded by decodeAudioData (also off the thread) and
// only the one playing is kept.
// Browsers only let audio start from a user gesture, so the context, made
// while the game downloads (prepare()), is resumed by unlock() on the first
// touch, click or key (which makes it where prepare() could not); until then
// effects are dropped and the music asked for waits. Every unlock starts
// what waits, whatever state the context was made in.
'use strict';
var Module = window.Module || {};
window.Module = Module;
Module.engAudio = (function () {
  // The tracks the build holds (web.sh fills the list).
  const TRACKS = new Set([/* @TRACKS@ */]);
  // Fetched tracks kept as compressed blobs: the one playing and the next few.
  const KEPT_TRACKS = 4;
  // An effect whose decoding ends later than this after it was asked for stays silent.
  const LATE_EFFECT_MS = 150;

  let context = null;
  let effectsGain = null;
  let musicGain = null;
  const volumes = { effects: 1, music: 1 };
  const sounds = new Map();
  let nextSound = 1;
  const effects = new Map(); // effect id -> source node
  const fetched = new Map(); // track -> Promise of a blob URL, oldest first
  let player = null; // the media element the music plays through, made with the context
  let streams = false; // whether `player` plays Ogg
  let music = null; // { track, loop, paused, started, offset, source, startedAt, buffer }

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

  // Decodes at the file's own rate; playing resamples to the context's.
  function decodeEffect(sound, bytes) {
    const Offline = window.OfflineAudioContext || window.webkitOfflineAudioContext;
    if (!Offline) return;
    const decoder = new Offline(1, 1, 22050);
    sound.decoding = decoder.decodeAudioData(bytes.buffer).then((buffer) => {
      sound.buffer = buffer;
      sound.decoding = null;
      return buffer;
    }, () => { sound.decoding = null; return null; });
  }

  function bufferOf(sound) {
    if (!sound.buffer && sound.pcm) {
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

  function fetchTrack(track) {
    if (!TRACKS.has(track)) return null;
    let url = fetched.get(track);
    if (url) {
      fetched.delete(track); // most recent last
    } else {
      url = fetch(`music/${track}.ogg`)
        .then((response) => (response.ok ? response.blob() : Promise.reject(new Error(response.statusText))))
        .then((blob) => URL.createObjectURL(blob));
      url.catch(() => fetched.delete(track));
    }
    fetched.set(track, url);
    for (const [old, oldUrl] of fetched) {
      if (fetched.size <= KEPT_TRACKS) break;
      if (music && music.track === old) continue;
      fetched.delete(old);
      oldUrl.then((blobUrl) => URL.revokeObjectURL(blobUrl), () => {});
    }
    return url;
  }

  function stopMusicSource() {
    if (!music) return;
    if (music.source) {
      music.source.onended = null;
      music.source.stop();
      music.source.disconnect();
      music.source = null;
    }
    if (player && music.started) player.pause();
  }

  function releaseMusic() {
    stopMusicSource();
    if (player && player.getAttribute('src')) {
      player.removeAttribute('src');
      player.load(); // lets the decoder go
    }
    music = null;
  }

  // A track that could not be fetched or played stays silent.
  function startMusic() {
    if (!running() || !music || music.paused) return;
    const current = music;
    if (current.started) {
      if (streams) player.play().catch(() => {});
      else startBuffer(current);
      return;
    }
    if (current.loading) return;
    current.loading = true;
    const url = fetchTrack(current.track);
    if (!url) return;
    url.then((blobUrl) => {
      if (music !== current) return null;
      if (!streams) return decodeTrack(current, blobUrl);
      player.src = blobUrl;
      player.loop = current.loop;
      current.started = true;
      if (!current.paused && running()) return player.play();
      return null;
    }).catch(() => {});
  }

  function decodeTrack(current, blobUrl) {
    return fetch(blobUrl).then((response) => response.arrayBuffer())
      .then((bytes) => context.decodeAudioData(bytes))
      .then((buffer) => {
        if (music !== current) return;
        current.buffer = buffer;
        current.started = true;
        if (!current.paused) startBuffer(current);
      });
  }

  function startBuffer(current) {
    if (current.source || !current.buffer) return;
    const source = context.createBufferSource();
    source.buffer = current.buffer;
    source.loop = current.loop;
    source.connect(musicGain);
    const offset = current.offset % current.buffer.duration;
    source.start(0, offset);
    current.startedAt = context.currentTime - offset;
    current.source = source;
    source.onended = () => { if (current.source === source) current.source = null; };
  }

  function makeContext() {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return false;
    context = new Context();
    effectsGain = context.createGain();
    musicGain = context.createGain();
    effectsGain.gain.value = volumes.effects;
    musicGain.gain.value = volumes.music;
    const output = outputStage(context);
    effectsGain.connect(output);
    musicGain.connect(output);
    player = new Audio();
    player.preload = 'auto';
    streams = player.canPlayType('audio/ogg; codecs="vorbis"') !== '' && !!context.createMediaElementSource;
    if (streams) context.createMediaElementSource(player).connect(musicGain);
    context.addEventListener('statechange', startMusic);
    return true;
  }

  return {
    add(channels, rate, pcm) {
      const id = nextSound++;
      sounds.set(id, { channels, rate, frames: pcm.length / channels, pcm: new Int16Array(pcm), buffer: null });
      return id;
    },
    addEncoded(bytes) {
      const id = nextSound++;
      const sound = { buffer: null, pcm: null, decoding: null };
      sounds.set(id, sound);
      decodeEffect(sound, bytes);
      return id;
    },
    remove(id) { sounds.delete(id); },
    play(id, effect) {
      const sound = sounds.get(id);
      if (!running() || !sound) return;
      // Asked for while still decoding (right after its preload): it plays
      // when ready, unless that is too late to belong to what asked.
      if (!sound.buffer && sound.decoding) {
        const asked = performance.now();
        sound.decoding.then((buffer) => {
          if (buffer && performance.now() - asked < LATE_EFFECT_MS && sounds.get(id) === sound) this.play(id, effect);
        });
        return;
      }
      const buffer = bufferOf(sound);
      if (!buffer) return;
      const source = context.createBufferSource();
      source.buffer = buffer;
      source.connect(effectsGain);
      source.onended = () => effects.delete(effect);
      effects.set(effect, source);
      source.start();
    },
    stop(effect) {
      const source = effects.get(effect);
      if (source) { source.stop(); effects.delete(effect); }
    },
    hasTrack(track) { return TRACKS.has(track); },
    tracks() { return [...TRACKS]; },
    fetchTrack(track) { fetchTrack(track); },
    music(track, loop) {
      releaseMusic();
      music = { track, loop, paused: false, started: false, loading: false, offset: 0, source: null, startedAt: 0,
                buffer: null };
      startMusic();
    },
    musicStop() { releaseMusic(); },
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
    // Makes the context ahead of the first gesture (it waits suspended):
    // making one costs the page a long moment on a slow phone, which the
    // gesture's own frame should not pay.
    prepare() {
      if (!context) makeContext();
    },
    // From a user gesture: make the context, or wake it, and start what
    // waits. A context made inside the gesture may already run.
    unlock() {
      if (!context && !makeContext()) return;
      if (document.hidden) return;
      if (context.state !== 'running') context.resume().then(startMusic, () => {});
      startMusic();
    },
    // The page was hidden or shown again: nothing sounds while it is away.
    setHidden(hidden) {
      if (!context) return;
      if (hidden) {
        if (player && music && music.started && streams) player.pause();
        context.suspend().catch(() => {});
      } else {
        context.resume().then(startMusic, () => {});
      }
    },
    // What the page's tests and measuring scripts read: the context's state,
    // the track asked for and whether it sounds, and the bytes of decoded
    // audio the page holds.
    status() {
      let decoded = 0;
      for (const sound of sounds.values()) {
        if (sound.buffer) decoded += sound.buffer.length * sound.buffer.numberOfChannels * 4;
        else if (sound.pcm) decoded += sound.pcm.byteLength;
      }
      if (music && music.buffer) decoded += music.buffer.length * music.buffer.numberOfChannels * 4;
      const sounding = !!music && music.started && !music.paused && running() &&
        (streams ? !player.paused : !!music.source);
      return { context: context ? context.state : 'none', track: music ? music.track : null, sounding,
               streams, fetched: [...fetched.keys()], decoded };
    },
  };
})();
