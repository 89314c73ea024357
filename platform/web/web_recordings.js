// The grown-up's recordings for WebRecordings (web_recordings.cpp), kept in IndexedDB: one record
// per file, { name, length, bytes }. Before the book starts, every good record is written into the
// module's file system under /recordings (the start waits for it); a record whose length does not
// match its bytes is thrown away. Each save is one transaction, so a cut-short save leaves the old
// copy; when the browser refuses it (its storage full), the file system gets the old copy back,
// the page says so on the console and tells the book, and the next save of that size is refused at once. Nothing of
// this ever leaves the device.
Module.storybookRecordings = (function () {
  var FOLDER = '/recordings', DB = 'storybook-recordings', STORE = 'files';
  var db = null, room = -1, askedToPersist = false;

  function open() {
    return new Promise(function (resolve) {
      if (!window.indexedDB) { resolve(null); return; }
      var request;
      try { request = indexedDB.open(DB, 1); } catch (e) { resolve(null); return; }
      request.onupgradeneeded = function () { request.result.createObjectStore(STORE, { keyPath: 'name' }); };
      request.onsuccess = function () { resolve(request.result); };
      request.onerror = function () { resolve(null); };
    });
  }

  function everything(database) {
    return new Promise(function (resolve) {
      var request = database.transaction(STORE, 'readonly').objectStore(STORE).getAll();
      request.onsuccess = function () { resolve(request.result || []); };
      request.onerror = function () { resolve([]); };
    });
  }

  function good(record) {
    return record && typeof record.name === 'string' && record.name.indexOf('/') < 0 &&
           record.bytes instanceof ArrayBuffer && record.bytes.byteLength === record.length;
  }

  function write(name, bytes) {
    FS.mkdirTree(FOLDER);
    FS.writeFile(FOLDER + '/' + name, bytes);
  }

  function measure() {
    if (!navigator.storage || !navigator.storage.estimate) return Promise.resolve();
    return navigator.storage.estimate().then(function (e) {
      if (typeof e.quota === 'number' && typeof e.usage === 'number') room = Math.max(0, e.quota - e.usage);
    }).catch(function () {});
  }

  // Before main: the kept recordings into the file system.
  function restore() {
    addRunDependency('storybook-recordings');
    open().then(function (database) {
      db = database;
      if (!db) {
        console.warn('storybook: this browser keeps no recordings (no IndexedDB); they last until the page closes');
        return [];
      }
      return everything(db);
    }).then(function (records) {
      records.forEach(function (record) {
        if (!good(record)) {
          console.warn('storybook: a kept recording is damaged and is thrown away (' + (record && record.name) + ')');
          if (record && typeof record.name === 'string') forget(record.name);
          return;
        }
        write(record.name, new Uint8Array(record.bytes));
      });
      return measure();
    }).catch(function (e) {
      console.warn('storybook: the kept recordings cannot be read (' + e + ')');
    }).then(function () { removeRunDependency('storybook-recordings'); });
  }

  // The copy the database still holds back into the file system (or none, when it has none);
  // then the book hears that the save it was told of is void.
  function putBack(name, full) {
    var request = db.transaction(STORE, 'readonly').objectStore(STORE).get(name);
    request.onsuccess = function () {
      var path = FOLDER + '/' + name;
      if (good(request.result)) write(name, new Uint8Array(request.result.bytes));
      else try { FS.unlink(path); } catch (e) {}
      refused(name, full);
    };
    request.onerror = function () { refused(name, full); };
  }

  function refused(name, full) {
    if (!Module.storybookPage || !Module.storybookPage.running) return;
    var size = lengthBytesUTF8(name) + 1, text = Module._malloc(size);
    stringToUTF8(name, text, size);
    Module._storybook_web_recording_refused(text, full ? 1 : 0);
    Module._free(text);
  }

  function keep(name, bytes) {
    if (!db) return;
    // Kept for good: the browser is asked once not to clear the page's storage when it runs low.
    if (!askedToPersist && navigator.storage && navigator.storage.persist) {
      askedToPersist = true;
      navigator.storage.persist().catch(function () {});
    }
    var tx;
    try {
      tx = db.transaction(STORE, 'readwrite');
      tx.objectStore(STORE).put({ name: name, length: bytes.byteLength, bytes: bytes.buffer });
    } catch (e) {
      failed(name, bytes, e);
      return;
    }
    tx.oncomplete = function () { measure(); };
    tx.onabort = function () { failed(name, bytes, tx.error); };
  }

  function failed(name, bytes, error) {
    var full = error && error.name === 'QuotaExceededError';
    if (full) room = Math.min(room < 0 ? Infinity : room, bytes.byteLength - 1);
    console.warn('storybook: the recording ' + name + ' was not kept (' + (full ? 'the storage is full' : error) +
                 '); the one kept before stays');
    putBack(name, full);
  }

  function forget(name) {
    if (!db) return;
    try { db.transaction(STORE, 'readwrite').objectStore(STORE).delete(name); } catch (e) {
      console.warn('storybook: the recording ' + name + ' cannot be deleted (' + e + ')');
    }
  }

  Module.preRun = [].concat(Module.preRun || [], [restore]);
  return {
    room: function () { return room; },
    keep: keep,
    forget: forget,
  };
})();
