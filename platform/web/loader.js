  // The book's files come in packs, scene by scene: the splash's before the book starts, then the
  // menu's, then in the background the others, those of the scenes the running one leads to
  // first (the order in which the book decodes pictures ahead). Each pack is written into the
  // module's file system when it is there and kept in the site's cache as it arrives, so the
  // next visit needs no server. A scene asked for before its packs are in waits for them.
  var storybookData = (function () {
    var index = JSON.parse(document.getElementById('packs').textContent);
    var cacheName = '@CACHE@';
    var packs = new Map();  // name -> { name, url, bytes, files, state, data, received }
    index.packs.forEach(function (p) {
      packs.set(p.name, { name: p.name, url: p.url, bytes: p.bytes, files: p.files, state: 'waiting', data: null,
                          received: 0, writtenMs: null });
    });
    var packOfFile = new Map();
    index.packs.forEach(function (p) { p.files.forEach(function (f) { packOfFile.set(f[0], p.name); }); });
    var queue = index.packs.map(function (p) { return p.name; });
    // Only the splash's pack until the book has drawn its first frame: nothing else takes from
    // the bandwidth the page's own script needs first.
    var inFlight = 0, maxInFlight = 2, going = false;
    var fs = null;
    var onSplash = null, onProgress = null;
    var retryMs = 2000;

    function openCache() {
      if (!window.caches) return Promise.resolve(null);
      return caches.open(cacheName).catch(function () { return null; });
    }

    // The pack's bytes, from the cache or else the network (then kept in the cache).
    function load(pack) {
      return openCache().then(function (cache) {
        var hit = cache ? cache.match(pack.url).catch(function () { return null; }) : Promise.resolve(null);
        return hit.then(function (response) {
          if (response) return response.arrayBuffer();
          return fetch(pack.url).then(function (response) {
            if (!response.ok) throw new Error(pack.url + ': ' + response.status);
            if (cache) cache.put(pack.url, response.clone()).catch(function () {});
            return read(pack, response);
          });
        });
      });
    }

    // Read as it streams in, so the first pack can show how far it has come.
    function read(pack, response) {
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
          chunks.push(step.value);
          pack.received += step.value.length;
          if (onProgress && pack.name === 'splash') onProgress(pack.received / Math.max(1, pack.bytes));
          return next();
        });
      }
      return next();
    }

    function write(pack) {
      var bytes = new Uint8Array(pack.data);
      pack.files.forEach(function (f) {
        var path = f[0], dir = path.slice(0, path.lastIndexOf('/'));
        if (dir) fs.mkdirTree(dir);
        fs.writeFile(path, bytes.subarray(f[1], f[1] + f[2]));
      });
      pack.data = null;
      pack.state = 'written';
      pack.writtenMs = performance.now();
      if (pack.name === 'splash' && onSplash) { var go = onSplash; onSplash = null; go(); }
      // A scene that waits for these files is built now.
      if (window.Module && Module._storybook_web_files_arrived) Module._storybook_web_files_arrived();
    }

    function arrived(pack, data) {
      if (data.byteLength !== pack.bytes) {
        throw new Error(pack.url + ': ' + data.byteLength + ' bytes, not ' + pack.bytes);
      }
      pack.data = data;
      pack.state = 'arrived';
      if (fs) write(pack);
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
        load(pack).then(function (data) { arrived(pack, data); }).catch(function (error) {
          // Offline with the pack not yet cached, or a broken download: tried again later, and a
          // broken copy is not kept.
          console.warn('storybook: ' + pack.url + ' did not arrive (' + error + '); trying again');
          openCache().then(function (cache) { if (cache) cache.delete(pack.url); });
          pack.state = 'retry';
          setTimeout(function () { pack.state = 'waiting'; pump(); }, retryMs);
        }).then(function () { inFlight--; pump(); });
      }
    }

    // Moves the packs of `names` (in that order) to the front of what is still to come.
    function first(names) {
      var front = [];
      names.forEach(function (n) { if (n && front.indexOf(n) < 0 && packs.has(n)) front.push(n); });
      queue = front.concat(queue.filter(function (n) { return front.indexOf(n) < 0; }));
      pump();
    }

    pump();
    return {
      // Called before main: the book starts once the splash's pack is in its file system.
      attach: function (fileSystem, started) {
        fs = fileSystem;
        onSplash = started;
        packs.forEach(function (p) { if (p.state === 'arrived') write(p); });
      },
      onProgress: function (fn) { onProgress = fn; },
      // The book is on the screen: the other packs follow.
      background: function () { going = true; pump(); },
      // Whether every pack the scene needs is in the file system. A scene the index does not know
      // needs every pack.
      ready: function (scene) {
        var needs = index.scenes[scene] || queue;
        return needs.every(function (n) { return packs.get(n).state === 'written'; });
      },
      want: function (scene) { first(index.scenes[scene] || []); },
      // The addresses of the packs the scene needs (for the browser test).
      urlsOf: function (scene) {
        return (index.scenes[scene] || queue).map(function (n) { return packs.get(n).url; });
      },
      // The pictures the book will decode ahead, most likely first: their packs come first.
      ahead: function (paths) {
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
    };
  })();
