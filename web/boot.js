// Starts the web edition: checks the browser can run it, registers the offline cache, and makes
// sure only one tab plays at a time (a Web Lock), so two tabs never write over each other's
// saved game. The tab without the lock says so and takes over when asked or when the other
// tab closes.
(function () {
  'use strict';
  var status = document.getElementById('status');
  var elsewhere = document.getElementById('elsewhere');
  var elsewhereText = document.getElementById('elsewhere-text');
  var toast = document.getElementById('toast');
  var LOCK = 'geez-drop-player';
  var channel = 'BroadcastChannel' in self ? new BroadcastChannel('geez-drop') : null;
  var geez = { startedAt: performance.now() };
  window.geez = geez;

  if (typeof WebAssembly !== 'object') {
    status.textContent = 'Ge\'ez Drop needs a browser with WebAssembly; this one has none. ' +
      'Any current browser on a phone or a computer plays it.';
    return;
  }
  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    navigator.serviceWorker.register('sw.js').catch(function (e) {
      console.error('geez-drop: no offline copy:', e);
    });
  }

  var toastTimer = null;
  geez.say = function (text) {
    geez.lastSaid = text;
    toast.textContent = text;
    toast.hidden = false;
    clearTimeout(toastTimer);
    toastTimer = setTimeout(function () { toast.hidden = true; }, 2500);
  };
  geez.onFirstFrame = function () { status.hidden = true; };
  geez.onGoodbye = function () {
    document.getElementById('canvas').hidden = true;
    document.getElementById('goodbye').hidden = false;
  };
  document.getElementById('play-again').onclick = function () { location.reload(); };

  // A few of the game's options may come in the address (?lang=amh&autoplay&seed=7), each
  // checked here; anything else in it is ignored.
  function gameArguments() {
    var query = new URLSearchParams(location.search);
    var args = ['--data-dir', '/data'];
    var lang = query.get('lang');
    if (lang === 'eng' || lang === 'amh') args.push('--lang', lang);
    var seed = query.get('seed');
    if (seed !== null && /^[0-9]{1,19}$/.test(seed)) args.push('--seed', seed);
    if (query.has('autoplay')) args.push('--autoplay');
    if (query.has('reduced-motion')) args.push('--reduced-motion');
    // Headless games in the page, as fast as they go (for measuring): ?games=20
    var games = query.get('games');
    if (games !== null && /^[1-9][0-9]{0,2}$/.test(games)) args.push('--headless', '--autoplay', '--games', games);
    return args;
  }

  function start(released) {
    geez.playing = true;
    elsewhere.hidden = true;
    status.hidden = false;
    window.Module = {
      geez: geez,
      canvas: document.getElementById('canvas'),
      arguments: gameArguments(),
      print: function (line) { console.log(line); },
      printErr: function (line) { console.error(line); },
      onAbort: function (what) { status.hidden = false; status.textContent = 'The game stopped: ' + what; }
    };
    if (channel) {
      channel.onmessage = function (e) {
        if (e.data !== 'take-over' || !geez.playing) return;
        geez.playing = false;
        geez.release(function () {
          document.getElementById('canvas').hidden = true;
          elsewhereText.textContent = 'Ge\'ez Drop is now playing in another tab.';
          elsewhere.hidden = false;
          document.getElementById('play-here').onclick = function () { location.reload(); };
          released();
        });
      };
    }
    var script = document.createElement('script');
    script.src = 'geez-drop.js';
    script.onerror = function () { status.textContent = 'Could not load the game; check the connection and reload.'; };
    document.body.appendChild(script);
  }

  function waitForTurn() {
    status.hidden = true;
    elsewhere.hidden = false;
    geez.waiting = true;
    document.getElementById('play-here').onclick = function () {
      elsewhereText.textContent = 'Taking the game over from the other tab…';
      if (channel) channel.postMessage('take-over');
    };
    // Granted when the other tab lets go: asked to, or closed.
    navigator.locks.request(LOCK, function () {
      geez.waiting = false;
      return new Promise(start);
    });
  }

  if (!navigator.locks) {  // an old browser: no way to tell tabs apart, so just play
    start(function () {});
    return;
  }
  navigator.locks.request(LOCK, { ifAvailable: true }, function (lock) {
    if (lock === null) { waitForTurn(); return; }
    return new Promise(start);  // held for as long as this tab plays
  });
})();
