// Browser glue of the web shell, placed in front of the compiled code: sound out through Web
// Audio, the back-button trap, fonts fetched on demand, and the page's debug and figure hooks.
// The C++ side (main.cpp) calls Module["nfStarted"]() once the app exists.

// ---- Sound: a ScriptProcessor pulls the mixer on the main thread (no threads, no worklet
// module to fetch). The context starts on the first gesture, as browsers require.
var nfAudio = { ctx: null, node: null, buf: 0, bufFrames: 0, running: false, pulled: 0 };

function nfAudioReport() {
  var ctx = nfAudio.ctx;
  var running = !!ctx && ctx.state === "running";
  if (running === nfAudio.running) return;
  nfAudio.running = running;
  _nf_web_audio_state(running ? 1 : 0, ctx ? ctx.sampleRate | 0 : 0);
}

function nfAudioStart() {
  try {
    if (!nfAudio.ctx) {
      var AC = window.AudioContext || window.webkitAudioContext;
      if (!AC) return;
      var ctx = new AC({ "latencyHint": "interactive" });
      var node = ctx.createScriptProcessor(2048, 0, 2);
      node.onaudioprocess = function (e) {
        var out = e.outputBuffer, n = out.length;
        var left = out.getChannelData(0), right = out.getChannelData(1);
        if (!nfAudio.running) {
          left.fill(0);
          right.fill(0);
          return;
        }
        if (n > nfAudio.bufFrames) {
          if (nfAudio.buf) _free(nfAudio.buf);
          nfAudio.buf = _malloc(n * 8);
          nfAudio.bufFrames = n;
        }
        _nf_web_render_audio(nfAudio.buf, n);
        var f = HEAPF32.subarray(nfAudio.buf >> 2, (nfAudio.buf >> 2) + n * 2);
        for (var i = 0; i < n; ++i) {
          left[i] = f[2 * i];
          right[i] = f[2 * i + 1];
        }
        nfAudio.pulled += n;
      };
      node.connect(ctx.destination);
      ctx.onstatechange = nfAudioReport;
      nfAudio.ctx = ctx;
      nfAudio.node = node;
    }
    if (nfAudio.ctx.state === "suspended" && !document.hidden) {
      nfAudio.ctx.resume().then(nfAudioReport, function () {});
    }
    nfAudioReport();
  } catch (err) {
    console.warn("ninefold: no sound:", err);
  }
}

// ---- The back button or gesture: an extra history entry catches it, and is put back at once.
function nfBackTrapInstall() {
  if (!window.history || !history.pushState) return;
  try {
    if (!history.state || history.state["ninefold"] !== "trap") {
      history.replaceState({ "ninefold": "base" }, "");
      history.pushState({ "ninefold": "trap" }, "");
    }
  } catch (err) {
    return;
  }
  window.addEventListener("popstate", function (e) {
    if (e.state && e.state["ninefold"] === "trap") return;
    history.pushState({ "ninefold": "trap" }, "");
    _nf_web_back();
  });
}

// ---- Fonts for Chinese, Japanese and Korean: fetched when such a language is chosen, then
// handed to the font library as bytes.
Module["nfFetchFont"] = function (which, url) {
  fetch(url)
    .then(function (r) {
      if (!r.ok) throw new Error("HTTP " + r.status);
      return r.arrayBuffer();
    })
    .then(function (buf) {
      var bytes = new Uint8Array(buf);
      var p = _malloc(bytes.length || 1);
      HEAPU8.set(bytes, p);
      _nf_web_font_loaded(which, p, bytes.length);
    })
    .catch(function (err) {
      console.warn("ninefold: font " + url + ":", err);
      _nf_web_font_loaded(which, 0, 0);
    });
};

// ---- Hooks for tests and the benchmark.
// One harness command (see HARNESS.md): Module["ninefoldQuery"]("game") answers with the same
// JSON line as the headless harness; a command that cannot be carried out throws.
Module["ninefoldQuery"] = function (line) {
  var answer = ccall("nf_web_query", "string", ["string"], [String(line)]);
  if (answer.indexOf("ERROR ") === 0) throw new Error(answer.substring(6));
  return answer;
};
// Where the visible button of the top screen with that press handler (and argument) is, in
// framebuffer pixels: {"rect":[x,y,w,h]}, or {"button":null}.
Module["ninefoldButton"] = function (handler, arg) {
  return JSON.parse(ccall("nf_web_button", "string", ["string", "string"], [String(handler), arg ? String(arg) : ""]));
};
// Points of the game's pieces for real touch drags (see GameProbe.h): ("tray", slot),
// ("held"), ("cell", row, col).
Module["ninefoldProbe"] = function (what, a, b) {
  return JSON.parse(ccall("nf_web_probe", "string", ["string", "number", "number"], [String(what), a | 0, b | 0]));
};
Module["ninefoldStats"] = function () {
  var s = JSON.parse(ccall("nf_web_stats", "string", [], []));
  s["firstFrameAt"] = Module["nfFirstFrameAt"] || null;
  s["startedAt"] = Module["nfStartedAt"] || null;
  s["audio"] = { "state": nfAudio.ctx ? nfAudio.ctx.state : "none", "pulledFrames": nfAudio.pulled };
  return s;
};

Module["nfStarted"] = function () {
  Module["nfStartedAt"] = performance.now();
  nfBackTrapInstall();
  var gesture = function () {
    nfAudioStart();
  };
  ["pointerup", "touchend", "mousedown", "keydown"].forEach(function (type) {
    window.addEventListener(type, gesture, { "capture": true, "passive": true });
  });
  document.addEventListener("visibilitychange", function () {
    if (!nfAudio.ctx) return;
    if (document.hidden) nfAudio.ctx.suspend().then(nfAudioReport, function () {});
    else nfAudio.ctx.resume().then(nfAudioReport, function () {});
  });
  // A page going away (closed tab, reload, navigation) is reported like a hidden one, so the
  // game saves; a page brought back from the back-forward cache resumes.
  window.addEventListener("pagehide", function () {
    _nf_web_page_hide();
  });
  window.addEventListener("pageshow", function (e) {
    if (e.persisted && !document.hidden) _nf_web_page_show();
  });
  Module["canvas"].addEventListener("contextmenu", function (e) {
    e.preventDefault();
  });
};
