// The page around the game: lays the canvas out at the phone's aspect, turns the query string
// into the game's options, mounts the lasting storage, and shows a readable message when the game
// cannot start. window.jelly holds what the page saw, for people and tests alike.
'use strict';
(function () {
  var kAspect = 540 / 960;  // width over height, as the desktop window
  var canvas = document.getElementById('canvas');
  var message = document.getElementById('message');
  var status = window.jelly = {
    frames: 0, firstFrameMs: null, workMs: 0, stepsPerFrame: [], levels: [], summary: null, errors: [],
    exitCode: null,
  };

  function showMessage(text) {
    message.textContent = text;
    message.classList.add('shown');
    canvas.style.visibility = 'hidden';
  }
  function fail(text) {
    status.errors.push(text);
    console.error('jelly: ' + text);
    showMessage((status.frames ? 'The game stopped.\n' : 'The game could not start.\n') + text +
                '\nReload the page to try again.');
  }

  // The largest box of the phone's aspect that fits the viewport; the rest is letterbox.
  function layout() {
    var w = window.innerWidth, h = window.innerHeight;
    var cw = Math.min(w, h * kAspect), ch = cw / kAspect;
    canvas.style.width = Math.floor(cw) + 'px';
    canvas.style.height = Math.floor(ch) + 'px';
  }
  layout();
  window.addEventListener('resize', layout);

  // The page never scrolls or zooms under the finger.
  var stop = function (e) { if (e.cancelable) e.preventDefault(); };
  ['touchmove', 'gesturestart', 'gesturechange', 'dblclick'].forEach(function (type) {
    document.addEventListener(type, stop, { passive: false });
  });
  document.addEventListener('wheel', function (e) { if (e.ctrlKey) stop(e); }, { passive: false });

  // Browsers start sound only after a touch, a click or a key: resume it on the first of them.
  function resumeSound() {
    var ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (ctx && ctx.state === 'suspended') ctx.resume();
  }
  ['touchstart', 'touchend', 'mousedown', 'keydown'].forEach(function (type) {
    document.addEventListener(type, resumeSound, { capture: true, passive: true });
  });

  // The query string takes the options that make sense in a page: ?autoplay&levels=3&seed=1
  // (?autoplay=flail picks the flailing player). The game checks the values as on its command line.
  var args = ['--data-dir', '/data'];
  var values = { levels: true, seed: true, frames: true };
  new URLSearchParams(location.search).forEach(function (value, key) {
    // --key=value: a value that looks like an option stays a value.
    if (key === 'autoplay') args.push(value === '' || value === '1' || value === 'true' ? '--autoplay' : '--autoplay=' + value);
    else if (values[key]) args.push('--' + key + '=' + value);
    else console.warn('jelly: the page option "' + key + '" is not one the game takes; it is ignored');
  });

  var stderrTail = [];  // the game's last lines on standard error, to say why it stopped
  var frameStart = 0, lastSteps = 0;
  var Module = window.Module = {
    canvas: canvas,
    arguments: args,
    print: function (text) {
      console.log(text);
      if (/^level \d+: /.test(text)) status.levels.push(text);
      else if (/^summary: /.test(text)) status.summary = text;
    },
    printErr: function (text) {
      // The game's own warnings and notices: worth reading, not page errors.
      stderrTail.push(text);
      if (stderrTail.length > 20) stderrTail.shift();
      console.warn(text);
    },
    preRun: [function () {
      FS.mkdir('/data');
      FS.mount(IDBFS, {}, '/data');
      addRunDependency('jelly-storage');
      FS.syncfs(true, function (err) {
        // Without the browser's storage the game still plays; progress then lasts one visit.
        if (err) console.warn('jelly: the browser storage could not be read: ' + err);
        removeRunDependency('jelly-storage');
      });
    }],
    preMainLoop: function () { frameStart = performance.now(); },
    postRun: [function () {
      // main returned: the game either handed its frames to the browser or stopped at once (an
      // option it refused, a scene it could not read), and then stderr says why.
      var loop = typeof Browser !== 'undefined' && Browser.mainLoop && Browser.mainLoop.func;
      if (!loop && !status.summary) {
        status.exitCode = typeof EXITSTATUS === 'number' ? EXITSTATUS : null;
        fail(stderrTail.filter(function (l) { return !/--help/.test(l); }).slice(-3).join('\n') ||
             'The game stopped before its first frame.');
      }
    }],
    postMainLoop: function () {
      status.workMs += performance.now() - frameStart;  // the game's own time in the frame
      // Physics steps per frame, the last few hundred frames.
      var steps = Module._jelly_physics_steps ? Module._jelly_physics_steps() : 0;
      status.stepsPerFrame.push(steps - lastSteps);
      if (status.stepsPerFrame.length > 300) status.stepsPerFrame.shift();
      lastSteps = steps;
      if (status.frames++ === 0) {
        status.firstFrameMs = performance.now();  // since the navigation began
        console.log('first frame drawn after ' + Math.round(status.firstFrameMs) + ' ms');
      }
    },
    onExit: function (code) {
      status.exitCode = code;
      if (code !== 0) fail(stderrTail.slice(-3).join('\n') || 'The game stopped with exit code ' + code + '.');
    },
    onAbort: function (what) { fail(String(what)); },
    setStatus: function () {},
    monitorRunDependencies: function () {},
  };

  window.addEventListener('error', function (e) {
    if (e.target && e.target !== window && e.target.src) fail('Cannot load ' + e.target.src + '.');
    else fail(e.message || 'An error stopped the game.');
  }, true);
  if (typeof WebAssembly !== 'object') {
    fail('This browser cannot run WebAssembly.');
    return;
  }
  var script = document.createElement('script');
  script.src = 'jelly.js';
  script.async = true;
  document.body.appendChild(script);
})();
