// The page's sound player, called by WebAudioBackend (web_audio.cpp). Files are read from the
// module's file system (the asset pack) and decoded once by the browser. A browser lets sound
// start only after a touch, a click or a key: the context waits suspended until then, the
// music is started as soon as it runs, and effects asked for before that are skipped (a burst
// of old taps at the first touch would be worse than silence).
Module.storybookAudio = (function () {
  var AudioContextClass = window.AudioContext || window.webkitAudioContext;
  var ctx = AudioContextClass ? new AudioContextClass() : null;
  var gains = [];  // music, effects, master
  if (ctx) {
    var master = ctx.createGain();
    master.connect(ctx.destination);
    for (var i = 0; i < 2; i++) {
      var g = ctx.createGain();
      g.connect(master);
      gains.push(g);
    }
    gains.push(master);
  } else {
    console.warn('storybook: this browser has no Web Audio; the book stays silent');
  }
  var buffers = new Map();  // path -> Promise of an AudioBuffer, or of null when it cannot be decoded
  var music = null;  // { path, loop, buffer, source, startedAt, offset, paused }
  var effects = new Map();  // handle -> { path, loop, buffer, source, startedAt, offset, paused }
  var effectsPaused = false;
  var waiters = [];

  function running() { return ctx && ctx.state === 'running'; }

  // A clip without a gapless tag decodes with the MP3 decoder's own delay before its first
  // sample (`lead` seconds, web_audio.cpp): it is cut off, so the clip starts where its timings count.
  function withoutLead(buffer, lead) {
    var cut = Math.min(buffer.length - 1, Math.round(lead * buffer.sampleRate));
    if (!(cut > 0)) return buffer;
    var out = ctx.createBuffer(buffer.numberOfChannels, buffer.length - cut, buffer.sampleRate);
    for (var c = 0; c < buffer.numberOfChannels; c++) out.copyToChannel(buffer.getChannelData(c).subarray(cut), c);
    return out;
  }

  function decode(path, lead) {
    if (!ctx) return Promise.resolve(null);
    var p = buffers.get(path);
    if (p) return p;
    var data = Module.storybookData;
    if (data && data.coming(path)) {
      // A file still downloading (the splash's sounds come after its first frame): decoded once it
      // is in, with its lead read from it then. Whoever plays it meanwhile waits for that.
      p = new Promise(function (resolve) {
        data.whenIn(path, function () {
          if (buffers.get(path) === p) resolve(decodeFile(path, leadOf(path)));
          else resolve(null);  // unloaded meanwhile
        });
      });
    } else {
      p = decodeFile(path, lead);
    }
    buffers.set(path, p);
    return p;
  }

  // The MP3 decoder's lead of a file, as the engine reads it (web_audio.cpp).
  function leadOf(path) {
    var size = lengthBytesUTF8(path) + 1, text = _malloc(size);
    stringToUTF8(path, text, size);
    var lead = Module._storybook_web_sound_lead(text);
    _free(text);
    return lead;
  }

  function decodeFile(path, lead) {
    var bytes;
    try {
      bytes = FS.readFile(path);
    } catch (e) {
      return Promise.resolve(null);  // the engine already warned about a missing file
    }
    // decodeAudioData takes the buffer over, so it gets a copy of the file's bytes.
    var copy = bytes.slice().buffer;
    return new Promise(function (resolve) {
      ctx.decodeAudioData(copy, function (buffer) { resolve(withoutLead(buffer, lead || 0)); }, function () {
        console.warn('storybook: the browser cannot decode ' + path + '; it stays silent');
        resolve(null);
      });
    });
  }

  // Starts `item` (music or an effect) at its offset; `onEnd` runs when a non-looping one ends.
  // A stretch of a clip (item.length > 0) plays from item.from for item.length seconds.
  function start(item, gain, onEnd) {
    var source = ctx.createBufferSource();
    source.buffer = item.buffer;
    source.loop = item.loop;
    source.connect(gain);
    var offset = item.loop ? item.offset % item.buffer.duration : item.offset;
    if (item.length > 0) {
      item.source = source;
      item.startedAt = ctx.currentTime - offset;
      source.onended = function () {
        if (item.source === source) {
          item.source = null;
          if (onEnd) onEnd();
        }
      };
      var from = Math.min(item.from + offset, item.buffer.duration);
      source.start(0, from, Math.max(0, Math.min(item.length - offset, item.buffer.duration - from)));
      return;
    }
    source.onended = function () {
      if (item.source === source) {
        item.source = null;
        if (onEnd) onEnd();
      }
    };
    item.source = source;
    item.startedAt = ctx.currentTime - offset;
    source.start(0, Math.min(offset, item.buffer.duration));
  }

  // Stops `item`'s source and keeps where it was, to be resumed from there.
  function halt(item) {
    if (!item.source) return;
    item.offset = ctx.currentTime - item.startedAt;
    var source = item.source;
    item.source = null;
    try { source.stop(); } catch (e) {}
  }

  function startMusic() {
    if (!music || !music.buffer || music.paused || music.source || music.ended || !running()) return;
    start(music, gains[0], function () { music.ended = true; });
  }

  function whenRunning() {
    startMusic();
    while (waiters.length) waiters.shift()();
  }

  if (ctx) {
    ctx.onstatechange = function () { if (running()) whenRunning(); };
    var unlock = function () {
      if (!running()) ctx.resume().then(whenRunning, function () {});
    };
    ['pointerdown', 'touchend', 'mousedown', 'keydown'].forEach(function (type) {
      window.addEventListener(type, unlock, { capture: true, passive: true });
    });
  }

  return {
    // Whether sound waits for a first touch (the page says so).
    waitsForTouch: function () { return !!ctx && !running(); },
    onRunning: function (fn) { if (running()) fn(); else waiters.push(fn); },
    playMusic: function (path, loop) {
      if (music) halt(music);
      var item = { path: path, loop: loop, buffer: null, source: null, startedAt: 0, offset: 0, paused: false, ended: false };
      music = item;
      decode(path).then(function (buffer) {
        if (music !== item || !buffer) return;
        item.buffer = buffer;
        startMusic();
      });
    },
    stopMusic: function (release) {
      if (!music) return;
      halt(music);
      if (release) buffers.delete(music.path);
      music = null;
    },
    pauseMusic: function () {
      if (!music) return;
      halt(music);
      music.paused = true;
    },
    resumeMusic: function () {
      if (!music || !music.paused) return;
      music.paused = false;
      startMusic();
    },
    isMusicPlaying: function () { return !!music && !music.paused && !music.ended; },
    playEffect: function (path, handle, loop, lead, from, length) {
      if (!running()) return;
      var item = { path: path, loop: loop, buffer: null, source: null, startedAt: 0, offset: 0, paused: effectsPaused,
                   from: from || 0, length: length || 0 };
      effects.set(handle, item);
      decode(path, lead).then(function (buffer) {
        if (effects.get(handle) !== item) return;  // stopped before it was decoded
        if (!buffer) { effects.delete(handle); return; }
        item.buffer = buffer;
        if (!item.paused) start(item, gains[1], function () { effects.delete(handle); });
      });
    },
    // Seconds of the effect heard so far by the context's own clock (0 while it is still being
    // decoded); -1 when it is not playing.
    effectPosition: function (handle) {
      var item = effects.get(handle);
      if (!item) return -1;
      if (!item.source) return item.offset;
      var heard = Math.max(0, ctx.currentTime - item.startedAt);
      return item.length > 0 ? Math.min(heard, item.length) : heard;
    },
    stopEffect: function (handle) {
      var item = effects.get(handle);
      if (!item) return;
      effects.delete(handle);
      halt(item);
    },
    stopAllEffects: function () {
      effects.forEach(halt);
      effects.clear();
    },
    pauseAllEffects: function () {
      effectsPaused = true;
      effects.forEach(function (item) {
        halt(item);
        item.paused = true;
      });
    },
    resumeAllEffects: function () {
      effectsPaused = false;
      effects.forEach(function (item, handle) {
        if (!item.paused) return;
        item.paused = false;
        if (item.buffer && running()) start(item, gains[1], function () { effects.delete(handle); });
      });
    },
    preload: function (path, lead) { decode(path, lead); },
    unload: function (path) { buffers.delete(path); },
    setGain: function (which, volume) {
      if (gains[which]) gains[which].gain.value = Math.min(1, Math.max(0, volume));
    },
    end: function () {
      this.stopMusic(true);
      this.stopAllEffects();
    },
    // For tests: the context whose clock the effects' positions follow.
    context: function () { return ctx; },
    // For tests: a Promise of the seconds a sound plays for as it was decoded (-1 when it was not).
    seconds: function (path) {
      var p = buffers.get(path);
      return p ? p.then(function (b) { return b ? b.duration : -1; }) : Promise.resolve(-1);
    },
    // For tests and the figures: what sounds now.
    state: function () {
      return {
        context: ctx ? ctx.state : 'none',
        music: music ? { path: music.path, loop: music.loop, paused: music.paused, sounding: !!music.source } : null,
        effects: effects.size,
        master: gains[2] ? gains[2].gain.value : 0,
      };
    },
  };
})();
