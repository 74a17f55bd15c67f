// Starts the game in the page: checks for WebGL 2, registers the offline
// service worker, downloads the program with a progress bar (the
// WebAssembly from the start, alongside the generated code) and hands the
// canvas to it. Shows a plain message for anything that stops the game from
// starting; asks the program for its test probes only when the address
// carries "?test", and then offers the program's test hooks as
// window.tower.state(), .markers(), .controls() and .autoplay() (the
// automatic player's next gesture). A test page may also ask for the saved
// games' lock by broadcast, as a page on plain HTTP gets it, with
// "?test&lock=broadcast", and stand in for the safe-area insets a headless
// browser lacks, with "?test&insets=TOP,RIGHT,BOTTOM,LEFT" (CSS pixels) or
// window.tower.setSafeAreaInsets(top, right, bottom, left) (no arguments:
// the browser's own again). Must not hold game logic. build-info.js (written
// by the build) defines TOWER_BUILD: { version, app, files, bytes }.
'use strict';

(function () {
  var build = self.TOWER_BUILD || { version: 'dev', app: 'tower', files: [], bytes: {} };
  var wasmFile = build.app + '.wasm';
  var dataFile = build.app + '.data';
  var received = { wasm: 0, data: 0 };
  var expected = {
    wasm: build.bytes[wasmFile] || 0,
    data: build.bytes[dataFile] || 0,
  };
  var started = false;

  function element(id) { return document.getElementById(id); }

  function showMessage(text) {
    element('loading').hidden = true;
    element('message-text').textContent = text;
    element('message').hidden = false;
  }

  function showProgress() {
    var total = expected.wasm + expected.data;
    var done = Math.min(received.wasm, expected.wasm) + Math.min(received.data, expected.data);
    var percent = total > 0 ? Math.round((100 * done) / total) : 0;
    element('progress-fill').style.width = percent + '%';
    element('progress').setAttribute('aria-valuenow', String(percent));
    element('status').textContent = percent < 100 ? 'Loading… ' + percent + '%' : 'Starting…';
  }

  function hasWebGL2() {
    try {
      return !!document.createElement('canvas').getContext('webgl2');
    } catch (error) {
      return false;
    }
  }

  // The program file is fetched here rather than by the generated loader so
  // its download can move the progress bar; compiling still streams.
  function fetchCounted(url, onBytes) {
    return fetch(url).then(function (response) {
      if (!response.ok) throw new Error(url + ': HTTP ' + response.status);
      if (!response.body || !self.ReadableStream) return response;
      var reader = response.body.getReader();
      var counted = new ReadableStream({
        pull: function (controller) {
          return reader.read().then(function (chunk) {
            if (chunk.done) return controller.close();
            onBytes(chunk.value.length);
            controller.enqueue(chunk.value);
          });
        },
      });
      return new Response(counted, { headers: { 'Content-Type': 'application/wasm' } });
    });
  }

  // The program's download starts with the loader, not once the generated
  // code has arrived and asks for it: the page's preload link has usually
  // started it already, and this fetch takes that download over.
  var wasmResponse = null;
  function startWasmDownload() {
    wasmResponse = fetchCounted(wasmFile, function (count) {
      received.wasm += count;
      showProgress();
    });
    // Reported by instantiateWasm, once the generated code has asked.
    wasmResponse.catch(function () {});
  }

  function instantiateWasm(imports, done) {
    if (!wasmResponse) startWasmDownload();
    wasmResponse.then(function (response) {
      if (WebAssembly.instantiateStreaming) return WebAssembly.instantiateStreaming(response, imports);
      return response.arrayBuffer().then(function (bytes) { return WebAssembly.instantiate(bytes, imports); });
    }).then(function (result) {
      done(result.instance, result.module);
    }).catch(function (error) {
      showMessage('The game could not be loaded (' + error.message + '). Check the connection and reload the page.');
    });
    return {};
  }

  // The generated loader reports the data download as "… (loaded/total)".
  function setStatus(text) {
    var match = /\((\d+)\/(\d+)\)/.exec(text || '');
    if (!match) return;
    received.data = Number(match[1]);
    if (!expected.data) expected.data = Number(match[2]);
    showProgress();
  }

  function onFirstFrame() {
    if (started) return;
    started = true;
    self.towerFirstFrameMs = performance.now();
    element('loading').hidden = true;
    // Only now: the worker's install then finds every file of the game in
    // the HTTP cache instead of downloading it a second time.
    registerServiceWorker();
  }

  function onBackendMessage(severity, text) {
    if (severity === 'error') showMessage(text);
    else console.warn(text);
  }

  function testHooksRequested() {
    return !!self.URLSearchParams && new URLSearchParams(location.search).has('test');
  }

  // 'broadcast' when a test page asks for the lock a non-secure page uses.
  function lockRequested() {
    return testHooksRequested() && new URLSearchParams(location.search).get('lock') === 'broadcast' ? 'broadcast' : '';
  }

  // "?test&insets=47,0,34,0": four CSS pixel insets, or null.
  function insetsRequested() {
    if (!testHooksRequested()) return null;
    var text = new URLSearchParams(location.search).get('insets');
    var sides = text ? text.split(',').map(Number) : [];
    return sides.length === 4 && sides.every(function (n) { return n >= 0; }) ? sides : null;
  }

  // What a player sees, as plain objects (null until the program has
  // started and made its probes); only on a page opened with "?test".
  function offerTestHooks() {
    function ask(name) {
      return function () {
        var probe = self.Module && self.Module['_tower_web_' + name];
        return typeof probe === 'function' ? probe() : null;
      };
    }
    self.tower = {
      state: ask('state'), markers: ask('markers'), controls: ask('controls'), autoplay: ask('autoplay'),
      // The screen reads these in place of the browser's insets from its next frame on.
      setSafeAreaInsets: function (top, right, bottom, left) {
        self.Module.towerSafeAreaInsets = arguments.length === 4 ? [top, right, bottom, left] : null;
      },
    };
  }

  function registerServiceWorker() {
    if (!('serviceWorker' in navigator) || location.protocol === 'file:') return;
    navigator.serviceWorker.register('sw.js').catch(function (error) {
      console.warn('Offline play is unavailable:', error.message);
    });
  }

  function start() {
    if (!hasWebGL2()) {
      showMessage('This game needs WebGL 2, which this browser does not offer or has switched off. ' +
                  'A current Chrome, Firefox, Safari or Edge can run it.');
      return;
    }
    self.Module = {
      canvas: element('canvas'),
      // The program offers its test probes (Module._tower_web_*) only when
      // this is set: a page opened with "?test" in its address.
      towerTestHooks: testHooksRequested(),
      // How the saved games' folder is locked against a second tab: empty
      // for the page's own choice (Web Locks where the page is secure).
      towerLockBy: lockRequested(),
      // Insets a test page stands in for the browser's (read only with towerTestHooks).
      towerSafeAreaInsets: insetsRequested(),
      instantiateWasm: instantiateWasm,
      setStatus: setStatus,
      onFirstFrame: onFirstFrame,
      onBackendMessage: onBackendMessage,
      onAbort: function (what) {
        showMessage('The game stopped because of an error (' + what + '). Reloading the page starts it again.');
      },
      print: function (text) { console.log(text); },
      printErr: function (text) { console.warn(text); },
    };
    if (self.Module.towerTestHooks) offerTestHooks();
    showProgress();
    startWasmDownload();
    var script = document.createElement('script');
    script.src = build.app + '.js';
    script.onerror = function () {
      showMessage('The game could not be loaded. Check the connection and reload the page.');
    };
    document.body.appendChild(script);
  }

  start();
})();
