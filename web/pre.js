// The page's side of the game, run inside the game's script before it starts (so it sees the
// file system): the data folder in IndexedDB, the sounds made by a worker, and what the game
// asks of the page (first picture, sharing, goodbye). The page itself (index.html) sets up
// Module['geez'] with its elements before loading the script.
(function () {
  var page = Module['geez'];
  var DATA = '/data';

  // The canvas's 2D context is made here, before SDL asks for it, so that it is desynchronized:
  // the browser then hands the canvas to the display apart from the page's own frame update,
  // which otherwise took a copy of the whole canvas (3 megapixels on a phone at
  // devicePixelRatio 3) in every frame that changed it. SDL's own request gets this same
  // context. Browsers without the option ignore it.
  if (Module['canvas'] && Module['canvas'].getContext) {
    Module['canvas'].getContext('2d', { desynchronized: true });
  }

  // The data folder lives in IndexedDB. Every write the game makes there (a committed store
  // transaction is a write to the store's files) is copied to IndexedDB within 100 ms, and at
  // once when the page is hidden or left.
  var storage = { dirty: false, syncing: false, timer: null, syncs: 0, lastWriteAt: 0, lastSyncedAt: 0,
                  dirtySince: 0, startDelay: 0, worstDelay: 0, failed: '' };
  page.storage = storage;
  function flush() {
    if (storage.timer !== null) { clearTimeout(storage.timer); storage.timer = null; }
    if (storage.syncing) { storage.dirty = true; return; }
    storage.dirty = false;
    storage.syncing = true;
    var since = storage.dirtySince;
    storage.dirtySince = 0;
    FS.syncfs(false, function (err) {
      storage.syncing = false;
      storage.syncs++;
      storage.lastSyncedAt = performance.now();
      // From the first write not yet in IndexedDB to the end of the sync that holds it.
      // Writes made while the game starts wait for its first picture (the start runs in one
      // go); they are counted apart from those made while playing.
      var delay = since ? storage.lastSyncedAt - since : 0;
      if (since && !(since > page.firstFrameAt)) storage.startDelay = Math.max(storage.startDelay, delay);
      else if (since) storage.worstDelay = Math.max(storage.worstDelay, delay);
      if (err) { storage.failed = String(err); console.error('geez-drop: cannot save to IndexedDB:', err); }
      if (storage.dirty) schedule();
      if (page.onSynced) page.onSynced();
    });
  }
  function schedule() {
    storage.dirty = true;
    if (!storage.dirtySince) storage.dirtySince = performance.now();
    if (storage.timer === null && !storage.syncing) storage.timer = setTimeout(flush, 25);
  }
  page.flush = flush;
  page.pending = function () { return storage.dirty || storage.syncing || storage.timer !== null; };
  function watch(path) {
    if (typeof path !== 'string' || path.indexOf(DATA + '/') !== 0) return;
    storage.lastWriteAt = performance.now();
    schedule();
  }
  // Every change to a file goes through these calls of the file system; each is wrapped to
  // note a change inside the data folder.
  function watchFileSystem() {
    var wrap = function (name, pathOf) {
      var original = FS[name];
      FS[name] = function () {
        var result = original.apply(FS, arguments);
        watch(pathOf.apply(null, arguments));
        return result;
      };
    };
    var streamPath = function (stream) { return stream && stream.path; };
    var firstPath = function (path) { return path; };
    wrap('write', streamPath);
    wrap('ftruncate', function (fd) { var s = FS.getStream(fd); return s && s.path; });
    wrap('truncate', function (path) { return typeof path === 'string' ? path : ''; });
    wrap('unlink', firstPath);
    wrap('rmdir', firstPath);
    wrap('mkdir', firstPath);
    wrap('rename', function (from, to) { watch(from); return to; });
  }

  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(function () {
    FS.mkdir(DATA);
    FS.mount(IDBFS, {}, DATA);
    addRunDependency('geez-data');
    FS.syncfs(true, function (err) {
      if (err) console.error('geez-drop: cannot read the saved game from IndexedDB:', err);
      watchFileSystem();
      removeRunDependency('geez-data');
    });
    FS.mkdirTree('/assets/sounds');
    page.fsReady = true;
    writeSounds();
  });
  var hide = function () { if (page.pending()) flush(); };
  addEventListener('pagehide', hide);
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') hide();
  });

  // The sounds: our generator runs in a worker while the page loads, then its files are put
  // where the game's sound device reads them. Sound starts at the first touch, click or key.
  var sounds = null;
  var soundsWritten = false;
  var touched = false;
  function writeSounds() {
    if (!page.fsReady || sounds === null || soundsWritten) return;
    for (var name in sounds) FS.writeFile('/assets/sounds/' + name, new Uint8Array(sounds[name]));
    soundsWritten = true;
    sounds = null;
  }
  // Started once the first picture is up, so making the sounds never delays it.
  function makeSounds() {
    try {
      var worker = new Worker('soundgen-worker.js');
      worker.onmessage = function (e) {
        worker.terminate();
        if (e.data && e.data.error) { console.error('geez-drop: no sounds:', e.data.error); return; }
        sounds = e.data;
        writeSounds();
      };
    } catch (e) {
      console.error('geez-drop: no sounds (no worker):', e);
    }
  }
  // The sound's context is made inside the first touch, click or key itself: some browsers
  // (Firefox) start a context only there, not in the animation frame after it. SDL then uses it.
  function firstTouch() {
    touched = true;
    var SDL2 = Module['SDL2'] = Module['SDL2'] || {};
    var Context = self.AudioContext || self.webkitAudioContext;
    try {
      if (!SDL2.audioContext && Context) SDL2.audioContext = new Context();
      if (SDL2.audioContext && SDL2.audioContext.state === 'suspended') SDL2.audioContext.resume();
    } catch (e) {
      console.error('geez-drop: no sound context:', e);
    }
  }
  ['pointerdown', 'touchstart', 'keydown'].forEach(function (type) {
    addEventListener(type, firstTouch, { capture: true, passive: true });
  });
  Module['geezSoundsMayStart'] = function () { return touched && soundsWritten; };

  Module['geezFirstFrame'] = function () {
    page.firstFrameAt = performance.now();
    makeSounds();
    if (page.onFirstFrame) page.onFirstFrame();
  };
  Module['geezGoodbye'] = function () {
    flush();
    if (page.onGoodbye) page.onGoodbye();
  };
  // Returns "share" (the browser's share sheet shows itself), "clipboard" (the game then says
  // the invitation is copied; the page says so only if the browser refuses), or "" for neither.
  Module['geezShare'] = function (title, text) {
    if (navigator.share) {
      page.lastShare = 'share';
      navigator.share({ title: title, text: text }).catch(function (e) {
        if (e.name !== 'AbortError') console.error('geez-drop: share failed:', e);
      });
      return 'share';
    }
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(text).then(function () {
        page.lastShare = 'clipboard';
      }, function (e) {
        page.lastShare = 'refused';
        console.error('geez-drop: cannot copy:', e);
        page.say('The browser did not let the game copy the invitation');
      });
      return 'clipboard';
    }
    return '';
  };
  // Another tab takes the game over: this one stops and saves what it has.
  page.release = function (done) {
    if (Module['_geez_web_release']) Module['_geez_web_release']();
    page.onSynced = function () { if (!page.pending()) { page.onSynced = null; done(); } };
    flush();
  };
})();
