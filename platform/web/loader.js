  // The book's files come in packs, scene by scene: the splash's before the book starts, then the
  // menu's, then in the background the others, those of the scenes the running one leads to
  // first (the order in which the book decodes pictures ahead). Each pack is checked against the
  // length and SHA-256 the build wrote into the index before it is used or kept: a copy that does
  // not match is thrown away, the kept one and the downloaded one alike. A good pack is written
  // into the module's file system and kept in the site's cache, so the next visit needs no server.
  // A scene asked for before its packs are in waits for them; a pack that cannot be had (not on
  // the server, damaged every time, no network) is tried a few times, ever later, and then given
  // up, and whoever waits for it is told.
  // The page carries only the splash's file list: the others (most of the index) are the
  // `contents` file, fetched, checked and kept like a pack once the first frame is drawn, so that
  // the page the first frame waits for stays small. Until it is in, no later pack is written.
  var storybookData = (function () {
    var index = JSON.parse(document.getElementById('packs').textContent);
    var cacheName = '@CACHE@';
    var packs = new Map();  // name -> { name, url, bytes, sha256, files, state, data, received, ... }
    index.packs.forEach(function (p) {
      packs.set(p.name, { name: p.name, url: p.url, bytes: p.bytes, sha256: p.sha256, files: p.files || null,
                          state: 'waiting', data: null, received: 0, writtenMs: null, tries: 0, timer: null });
    });
    var packOfFile = new Map();
    // Who waits for a file of a pack still coming in (the splash's sounds): path -> [fn].
    var fileWaiters = new Map();
    function known(p) {
      if (p.files) p.files.forEach(function (f) { packOfFile.set(f[0], p.name); });
    }
    packs.forEach(known);
    // The pictures the book asked to have ahead before the file lists were in (asked again then).
    var aheadPaths = [];
    var queue = index.packs.map(function (p) { return p.name; });
    // Only the splash's pack until the book has drawn its first frame: nothing else takes from
    // the bandwidth the page's own script needs first.
    var inFlight = 0, maxInFlight = 2, going = false;
    var fs = null;
    var onSplash = null, onProgress = null, onUnavailable = null;
    // After a failed try the next comes this much later; after the last the pack is given up.
    var retryMs = [500, 1000, 2000];
    // A download that brings no byte for this long is cut off and counts as failed.
    var stallMs = 10000;
    // The scene the book waits for, while it waits.
    var waitingFor = null;

    function openCache() {
      if (!window.caches) return Promise.resolve(null);
      return caches.open(cacheName).catch(function () { return null; });
    }

    function needs(scene) { return index.scenes[scene] || queue; }

    // The pack's bytes, from the cache or else the network, checked; only a good download is kept.
    function load(pack) {
      return openCache().then(function (cache) {
        var hit = cache ? cache.match(pack.url).catch(function () { return null; }) : Promise.resolve(null);
        return hit.then(function (response) {
          if (!response) return download(pack, cache);
          return response.arrayBuffer().then(function (data) { return checked(pack, data); }).catch(function (error) {
            console.warn('storybook: the kept copy of ' + pack.url + ' is damaged (' + error.message +
                         '); it is thrown away and fetched again');
            return cache.delete(pack.url).catch(function () {}).then(function () { return download(pack, cache); });
          });
        });
      });
    }

    function download(pack, cache) {
      var control = window.AbortController ? new AbortController() : null;
      var watch = { control: control, timer: null };
      stalls(watch);
      // A try after a failed one goes past any copy the browser may have kept of the bad answer.
      var options = { cache: pack.tries > 0 ? 'reload' : 'default' };
      if (control) options.signal = control.signal;
      return fetch(pack.url, options).then(function (response) {
        if (!response.ok) {
          var error = new Error('the server answered ' + response.status);
          error.status = response.status;
          throw error;
        }
        return read(pack, response, watch);
      }).then(function (data) {
        clearTimeout(watch.timer);
        return checked(pack, data);
      }, function (error) {
        clearTimeout(watch.timer);
        throw error;
      }).then(function (data) {
        if (cache) {
          cache.put(pack.url, new Response(data.slice(0), { headers: { 'Content-Type': 'application/octet-stream' } }))
            .catch(function () {});
        }
        return data;
      });
    }

    // (Re)starts the stall watch of a download.
    function stalls(watch) {
      clearTimeout(watch.timer);
      if (watch.control) watch.timer = setTimeout(function () { watch.control.abort(); }, stallMs);
    }

    // Read as it streams in, so the first pack can show how far it has come.
    function read(pack, response, watch) {
      if (!response.body || !response.body.getReader) return response.arrayBuffer();
      var reader = response.body.getReader(), chunks = [];
      pack.received = 0;
      function next() {
        return reader.read().then(function (step) {
          if (step.done) {
            var out = new Uint8Array(pack.received), at = 0;
            chunks.forEach(function (c) { out.set(c, at); at += c.length; });
            return out.buffer;
          }
          stalls(watch);
          chunks.push(step.value);
          pack.received += step.value.length;
          if (onProgress && pack.name === 'splash') onProgress(pack.received / Math.max(1, pack.bytes));
          return next();
        });
      }
      return next();
    }

    // The bytes, when they are the pack the build wrote.
    function checked(pack, data) {
      if (data.byteLength !== pack.bytes) {
        return Promise.reject(new Error(data.byteLength + ' bytes, not ' + pack.bytes));
      }
      return sha256(data).then(function (digest) {
        if (digest !== pack.sha256) throw new Error('its SHA-256 is ' + digest + ', not ' + pack.sha256);
        return data;
      });
    }

    function sha256(data) {
      if (window.crypto && crypto.subtle && crypto.subtle.digest) {
        return crypto.subtle.digest('SHA-256', data).then(function (d) { return hex(new Uint8Array(d)); });
      }
      // A page served without https has no SubtleCrypto: the same digest, computed here.
      return Promise.resolve(sha256Here(new Uint8Array(data)));
    }

    function hex(bytes) {
      var out = '';
      for (var i = 0; i < bytes.length; i++) out += (bytes[i] < 16 ? '0' : '') + bytes[i].toString(16);
      return out;
    }

    function sha256Here(bytes) {
      // The round constants and the first hash are the fractions of the cube and square roots of
      // the first primes.
      var primes = [], k = [], h = [];
      for (var c = 2; primes.length < 64; c++) {
        if (primes.every(function (p) { return c % p; })) primes.push(c);
      }
      primes.forEach(function (p, i) {
        k[i] = (Math.pow(p, 1 / 3) % 1) * 4294967296 | 0;
        if (i < 8) h[i] = (Math.sqrt(p) % 1) * 4294967296 | 0;
      });
      var n = bytes.length, total = (n + 9 + 63) & ~63;
      var m = new Uint8Array(total);
      m.set(bytes);
      m[n] = 0x80;
      var view = new DataView(m.buffer), w = new Int32Array(64);
      view.setUint32(total - 8, Math.floor(n / 0x20000000));
      view.setUint32(total - 4, (n * 8) >>> 0);
      for (var off = 0; off < total; off += 64) {
        var i;
        for (i = 0; i < 16; i++) w[i] = view.getInt32(off + 4 * i);
        for (i = 16; i < 64; i++) {
          var x = w[i - 15], y = w[i - 2];
          var s0 = (x >>> 7 | x << 25) ^ (x >>> 18 | x << 14) ^ (x >>> 3);
          var s1 = (y >>> 17 | y << 15) ^ (y >>> 19 | y << 13) ^ (y >>> 10);
          w[i] = w[i - 16] + s0 + w[i - 7] + s1 | 0;
        }
        var a = h[0], b = h[1], cc = h[2], d = h[3], e = h[4], f = h[5], g = h[6], hh = h[7];
        for (i = 0; i < 64; i++) {
          var t1 = hh + ((e >>> 6 | e << 26) ^ (e >>> 11 | e << 21) ^ (e >>> 25 | e << 7)) + (e & f ^ ~e & g) +
                   k[i] + w[i] | 0;
          var t2 = ((a >>> 2 | a << 30) ^ (a >>> 13 | a << 19) ^ (a >>> 22 | a << 10)) + (a & b ^ a & cc ^ b & cc) | 0;
          hh = g; g = f; f = e; e = d + t1 | 0; d = cc; cc = b; b = a; a = t1 + t2 | 0;
        }
        [a, b, cc, d, e, f, g, hh].forEach(function (v, j) { h[j] = h[j] + v | 0; });
      }
      return h.map(function (v) { return ('0000000' + (v >>> 0).toString(16)).slice(-8); }).join('');
    }

    // The file lists of the later packs: a pack that came before them is written now.
    function contents(pack) {
      var lists = JSON.parse(new TextDecoder().decode(pack.data));
      packs.forEach(function (p) {
        if (!p.files && lists[p.name]) p.files = lists[p.name];
        known(p);
      });
      pack.data = null;
      pack.state = 'written';
      pack.writtenMs = performance.now();
      first(aheadPaths.map(function (p) { return packOfFile.get('/assets/' + p); }));
      packs.forEach(function (p) { if (p.state === 'arrived' && p.files) write(p); });
      if (window.Module && Module.storybookPage && Module.storybookPage.running) Module._storybook_web_files_arrived();
    }

    function write(pack) {
      if (pack.name === 'contents') return contents(pack);
      var bytes = new Uint8Array(pack.data);
      pack.files.forEach(function (f) {
        var path = f[0], dir = path.slice(0, path.lastIndexOf('/'));
        if (dir) fs.mkdirTree(dir);
        fs.writeFile(path, bytes.subarray(f[1], f[1] + f[2]));
      });
      pack.data = null;
      pack.state = 'written';
      pack.writtenMs = performance.now();
      pack.files.forEach(function (f) {
        var waiting = fileWaiters.get(f[0]);
        fileWaiters.delete(f[0]);
        if (waiting) waiting.forEach(function (fn) { fn(); });
      });
      if (pack.name === 'splash' && onSplash) { var go = onSplash; onSplash = null; go(); }
      // A scene that waits for these files is built now.
      if (window.Module && Module.storybookPage && Module.storybookPage.running) Module._storybook_web_files_arrived();
    }

    function arrived(pack, data) {
      pack.data = data;
      pack.state = 'arrived';
      if (pack.name === 'contents' || (fs && pack.files)) write(pack);
    }

    function failed(pack, error) {
      pack.tries++;
      // The server does not have it: trying again soon would only hear the same.
      var absent = error.status === 404 || error.status === 410;
      if (absent || pack.tries > retryMs.length) {
        pack.state = 'failed';
        console.warn('storybook: ' + pack.url + ' cannot be had (' + error.message + '); given up for now');
        var scene = waitingFor;
        if (pack.name === 'splash' || (scene && needs(scene).indexOf(pack.name) >= 0)) {
          waitingFor = null;
          if (onUnavailable) onUnavailable(pack.name === 'splash' ? 'SceneSplash' : scene);
        }
        return;
      }
      var later = retryMs[pack.tries - 1];
      console.warn('storybook: ' + pack.url + ' did not arrive (' + error.message + '); trying again in ' +
                   later / 1000 + ' s');
      pack.state = 'retry';
      pack.timer = setTimeout(function () {
        pack.timer = null;
        if (pack.state === 'retry') pack.state = 'waiting';
        pump();
      }, later);
    }

    function pump() {
      while (inFlight < maxInFlight) {
        var name = queue.find(function (n) {
          return packs.get(n).state === 'waiting' && (going || n === 'splash');
        });
        if (!name) return;
        let pack = packs.get(name);
        pack.state = 'fetching';
        inFlight++;
        load(pack).then(function (data) { arrived(pack, data); }, function (error) { failed(pack, error); })
          .then(function () { inFlight--; pump(); });
      }
    }

    // Packs given up (or waiting to be tried again) are tried again from the start, at once.
    function again(names) {
      names.forEach(function (n) {
        var pack = packs.get(n);
        if (!pack || (pack.state !== 'failed' && pack.state !== 'retry')) return;
        clearTimeout(pack.timer);
        pack.timer = null;
        pack.tries = 0;
        pack.state = 'waiting';
      });
    }

    // Moves the packs of `names` (in that order) to the front of what is still to come.
    function first(names) {
      var front = [];
      names.forEach(function (n) { if (n && front.indexOf(n) < 0 && packs.has(n)) front.push(n); });
      queue = front.concat(queue.filter(function (n) { return front.indexOf(n) < 0; }));
      pump();
    }

    // The network is back: whatever was given up is worth another try.
    window.addEventListener('online', function () { again(queue); pump(); });

    pump();
    return {
      // Called before main: the book starts once the splash's pack is in its file system.
      attach: function (fileSystem, started) {
        fs = fileSystem;
        onSplash = started;
        packs.forEach(function (p) { if (p.state === 'arrived' && p.files) write(p); });
      },
      onProgress: function (fn) { onProgress = fn; },
      // Whether the file at `path` (in the module's file system) is in a pack that has not been
      // written yet: the splash's sounds, which come after its first frame. A pack given up counts
      // too: it is tried again when a scene asks for it, and whoever waits for the file hears then.
      coming: function (path) {
        var pack = packs.get(packOfFile.get(path));
        return !!pack && pack.state !== 'written';
      },
      // `fn()` once the file at `path`, coming, is in the file system.
      whenIn: function (path, fn) {
        if (!fileWaiters.has(path)) fileWaiters.set(path, []);
        fileWaiters.get(path).push(fn);
      },
      // `fn(scene)` hears that the scene waited for cannot have its files ('SceneSplash': the
      // book cannot start).
      onUnavailable: function (fn) { onUnavailable = fn; },
      // The book is on the screen: the other packs follow.
      background: function () { going = true; pump(); },
      // Whether every pack the scene needs is in the file system. A scene the index does not know
      // needs every pack.
      ready: function (scene) {
        return needs(scene).every(function (n) { return packs.get(n).state === 'written'; });
      },
      // The book waits for the scene: its packs first, those given up tried again.
      want: function (scene) {
        waitingFor = scene;
        again(needs(scene));
        first(index.scenes[scene] || []);
      },
      // The book no longer waits.
      waitEnded: function () { waitingFor = null; },
      // Tries the splash's pack again after it was given up.
      retrySplash: function () { again(['splash']); pump(); },
      // The addresses of the packs the scene needs (for the browser test).
      urlsOf: function (scene) {
        return needs(scene).map(function (n) { return packs.get(n).url; });
      },
      // The pictures the book will decode ahead, most likely first: their packs come first.
      ahead: function (paths) {
        aheadPaths = paths;
        first(paths.map(function (p) { return packOfFile.get('/assets/' + p); }));
      },
      state: function () {
        var out = {};
        packs.forEach(function (p, n) { out[n] = p.state; });
        return out;
      },
      // When (ms from navigation) each pack was in the file system; null while it is not.
      times: function () {
        var out = {};
        packs.forEach(function (p, n) { out[n] = p.state === 'written' ? p.writtenMs : null; });
        return out;
      },
      cacheName: cacheName,
      sha256Here: sha256Here,
    };
  })();
