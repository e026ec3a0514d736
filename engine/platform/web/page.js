// The page around the game: the command line from the address (?autoplay=1&levels=1 is
// "--autoplay --levels 1"), the save kept in IndexedDB, one tab of the game at a time, the loading bar, and what
// a watcher (the browser test) reads: console lines starting "crushwell:" and the page's status() (a JSON object
// of the run so far).
Module['crushwellPage'] = (function () {
  var saveDirectory = '/save';
  var flags = ['autoplay', 'dev', 'reset', 'offline', 'fixed-step', 'realtime'];
  var syncing = false;
  var syncAgain = false;
  var syncs = 0;
  var startedAt = performance.now();

  function element(id) { return document.getElementById(id); }
  function tell(line) { console.log('crushwell: ' + line); }
  function showStatus(text) {
    var status = element('status');
    if (status) status.textContent = text;
  }
  function showProgress(share) {
    var bar = element('progress');
    if (bar) bar.style.width = Math.round(Math.max(0, Math.min(1, share)) * 100) + '%';
  }

  function commandLine() {
    var args = ['--data-dir', saveDirectory];
    new URLSearchParams(location.search).forEach(function (value, key) {
      if (flags.indexOf(key) >= 0) {
        if (value !== '0') args.push('--' + key);
      } else {
        args.push('--' + key, value);
      }
    });
    return args;
  }

  // Copies the save's files to IndexedDB. A commit during a copy asks for one more copy after it; IndexedDB
  // writes a copy in one transaction, so a tab closed meanwhile keeps the previous copy whole.
  function saveCommitted() {
    if (syncing) {
      syncAgain = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (error) {
      syncing = false;
      if (error) {
        console.error('crushwell: the save could not be copied to IndexedDB: ' + error);
      } else {
        syncs++;
        if (!syncAgain) tell('save stored (' + syncs + ')');
      }
      if (syncAgain) {
        syncAgain = false;
        saveCommitted();
      }
    });
  }

  // The save's folder on IndexedDB, read in before the game starts.
  function loadSave() {
    FS.mkdir(saveDirectory);
    FS.mount(IDBFS, {}, saveDirectory);
    addRunDependency('crushwell-save');
    FS.syncfs(true, function (error) {
      if (error) console.error('crushwell: the stored save could not be read: ' + error);
      removeRunDependency('crushwell-save');
    });
  }

  // One tab plays on the save: a second one says so instead of starting. The lock is the browser's, held for
  // as long as this page lives, and let go when the tab closes or crashes.
  function holdTheOnlyTab() {
    if (!navigator.locks) return;
    addRunDependency('crushwell-one-tab');
    navigator.locks.request('crushwell-save', { ifAvailable: true }, function (lock) {
      if (!lock) {
        showStatus('Crushwell is already open in another tab. Close it there, then reload this page.');
        tell('open elsewhere');
        return undefined;
      }
      removeRunDependency('crushwell-one-tab');
      return new Promise(function () {});
    });
  }

  Module['arguments'] = commandLine();
  Module['canvas'] = element('canvas');
  Module['preRun'] = (Module['preRun'] || []).concat([holdTheOnlyTab, loadSave]);
  Module['setStatus'] = function (text) {
    var loading = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
    if (loading) showProgress(Number(loading[1]) / Number(loading[2]));
    if (text) showStatus(text.replace(/\(.*\)/, '').trim());
  };

  return {
    firstFrame: function () {
      var overlay = element('loading');
      if (overlay) overlay.style.display = 'none';
      tell('first frame after ' + Math.round(performance.now() - startedAt) + ' ms');
    },
    runOver: function (exitCode) {
      tell('run over, exit code ' + exitCode);
      document.title = 'Crushwell (exit ' + exitCode + ')';
    },
    saveCommitted: saveCommitted,
    syncing: function () { return syncing || syncAgain; },
    status: function () { return JSON.parse(UTF8ToString(Module['_crushwell_status']())); },
  };
})();
