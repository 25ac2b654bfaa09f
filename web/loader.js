// Starts Mirrowend in the page: fetches the game and only the resources this screen needs with a
// progress bar (the sounds and the music follow the first frame), decodes the art set's atlas
// while the game's code arrives, restores the saved settings from the browser's storage, passes
// the address's options to the game, and connects the page's back action, sharing, the music
// that follows the first frame, the end of a run and the offline service worker.
'use strict';
(function () {
  const canvas = document.getElementById('canvas');
  const fill = document.getElementById('fill');
  const bar = document.getElementById('bar');
  const note = document.getElementById('note');
  const started = performance.now();
  const saveDir = '/save';

  function fail(text) {
    note.textContent = text;
    console.error('mirrowend: ' + text);
  }

  // The art set as the game picks it (app/DisplayConfig.cpp): by the frame's pixel height,
  // which is the canvas's height on screen times the device's pixel ratio.
  function artSet() {
    const height = Math.floor(canvas.getBoundingClientRect().height * (window.devicePixelRatio || 1));
    return height > 1024 ? 'HDR' : height > 480 ? 'HD' : 'SD';
  }

  // "?trace&seed=3&lang=kr" reads as --trace --seed=3 --lang=kr.
  function gameArguments() {
    const args = [];
    for (const [key, value] of new URLSearchParams(location.search))
      args.push(value === '' ? '--' + key : '--' + key + '=' + value);
    if (!args.some((a) => a.startsWith('--data-dir'))) args.push('--data-dir=' + saveDir);
    return args;
  }

  // Fetches a file whole, reporting each piece that arrives.
  async function download(url, onBytes) {
    const response = await fetch(url);
    if (!response.ok) throw new Error(url + ': ' + response.status + ' ' + response.statusText);
    if (!response.body || !response.body.getReader) {
      const data = new Uint8Array(await response.arrayBuffer());
      onBytes(data.length);
      return data;
    }
    const reader = response.body.getReader();
    const parts = [];
    let length = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      parts.push(value);
      length += value.length;
      onBytes(value.length);
    }
    const data = new Uint8Array(length);
    let at = 0;
    for (const p of parts) { data.set(p, at); at += p.length; }
    return data;
  }

  // The art set's pictures (the atlas as a lossless WebP, the background JPEG) are decoded by
  // the browser, away from the page's thread and while the game's code is still arriving: the
  // game would decode them only once everything had come. Alpha stays straight and colours as
  // they are, as the game draws them.
  function decodePicture(data, type = 'image/webp') {
    return createImageBitmap(new Blob([data], { type }), { premultiplyAlpha: 'none', colorSpaceConversion: 'none' });
  }

  // Into the texture bound in GL, pixel for pixel.
  function uploadBitmap(gl, bitmap) {
    gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, gl.RGBA, gl.UNSIGNED_BYTE, bitmap);
  }

  // A decoded picture's pixels as a GL texture holds them: red, green, blue, alpha, top row first.
  // In the context GIVEN, left as it was found, or else in one of its own.
  function texturePixels(bitmap, given) {
    const gl = given || document.createElement('canvas').getContext('webgl');
    if (!gl) throw new Error('no WebGL');
    const texture = gl.createTexture(), framebuffer = gl.createFramebuffer();
    try {
      gl.bindTexture(gl.TEXTURE_2D, texture);
      uploadBitmap(gl, bitmap);
      gl.bindFramebuffer(gl.FRAMEBUFFER, framebuffer);
      gl.framebufferTexture2D(gl.FRAMEBUFFER, gl.COLOR_ATTACHMENT0, gl.TEXTURE_2D, texture, 0);
      const pixels = new Uint8Array(bitmap.width * bitmap.height * 4);
      gl.readPixels(0, 0, bitmap.width, bitmap.height, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
      return pixels;
    } finally {
      gl.bindFramebuffer(gl.FRAMEBUFFER, null);
      gl.bindTexture(gl.TEXTURE_2D, null);
      gl.deleteFramebuffer(framebuffer);
      gl.deleteTexture(texture);
      const lose = !given && gl.getExtension('WEBGL_lose_context');
      if (lose) lose.loseContext();
    }
  }

  // The game's GL context, made while the downloads run: making one and turning on its
  // extensions (as emscripten does for the game) takes a noticeable time, and the browser gives
  // the game this same context when SDL asks for one with these attributes (checked by the
  // browser test). Null where there is no WebGL: the game then says so itself.
  const glAttributes = { alpha: false, depth: true, stencil: false, antialias: false };
  function gameContext() {
    const gl = canvas.getContext('webgl', glAttributes);
    if (gl)
      for (const name of gl.getSupportedExtensions() || [])
        if (!name.includes('lose_context') && !name.includes('debug')) gl.getExtension(name);
    return gl;
  }

  // Whether this browser decodes a WebP into a texture unchanged: some premultiply the alpha
  // (which loses the colour of faint and transparent pixels) or cannot decode WebP at all. The
  // probe holds a nearly transparent and a transparent pixel.
  async function picturesDecodeExactly(probe, gl) {
    if (typeof createImageBitmap !== 'function') return 'no createImageBitmap';
    try {
      const bitmap = await decodePicture(Uint8Array.from(atob(probe.webp), (c) => c.charCodeAt(0)));
      const got = texturePixels(bitmap, gl);
      bitmap.close();
      return probe.pixels.every((v, i) => got[i] === v) ? '' : 'decoded as ' + Array.from(got).join(',');
    } catch (e) {
      return e.message;
    }
  }

  // The art set's pictures: decoded by the page where it can, else left to the game as files
  // (the atlas then as a PNG). A picture comes in a file of its own or inside the set's pack;
  // the probe runs in the game's GL context (GL: a promise of it). Resolves to the decoded
  // pictures by path, the packs still to write and the files used.
  async function loadArt(index, set, progress, setPack, gl) {
    const pictures = index.pictures[set];
    const inPack = (path) => setPack.then((data) => {
      const [, offset, size] = index.packs[set].files.find((f) => f[0] === path);
      return data.subarray(offset, offset + size);
    });
    const fetched = pictures.map((p) => (p.file ? download(p.file, progress) : inPack(p.path)));
    fetched.forEach((f) => f.catch(() => {}));
    let why = await picturesDecodeExactly(index.probe, await gl);
    if (!why) {
      try {
        const bitmaps = await Promise.all(fetched.map((f, i) => f.then((data) => decodePicture(data, pictures[i].type))));
        return {
          decoded: new Map(pictures.map((p, i) => [p.path, { bitmap: bitmaps[i], opaque: p.opaque }])),
          packs: [],
          files: pictures.filter((p) => p.file).map((p) => p.file),
        };
      } catch (e) {
        why = e.message;
      }
    }
    const pack = index.packs[set + '-png'];
    console.log('mirrowend: the atlas comes as PNG (' + why + ')');
    progress(0, pack.size);
    return { decoded: new Map(), packs: [[pack, await download(pack.file, progress)]], files: [pack.file] };
  }

  const writtenPacks = new Set();
  function writePack(FS, pack, data) {
    writtenPacks.add(pack.file);
    for (const [path, offset, size] of pack.files) {
      FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
      FS.writeFile(path, data.subarray(offset, offset + size));
    }
  }

  // Writes to the browser's storage after each settings write; writes that come while one is
  // under way are gathered into the next. Other tabs of the game share that storage, each with a
  // copy of its own in memory: so that no tab's copy undoes another's progress, one tab at a time
  // (a lock of the browser's, held across tabs) reads the storage in over its copy, has the game
  // merge its own changes into it, and writes the result back.
  function storageFlusher(FS, Module) {
    let running = false, again = false;
    const sync = (populate) => new Promise((resolve) => FS.syncfs(populate, resolve));
    async function round() {
      let err = await sync(true);
      if (err) throw new Error('could not read the browser storage: ' + err);
      Module._engine_settings_merge();
      err = await sync(false);
      if (err) throw new Error('could not write the browser storage: ' + err);
    }
    function run() {
      running = true;
      again = false;
      const done = navigator.locks ? navigator.locks.request('mirrowend-settings', round) : round();
      done.catch((e) => console.error('mirrowend: could not save the settings: ' + e.message))
        .finally(() => {
          running = false;
          if (again) run();
        });
    }
    return () => { if (running) again = true; else run(); };
  }

  // The sound's context, made while the downloads run rather than in the game's start, as making
  // one takes a noticeable time in some browsers; SDL takes it (Module.SDL2.audioContext) instead
  // of making its own. Browsers start it suspended until the player touches the page.
  function audioContext() {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return undefined;
    try {
      const context = new Context();
      const resume = () => {
        if (context.state === 'suspended') context.resume();
      };
      for (const name of ['keydown', 'mousedown', 'touchstart', 'touchend', 'pointerup'])
        document.addEventListener(name, resume, true);
      return context;
    } catch (e) {
      console.warn('mirrowend: no sound: ' + e.message);
      return undefined;
    }
  }

  // The share sheet where there is one, else the clipboard; 0 when neither is there.
  function shareText(text) {
    if (navigator.share) {
      navigator.share({ text }).catch((e) => console.log('mirrowend: share ended: ' + e.name));
      return 1;
    }
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(text).catch((e) => console.error('mirrowend: clipboard: ' + e.message));
      return 1;
    }
    return 0;
  }

  // The browser's back action is the game's back key. A guard entry in the history catches it;
  // it is laid after a touch, as browsers skip entries laid without one.
  function connectBack(module) {
    let guarded = false;
    const guard = () => {
      if (guarded) return;
      history.pushState({ mirrowend: true }, '');
      guarded = true;
    };
    window.addEventListener('pointerdown', guard, true);
    window.addEventListener('keydown', guard, true);
    window.addEventListener('popstate', () => {
      if (!guarded) return;
      guarded = false;
      module._engine_back_pressed();
    });
  }

  // The language as the game chooses it (app/StringManager.cpp) from the browser's languages:
  // the first on offer, Portuguese of any region reading Brazilian, Chinese only in the form the
  // texts are written in; English when none is.
  function deviceLanguage(index) {
    const traditional = (tag) => /^zh(-|$)/.test(tag) && /-(hant|tw|hk|mo)(-|$)/.test(tag);
    for (const wanted of navigator.languages || [navigator.language || '']) {
      const tag = wanted.toLowerCase();
      const language = tag.split('-')[0];
      const hit = index.languages.find((l) => {
        const own = l.tag.toLowerCase();
        return own.split('-')[0] === language && (language !== 'zh' || traditional(own) === traditional(tag));
      });
      if (hit) return hit.code;
    }
    return 'en';
  }

  // The pack of a language's own font, or null when it is drawn in the game font.
  function languagePack(index, code) {
    const language = index.languages.find((l) => l.code === code);
    return language && language.pack ? index.packs[language.pack] : null;
  }

  // The player's choice kept in the settings (the game's "language" key), or null.
  function storedLanguage(FS) {
    try {
      const settings = new TextDecoder().decode(FS.readFile(saveDir + '/settings.plist'));
      const found = /<key>language<\/key>\s*<string>([^<]*)<\/string>/.exec(settings);
      return found ? found[1] : null;
    } catch (e) {
      return null;
    }
  }

  // The game's script, its wasm (compiled while it streams in) and the resources this screen
  // needs all load at once; the game starts once the last has arrived.
  async function start() {
    const index = window.MIRROWEND_FILES;
    const set = artSet();
    // Only the font of the language the game will show comes before the first frame.
    const asked = new URLSearchParams(location.search).get('lang');
    const firstFont = languagePack(index, asked || deviceLanguage(index));
    const packs = [index.packs.core, index.packs[set], ...(firstFont ? [firstFont] : [])];
    let total = [index.wasm, index.script, ...packs, ...index.pictures[set]].reduce((sum, f) => sum + f.size, 0);
    let received = 0;
    const progress = (n, more = 0) => {
      received += n;
      total += more;
      const percent = Math.min(100, Math.round((received * 100) / total));
      fill.style.width = percent + '%';
      bar.setAttribute('aria-valuenow', String(percent));
    };
    // Every download starts before any other work: the atlas first, as its decoding is the
    // longest wait after the downloads, and the game's script (which runs only once this
    // function has made the Module it reads).
    let packsArrived, glMade;
    const artLoaded = loadArt(index, set, progress, new Promise((r) => (packsArrived = r)).then((data) => data[1]),
                              new Promise((r) => (glMade = r)));
    const wasmResponse = counted(index.wasm.file, progress);
    const packsLoaded = Promise.all(packs.map((p) => download(p.file, progress)));
    packsLoaded.then(packsArrived, () => {});
    const breaker = document.createElement('script');
    breaker.src = index.linebreak.file;
    const breakerLoaded = new Promise((resolve) => {
      breaker.onload = resolve;
      breaker.onerror = () => { console.error('mirrowend: no line breaker: ' + index.linebreak.file); resolve(); };
    });
    document.body.appendChild(breaker);
    const script = document.createElement('script');
    script.src = index.script.file;
    script.onerror = () => fail('Could not load ' + index.script.file);
    script.onload = () => progress(index.script.size);
    document.body.appendChild(script);
    glMade(gameContext());

    let firstFrame = false;
    let artFiles = [];
    const sound = audioContext();
    const Module = {
      canvas,
      SDL2: sound ? { audioContext: sound } : undefined,
      arguments: gameArguments(),
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      instantiateWasm: (imports, done) => {
        wasmResponse
          .then((response) => WebAssembly.instantiateStreaming(response, imports))
          .then((result) => done(result.instance, result.module))
          .catch((e) => fail('Could not start the game: ' + e.message));
        return {};
      },
      preRun: [() => {
        const FS = Module.FS;
        // Resources sit under / as res/...; the game finds its root there.
        Module.ENV.MIRROWEND_ROOT = '/';
        Module.addRunDependency('resources');
        Promise.all([packsLoaded, artLoaded]).then(([data, art]) => {
          packs.forEach((p, i) => writePack(FS, p, data[i]));
          for (const [pack, bytes] of art.packs) writePack(FS, pack, bytes);
          Module.pictures = art.decoded;
          artFiles = art.files;
          Module.removeRunDependency('resources');
        }).catch((e) => fail('Could not load the game: ' + e.message));
        FS.mkdirTree(saveDir);
        FS.mount(FS.filesystems.IDBFS, {}, saveDir);
        Module.addRunDependency('settings');
        Module.addRunDependency('linebreak');
        breakerLoaded.then(() => Module.removeRunDependency('linebreak'));
        FS.syncfs(true, (err) => {
          if (err) console.error('mirrowend: could not read the saved settings: ' + err);
          // A language the player chose in the game outranks the browser's: its font comes too.
          const chosen = asked ? null : languagePack(index, storedLanguage(FS));
          if (chosen && !packs.includes(chosen)) {
            Module.addRunDependency('language');
            download(chosen.file, () => {}).then((data) => writePack(FS, chosen, data))
              .catch((e) => console.error('mirrowend: no font for the chosen language: ' + e.message))
              .then(() => Module.removeRunDependency('language'));
          }
          Module.removeRunDependency('settings');
        });
        Module.flushStorage = storageFlusher(FS, Module);
      }],
      postMainLoop: () => {
        if (firstFrame) return;
        firstFrame = true;
        document.getElementById('loading').hidden = true;
        console.log('mirrowend: first frame ' + Math.round(performance.now()) + ' ms after navigation, ' +
                    Math.round(performance.now() - started) + ' ms after the page, art set ' + set);
        afterFirstFrame(Module, index, [index.packs[set].file, ...artFiles]);
      },
      // The game's texture for a decoded picture (engine/render/SdlRenderDevice.cpp); the page
      // keeps no copy.
      uploadPicture: (gl, path) => {
        const picture = Module.pictures.get(path);
        if (!picture) return false;
        Module.pictures.delete(path);
        uploadBitmap(gl, picture.bitmap);
        picture.bitmap.close();
        return true;
      },
      decodePicture,
      texturePixels,
      shareText,
      onRunEnded: (code) => {
        console.log('mirrowend: the run ended with code ' + code);
        canvas.hidden = true;
        document.getElementById('ended').hidden = false;
      },
      onAbort: (what) => fail('The game stopped: ' + what),
    };
    window.Module = Module;
    connectBack(Module);
  }

  // A response whose body reports each piece as it streams through (for compiling as it comes).
  async function counted(url, onBytes) {
    const response = await fetch(url);
    if (!response.ok) throw new Error(url + ': ' + response.status + ' ' + response.statusText);
    if (!response.body || !window.TransformStream) return response;
    const count = new TransformStream({ transform(chunk, out) { onBytes(chunk.length); out.enqueue(chunk); } });
    return new Response(response.body.pipeThrough(count), { headers: { 'Content-Type': 'application/wasm' } });
  }

  // After the first frame: the sounds, the music, and the offline copy of everything this
  // device plays with.
  async function afterFirstFrame(Module, index, artFiles) {
    for (const name of ['effects', 'music']) {
      try {
        const data = await download(index.packs[name].file, () => {});
        writePack(Module.FS, index.packs[name], data);
        Module._engine_sounds_arrived();
      } catch (e) {
        console.error('mirrowend: no ' + name + ': ' + e.message);
      }
    }
    // The other languages' fonts, so that switching in the options finds its font there.
    for (const language of index.languages) {
      const pack = languagePack(index, language.code);
      if (!pack || writtenPacks.has(pack.file)) continue;
      try {
        writePack(Module.FS, pack, await download(pack.file, () => {}));
      } catch (e) {
        console.error('mirrowend: no font for ' + language.code + ': ' + e.message);
      }
    }
    if (!('serviceWorker' in navigator) || !window.caches) return;
    try {
      await navigator.serviceWorker.register('sw.js');
      const cache = await caches.open('mirrowend-' + index.version);
      await cache.addAll(artFiles);
      await navigator.serviceWorker.ready;
      console.log('mirrowend: ready offline (' + index.version + ')');
    } catch (e) {
      console.error('mirrowend: no offline copy: ' + e.message);
    }
  }

  document.getElementById('again').addEventListener('click', () => location.reload());
  start().catch((e) => fail('Could not load the game: ' + e.message));
})();
