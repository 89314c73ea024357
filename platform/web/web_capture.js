// The microphone for WebCapture (web_capture.cpp): one take at a time, from getUserMedia through a
// Web Audio graph of its own, its samples kept here until the book collects them each frame. The
// context is made inside the grown-up's tap, so the browser lets it run; the microphone is let go
// (its tracks stopped, the context closed) as soon as the take ends, so the browser's recording
// light goes out with it.
Module.storybookCapture = (function () {
  var ASKING = 0, RUNNING = 1, REFUSED = 2, NO_MICROPHONE = 3, FAILED = 4, STOPPED = 5;
  var take = null;  // { state, detail, rate, chunks, offset, context, stream, node }

  function release(t) {
    if (t.stream) t.stream.getTracks().forEach(function (track) { track.stop(); });
    if (t.node) { t.node.onaudioprocess = null; t.node.disconnect(); }
    if (t.context) t.context.close().catch(function () {});
    t.stream = t.node = t.context = null;
  }

  function end(t, state, detail) {
    t.state = state;
    t.detail = detail;
    release(t);
  }

  // What the browser's refusal means to the book.
  function stateOf(error) {
    var name = error && error.name;
    if (name === 'NotAllowedError' || name === 'SecurityError') return REFUSED;
    if (name === 'NotFoundError' || name === 'OverconstrainedError' || name === 'NotReadableError') return NO_MICROPHONE;
    return FAILED;
  }

  function start() {
    stop();
    var t = { state: ASKING, detail: '', rate: 0, chunks: [], offset: 0, context: null, stream: null, node: null };
    take = t;
    var devices = navigator.mediaDevices;
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!devices || !devices.getUserMedia || !Context) {
      end(t, NO_MICROPHONE, 'this browser offers the page no microphone');
      return 0;
    }
    try { t.context = new Context(); } catch (e) {
      end(t, NO_MICROPHONE, 'no sound input: ' + e.message);
      return 0;
    }
    // The voice as it is: the book trims and levels a take itself.
    devices.getUserMedia({ audio: { echoCancellation: false, noiseSuppression: false, autoGainControl: false } })
      .then(function (stream) {
        if (take !== t || t.state !== ASKING) { stream.getTracks().forEach(function (k) { k.stop(); }); return; }
        t.stream = stream;
        var source = t.context.createMediaStreamSource(stream);
        // A script processor is still the one node every browser with getUserMedia runs; its
        // output is silence, connected only so the browser keeps calling it.
        var node = t.context.createScriptProcessor(4096, 1, 1);
        node.onaudioprocess = function (e) {
          if (take === t && t.state === RUNNING) t.chunks.push(new Float32Array(e.inputBuffer.getChannelData(0)));
        };
        source.connect(node);
        node.connect(t.context.destination);
        t.node = node;
        t.rate = t.context.sampleRate;
        t.state = RUNNING;
        stream.getAudioTracks().forEach(function (track) {
          track.onended = function () { if (take === t && t.state === RUNNING) end(t, FAILED, 'the microphone went away'); };
        });
        if (t.context.state === 'suspended') t.context.resume().catch(function () {});
      }, function (error) {
        if (take !== t || t.state !== ASKING) return;
        end(t, stateOf(error), (error && error.name) + ': ' + (error && error.message));
      });
    return 1;
  }

  function stop() {
    if (!take) return;
    if (take.state === ASKING || take.state === RUNNING) take.state = STOPPED;
    release(take);
  }

  function available() {
    if (!take) return 0;
    var n = -take.offset;
    take.chunks.forEach(function (c) { n += c.length; });
    return n;
  }

  // `count` samples, as 16-bit integers, to the module's memory at `out`.
  function drain(out, count) {
    var at = out >> 1, left = count;
    while (left > 0 && take.chunks.length) {
      var chunk = take.chunks[0];
      var n = Math.min(left, chunk.length - take.offset);
      for (var i = 0; i < n; i++) {
        var s = Math.max(-1, Math.min(1, chunk[take.offset + i]));
        HEAP16[at++] = s < 0 ? Math.round(s * 32768) : Math.round(s * 32767);
      }
      left -= n;
      take.offset += n;
      if (take.offset === chunk.length) { take.chunks.shift(); take.offset = 0; }
    }
  }

  return {
    start: start,
    stop: stop,
    state: function () { return take ? take.state : STOPPED; },
    rate: function () { return take ? take.rate : 0; },
    detail: function () { return take ? take.detail : ''; },
    available: available,
    drain: drain,
  };
})();
