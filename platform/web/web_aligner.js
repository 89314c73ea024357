// The word timings of a grown-up's recordings on the web page (web_aligner.cpp): once a take is
// kept, its WAV and its line go to the aligner's worker (align_worker.mjs), and the label track
// that comes back is kept as the take's "P_L.words.txt" in the recordings, as a take is.
//
// The aligner's files (the recogniser's script and WebAssembly, the en-US model, the dictionary of
// the book's words) come from the site alone, the first time the recording screen opens or a take
// is kept, never before: the file list the build wrote (its length and SHA-256 in the page's
// index), then each file, checked against it before it is used or kept, and kept in the site's
// cache, so that a visit without the network still aligns. A job belongs to its take: an answer
// for a take that was kept again, deleted or refused since is dropped. A failure leaves the line
// lit whole and says so once on the console; nothing of this leaves the device.
Module.storybookAligner = (function () {
  var index = null;
  try { index = JSON.parse(document.getElementById('packs').textContent).align || null; } catch (e) {}
  var files = null;  // the promise of the checked file list, while it stands
  var worker = null, pending = new Map(), nextJob = 1;
  var latest = new Map();  // the timings' path -> the job of its newest take

  function cacheName() { return Module.storybookData && Module.storybookData.cacheName; }

  function openCache() {
    if (!window.caches || !cacheName()) return Promise.resolve(null);
    return caches.open(cacheName()).catch(function () { return null; });
  }

  function hex(bytes) {
    var out = '';
    for (var i = 0; i < bytes.length; i++) out += (bytes[i] < 16 ? '0' : '') + bytes[i].toString(16);
    return out;
  }

  function sha256(data) {
    if (window.crypto && crypto.subtle && crypto.subtle.digest) {
      return crypto.subtle.digest('SHA-256', data).then(function (d) { return hex(new Uint8Array(d)); });
    }
    return Promise.resolve(Module.storybookData.sha256Here(new Uint8Array(data)));
  }

  function checked(url, data, length, digest) {
    if (data.byteLength !== length) return Promise.reject(new Error(url + ' has ' + data.byteLength + ' bytes, not ' + length));
    return sha256(data).then(function (d) {
      if (d !== digest) throw new Error(url + ' is not the file this build carries');
      return data;
    });
  }

  // Module scripts and WebAssembly are only run when they are served as what they are.
  function typeOf(url) {
    if (/\.m?js$/.test(url)) return 'text/javascript';
    if (/\.wasm$/.test(url)) return 'application/wasm';
    if (/\.json$/.test(url)) return 'application/json';
    return 'application/octet-stream';
  }

  // The file's checked bytes: the kept copy, or else the site's, which is then kept.
  function fetchChecked(cache, url, length, digest) {
    var hit = cache ? cache.match(url).catch(function () { return null; }) : Promise.resolve(null);
    return hit.then(function (response) {
      if (!response) return null;
      return response.arrayBuffer().then(function (data) { return checked(url, data, length, digest); })
        .catch(function () { return cache.delete(url).catch(function () {}).then(function () { return null; }); });
    }).then(function (kept) {
      if (kept) return kept;
      return fetch(url, { cache: 'no-cache' }).then(function (response) {
        if (!response.ok) throw new Error(url + ': the server answered ' + response.status);
        return response.arrayBuffer();
      }).then(function (data) { return checked(url, data, length, digest); }).then(function (data) {
        if (!cache) return data;
        return cache.put(url, new Response(data.slice(0), { headers: { 'Content-Type': typeOf(url) } }))
          .catch(function () {}).then(function () { return data; });
      });
    });
  }

  // Every file of the aligner in the cache, checked; the list of them. Fetched once while it
  // stands; after a failure the next take tries again.
  function prepare() {
    if (files) return files;
    files = openCache().then(function (cache) {
      if (!index) throw new Error('this build carries no aligner');
      return fetchChecked(cache, index.url, index.bytes, index.sha256).then(function (data) {
        var list = JSON.parse(new TextDecoder().decode(data));
        // One file after another: the book keeps the bandwidth it needs meanwhile.
        return list.files.reduce(function (done, f) {
          return done.then(function () { return fetchChecked(cache, list.base + f[0], f[1], f[2]); });
        }, Promise.resolve()).then(function () { return list; });
      });
    });
    files.catch(function () { files = null; });
    return files;
  }

  function stopWorker(why) {
    if (worker) worker.terminate();
    worker = null;
    pending.forEach(function (job) { job.reject(new Error(why)); });
    pending.clear();
  }

  function startWorker(list) {
    var base = new URL(list.base, location.href).href;
    worker = new Worker(base + 'align_worker.mjs', { type: 'module' });
    worker.onmessage = function (event) {
      var answer = event.data, job = pending.get(answer.job);
      if (!job) return;
      pending.delete(answer.job);
      if (answer.error) job.reject(new Error(answer.error)); else job.resolve(answer.labels);
      if (answer.broken) stopWorker(answer.error);
    };
    worker.onerror = function (event) {
      event.preventDefault();
      stopWorker('the aligner stopped (' + (event.message || 'its script cannot be run') + ')');
    };
    worker.postMessage({ init: { cache: cacheName(), base: base, files: list.files.map(function (f) { return f[0]; }) } });
  }

  function ask(list, pcm, text) {
    if (!worker) startWorker(list);
    var job = nextJob++;
    return new Promise(function (resolve, reject) {
      pending.set(job, { resolve: resolve, reject: reject });
      worker.postMessage({ job: job, pcm: pcm, text: text }, [pcm.buffer]);
    });
  }

  // The take as the recogniser hears it: 16 kHz mono.
  function pcmOf(take) {
    var Offline = window.OfflineAudioContext || window.webkitOfflineAudioContext;
    if (!Offline) return Promise.reject(new Error('this browser cannot decode the take'));
    return new Offline(1, 1, 16000).decodeAudioData(take.slice().buffer).then(function (sound) {
      return new Float32Array(sound.getChannelData(0));
    });
  }

  function readFile(path) {
    try { return FS.readFile(path); } catch (e) { return null; }
  }

  function same(a, b) {
    if (!a || !b || a.length !== b.length) return false;
    for (var i = 0; i < a.length; i++) if (a[i] !== b[i]) return false;
    return true;
  }

  function keep(out, labels) {
    var name = out.slice(out.lastIndexOf('/') + 1);
    var size = lengthBytesUTF8(labels) + 1, text = Module._malloc(size);
    var nameSize = lengthBytesUTF8(name) + 1, nameText = Module._malloc(nameSize);
    stringToUTF8(labels, text, size);
    stringToUTF8(name, nameText, nameSize);
    var error = Module._storybook_web_timings_made(nameText, text);
    Module._free(text);
    Module._free(nameText);
    if (error) throw new Error('they could not be kept (error ' + error + ')');
  }

  // The timings of `text` spoken in the WAV at `clip`, written to `out` when they are made.
  function align(clip, text, out) {
    var take = readFile(clip);
    var job = {};
    latest.set(out, job);
    var current = function () { return latest.get(out) === job && same(readFile(clip), take); };
    var made = take ? prepare().then(function (list) {
      return pcmOf(take).then(function (pcm) { return ask(list, pcm, text); });
    }) : Promise.reject(new Error('the take cannot be read'));
    made.then(function (labels) {
      if (!Module.storybookPage || !Module.storybookPage.running || !current()) return;
      keep(out, labels);
      latest.delete(out);
    }).catch(function (error) {
      if (latest.get(out) !== job) return;  // a newer take's answer is what counts
      latest.delete(out);
      console.warn('storybook: no word timings for the recording ' + clip + ' (' + error.message +
                   '); its line is lit whole');
    });
  }

  return {
    // Fetches what the aligner needs ahead of the first take (the recording screen is open).
    // Should it fail, the first take kept tries again and says why.
    prepare: function () { prepare().catch(function () {}); },
    align: align,
  };
})();
