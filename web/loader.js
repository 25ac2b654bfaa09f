// Starts Mirrowend in the page: fetches the game and only the resources this screen needs with a
// progress bar (the sounds and the music follow the first frame), decodes the art set's atlas
// while the game's code arrives, restores the saved settings from the browser's storage, passes
// the address's options to the game, and connects the page's back action, sharing, the music
// that follows the first frame, the end of a run, the screen reader's words, the generator
// worker that makes boards off the page's thread and the offline copy. What it downloads it also keeps for offline play, so the service worker fetches nothing
// twice; an installed game opened offline at a size whose art set it never fetched plays with the
// art set it has.
'use strict';
(function () {
  const canvas = document.getElementById('canvas');
  const fill = document.getElementById('fill');
  const bar = document.getElementById('bar');
  const note = document.getElementById('note');
  const started = performance.now();
  const saveDir = '/save';
  const index = window.MIRROWEND_FILES;
  const cacheName = 'mirrowend-' + index.version;
  const artSets = ['SD', 'HD', 'HDR'];
  // The highest frame height of each set, as the game picks (app/DisplayConfig.cpp).
  const artSetTop = { SD: 480, HD: 1024, HDR: Infinity };

  function fail(text) {
    note.textContent = text;
    console.error('mirrowend: ' + text);
  }

  // The art set as the game picks it (app/DisplayConfig.cpp): by the frame's pixel height,
  // which is the canvas's height on screen times the device's pixel ratio.
  function artSet(ratio = window.devicePixelRatio || 1) {
    const height = Math.floor(canvas.getBoundingClientRect().height * ratio);
    return artSets.find((s) => height <= artSetTop[s]);
  }

  // The pixel ratio at which the game picks SET for this canvas: the frame is drawn at that many
  // pixels and the browser scales it to the screen.
  function ratioFor(set) {
    const css = canvas.getBoundingClientRect().height;
    const ratio = window.devicePixelRatio || 1;
    if (artSet(ratio) === set || !css) return ratio;
    const below = artSets[artSets.indexOf(set) - 1];
    return artSetTop[set] < css * ratio ? (artSetTop[set] - 0.5) / css : (artSetTop[below] + 1) / css;
  }

  // The files an art set needs in a browser that decodes its pictures.
  function artFilesOf(set) {
    return [index.packs[set].file, ...index.pictures[set].filter((p) => p.file).map((p) => p.file)];
  }

  // The cache of this version's files, which the service worker serves offline; null without one.
  const offlineCache = window.caches ? caches.open(cacheName).catch(() => null) : Promise.resolve(null);

  // Keeps a response the page fetched, so the service worker need not fetch it again. Under a
  // worker already, the worker keeps what it fetches itself.
  const keeping = [];
  function keep(url, response) {
    if (navigator.serviceWorker && navigator.serviceWorker.controller) return;
    keeping.push(offlineCache.then((cache) => cache && cache.put(url, response)).catch((e) =>
      console.warn('mirrowend: not kept offline: ' + url + ': ' + e.message)));
  }

  // The names of this version's files already kept.
  async function keptFiles() {
    const cache = await offlineCache;
    if (!cache) return new Set();
    try {
      return new Set((await cache.keys()).map((r) => new URL(r.url).pathname.split('/').pop()));
    } catch (e) {
      return new Set();
    }
  }

  // Whether the server answers for FILE now (a short question that the service worker passes by).
  async function reachable(file) {
    const stop = new AbortController();
    const timer = setTimeout(() => stop.abort(), 4000);
    try {
      return (await fetch(file, { method: 'HEAD', cache: 'no-store', signal: stop.signal })).ok;
    } catch (e) {
      return false;
    } finally {
      clearTimeout(timer);
    }
  }

  // The art set to load: the game's own choice, unless only another set is kept offline and
  // the network is gone, when the nearest kept set plays (the frame drawn at its size) and the
  // right one is fetched once the network returns, for the next start.
  async function chooseArtSet() {
    const wanted = artSet();
    const kept = await keptFiles();
    const isKept = (set) => artFilesOf(set).every((f) => kept.has(f));
    if (isKept(wanted)) return { set: wanted };
    const order = { SD: ['HD', 'HDR'], HD: ['HDR', 'SD'], HDR: ['HD', 'SD'] }[wanted];
    const other = order.find(isKept);
    if (!other || (navigator.onLine !== false && (await reachable(index.packs[wanted].file)))) return { set: wanted };
    const ratio = ratioFor(other);
    try {
      // SDL sizes the frame by the pixel ratio it reads here.
      Object.defineProperty(window, 'devicePixelRatio', { get: () => ratio, configurable: true });
    } catch (e) {
      return { set: wanted };
    }
    console.log('mirrowend: offline without the ' + wanted + ' art set: playing with the ' + other + ' set');
    return { set: other, later: wanted };
  }

  // Fetches a set's files into the offline copy whenever the network is there, until they are.
  function keepForLater(set) {
    const fetchSet = async () => {
      const cache = await offlineCache;
      if (!cache) return;
      try {
        await cache.addAll(artFilesOf(set));
        window.removeEventListener('online', fetchSet);
        console.log('mirrowend: the ' + set + ' art set is kept for the next start');
      } catch (e) {
        console.log('mirrowend: the ' + set + ' art set waits for the network: ' + e.message);
      }
    };
    window.addEventListener('online', fetchSet);
    fetchSet();
  }

  // The address asked for something the game could not do: it says so on the page for a while
  // and plays on without it.
  function notify(text) {
    const notice = document.getElementById('notice');
    notice.textContent = text;
    notice.hidden = false;
    clearTimeout(notify.timer);
    notify.timer = setTimeout(() => (notice.hidden = true), 10000);
  }

  // The screen reader's words for the drawn screen. The same words twice are said twice: the
  // region is emptied first.
  const spoken = document.getElementById('spoken');
  function announce(text) {
    spoken.textContent = '';
    clearTimeout(announce.timer);
    announce.timer = setTimeout(() => (spoken.textContent = text), 30);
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
    keep(url, response.clone());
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

  // A big picture's upload into GL holds the page's thread for as long as it takes (a tenth of a
  // second for the HDR atlas on a slow phone), so the page puts each decoded picture into a texture
  // of its own in bands, one a task, before the game starts, and the game takes that texture as
  // its own. The bindings the game may hold are left as they were found.
  const bandBytes = 4 << 20;
  async function uploadInBands(gl, picture) {
    const { bitmap } = picture;
    const rows = Math.max(1, Math.floor(bandBytes / (bitmap.width * 4)));
    const texture = gl.createTexture();
    const withTexture = (f) => {
      const unit = gl.getParameter(gl.ACTIVE_TEXTURE);
      gl.activeTexture(gl.TEXTURE0);
      const before = gl.getParameter(gl.TEXTURE_BINDING_2D);
      gl.bindTexture(gl.TEXTURE_2D, texture);
      try {
        f();
      } finally {
        gl.bindTexture(gl.TEXTURE_2D, before);
        gl.activeTexture(unit);
      }
    };
    withTexture(() => {
      for (const [name, value] of [[gl.TEXTURE_MIN_FILTER, gl.LINEAR], [gl.TEXTURE_MAG_FILTER, gl.LINEAR],
                                   [gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE], [gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE]])
        gl.texParameteri(gl.TEXTURE_2D, name, value);
      gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, bitmap.width, bitmap.height, 0, gl.RGBA, gl.UNSIGNED_BYTE, null);
    });
    try {
      for (let y = 0; y < bitmap.height; y += rows) {
        // One band a task: cutting it copies its pixels now, and its promise may settle at once.
        await nextTask();
        const piece = await createImageBitmap(bitmap, 0, y, bitmap.width, Math.min(rows, bitmap.height - y),
                                              { premultiplyAlpha: 'none', colorSpaceConversion: 'none' });
        withTexture(() => gl.texSubImage2D(gl.TEXTURE_2D, 0, 0, y, gl.RGBA, gl.UNSIGNED_BYTE, piece));
        piece.close();
      }
      picture.texture = texture;
    } catch (e) {
      gl.deleteTexture(texture); // the game uploads the picture whole
      console.warn('mirrowend: picture not uploaded in bands: ' + e.message);
    }
  }

  // A task of its own, without a timer's least delay.
  function nextTask() {
    return new Promise((resolve) => {
      const channel = new MessageChannel();
      channel.port1.onmessage = () => resolve();
      channel.port2.postMessage(0);
    });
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

  // The game's GL context, made before the downloads: making one and turning on its
  // extensions (as emscripten does for the game) takes a noticeable time, and the browser gives
  // the game this same context when SDL asks for one with these attributes (checked by the
  // browser test). Null where there is no WebGL: the game then says so itself.
  const glAttributes = { alpha: false, depth: true, stencil: false, antialias: false };
  function gameContext() {
    const gl = canvas.getContext('webgl', glAttributes);
    if (gl) {
      // One extension a task: a few take a while each, and the page answers in between (the
      // game's start turns on any still off).
      const names = (gl.getSupportedExtensions() || []).filter((n) => !n.includes('lose_context') && !n.includes('debug'));
      const next = () => {
        if (!names.length) return;
        gl.getExtension(names.shift());
        setTimeout(next, 0);
      };
      next();
      rememberCompleteFramebuffers(gl);
      checkShadersLater(gl);
    }
    return gl;
  }

  // SDL asks whether each of its shaders compiled as soon as it has handed it over, so the page's
  // thread waits for every compile in turn. The shaders are SDL's own and compile in any WebGL:
  // the question is answered yes at once and asked for real after the first frame, when the
  // answers are long there; a shader that did not compile is then named on the console (its
  // program has failed to link by then, which SDL reports too).
  function checkShadersLater(gl) {
    const ask = gl.getShaderParameter.bind(gl);
    let later = [];
    gl.getShaderParameter = (shader, name) => {
      if (name !== gl.COMPILE_STATUS || !later) return ask(shader, name);
      later.push(shader);
      return true;
    };
    checkShadersLater.now = () => {
      const shaders = later || [];
      later = null;
      for (const shader of shaders)
        if (gl.isShader(shader) && !ask(shader, gl.COMPILE_STATUS))
          console.error('mirrowend: a shader did not compile: ' + gl.getShaderInfoLog(shader));
    };
  }

  // SDL asks whether a framebuffer is complete each time it draws into a texture, twice a frame
  // with the kept frame; in a browser each question waits for the GPU process to answer. The
  // answer stands until the framebuffer gets another attachment or an attached texture is
  // specified anew, so it is given from memory until then.
  function rememberCompleteFramebuffers(gl) {
    const check = gl.checkFramebufferStatus.bind(gl), bind = gl.bindFramebuffer.bind(gl);
    const attach = gl.framebufferTexture2D.bind(gl), attachBuffer = gl.framebufferRenderbuffer.bind(gl);
    const bindTexture = gl.bindTexture.bind(gl), texImage = gl.texImage2D.bind(gl);
    const activeTexture = gl.activeTexture.bind(gl);
    const defaultFramebuffer = {};
    let bound = defaultFramebuffer, unit = gl.TEXTURE0;
    const textures = new Map(); // texture unit -> its 2D texture
    let complete = new WeakSet();
    const attached = new WeakMap(); // framebuffer -> its texture
    const attachedTextures = new WeakSet();
    gl.bindFramebuffer = (target, framebuffer) => {
      bound = framebuffer || defaultFramebuffer;
      bind(target, framebuffer);
    };
    gl.framebufferTexture2D = (target, attachment, textarget, tex, level) => {
      if (attached.get(bound) !== tex || attachment !== gl.COLOR_ATTACHMENT0 || level !== 0) complete.delete(bound);
      if (attachment === gl.COLOR_ATTACHMENT0 && level === 0) attached.set(bound, tex);
      if (tex) attachedTextures.add(tex);
      attach(target, attachment, textarget, tex, level);
    };
    gl.framebufferRenderbuffer = (...args) => {
      complete.delete(bound);
      attachBuffer(...args);
    };
    gl.activeTexture = (u) => {
      unit = u;
      activeTexture(u);
    };
    gl.bindTexture = (target, tex) => {
      if (target === gl.TEXTURE_2D) textures.set(unit, tex);
      bindTexture(target, tex);
    };
    gl.texImage2D = (...args) => {
      const texture = textures.get(unit);
      if (texture && attachedTextures.has(texture)) complete = new WeakSet();
      texImage(...args);
    };
    gl.checkFramebufferStatus = (target) => {
      if (complete.has(bound)) return gl.FRAMEBUFFER_COMPLETE;
      const status = check(target);
      if (status === gl.FRAMEBUFFER_COMPLETE) complete.add(bound);
      return status;
    };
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
        const decoded = new Map(pictures.map((p, i) => [p.path, { bitmap: bitmaps[i], opaque: p.opaque }]));
        const context = await gl;
        if (context) for (const picture of decoded.values()) await uploadInBands(context, picture);
        return {
          decoded,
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

  // Boards made off the page's thread: the game asks the generator worker for a job's key
  // (Module.askPuzzle) and tells it the rows it has from elsewhere (Module.tellPuzzle). The worker
  // starts with the first ask once the first frame is up; its files are fetched by the page (and so
  // kept offline) and its answers go into the game. Should it not start, the game makes a board
  // itself when it needs one.
  function generatorWorker(Module) {
    const queue = [];
    let worker = null, state = 'idle';
    const post = (message) => {
      if (state === 'broken') return;
      if (worker) worker.postMessage(message);
      else queue.push(message);
      if (state === 'idle' && Module.firstFrameShown) begin();
    };
    async function begin() {
      state = 'starting';
      try {
        const [script, wasm] = await Promise.all([index.puzzles.script, index.puzzles.wasm].map((f) => download(f.file, () => {})));
        const url = URL.createObjectURL(new Blob([script], { type: 'text/javascript' }));
        worker = new Worker(url);
        URL.revokeObjectURL(url);
        worker.postMessage({ wasm: wasm.buffer }, [wasm.buffer]);
        worker.onmessage = (event) => {
          const { job, key, made, text, ms, failed } = event.data;
          if (failed) return stopWorker(failed);
          console.log('mirrowend: ' + job + ' ' + key + ' made by the generator worker in ' + Math.round(ms) + ' ms' +
                      (made ? '' : ': ' + text));
          Module.ccall('mirrowend_puzzle_made', null, ['string', 'number', 'number', 'string'], [job, key, made ? 1 : 0, text]);
        };
        worker.onerror = (event) => stopWorker(event.message || 'an error');
        state = 'running';
        queue.splice(0).forEach((m) => worker.postMessage(m));
      } catch (e) {
        stopWorker(e.message);
      }
    }
    function stopWorker(why) {
      console.error('mirrowend: no generator worker (boards are made when needed): ' + why);
      if (worker) worker.terminate();
      worker = null;
      state = 'broken';
      queue.length = 0;
    }
    Module.askPuzzle = (job, key) => post({ job, key });
    Module.tellPuzzle = (job, tell) => post({ job, tell });
    // Asks from the game's start wait for the first frame.
    return () => { if (queue.length && state === 'idle') begin(); };
  }

  // The sound's context, made before the downloads rather than in the game's start, as making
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
    const { set, later } = await chooseArtSet();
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
    // Once the GPU process is warm the context is made in moments.
    gpuWarmed.then(() => glMade(gameContext())).finally(coolGpu);

    let launched = false, firstFrame = false;
    let artFiles = [];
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
        // The game launches in the loop's first pass and draws from the second.
        if (!launched) {
          launched = true;
          return;
        }
        if (firstFrame) return;
        firstFrame = true;
        Module.firstFrameShown = true;
        document.getElementById('loading').hidden = true;
        startGenerator();
        console.log('mirrowend: first frame ' + Math.round(performance.now()) + ' ms after navigation, ' +
                    Math.round(performance.now() - started) + ' ms after the page, art set ' + set);
        if (checkShadersLater.now) setTimeout(checkShadersLater.now, 0);
        afterFirstFrame(Module, [index.packs[set].file, ...artFiles], later);
      },
      // The game's texture for a decoded picture (engine/render/SdlRenderDevice.cpp): the page's
      // own texture once all its bands are up (ADOPT puts it in place of the game's), else an
      // upload into the bound texture; the page keeps no copy.
      uploadPicture: (gl, path, adopt) => {
        const picture = Module.pictures.get(path);
        if (!picture) return false;
        Module.pictures.delete(path);
        if (!picture.texture || !adopt || !adopt(picture.texture)) {
          uploadBitmap(gl, picture.bitmap);
          if (picture.texture) gl.deleteTexture(picture.texture);
        }
        picture.bitmap.close();
        return true;
      },
      decodePicture,
      texturePixels,
      shareText,
      announce,
      onIgnoredOption: (why) => notify('The address asked for something the game cannot do, so it starts without it: ' + why + '.'),
      onRunEnded: (code) => {
        console.log('mirrowend: the run ended with code ' + code);
        if (!firstFrame && code !== 0) return fail('The game could not start (code ' + code + '): the console says why');
        canvas.hidden = true;
        document.getElementById('ended').hidden = false;
      },
      onAbort: (what) => fail('The game stopped: ' + what),
    };
    const startGenerator = generatorWorker(Module);
    window.Module = Module;
    connectBack(Module);
  }

  // Runs F once the loading screen is on screen: the downloads and the GL context would hold
  // back its first paint (a page hidden from the start gets no frames: a timer stands in).
  function afterPaint(f) {
    let done = false;
    const run = () => {
      if (!done) setTimeout(f, 0);
      done = true;
    };
    if (document.visibilityState === 'hidden') return run();
    // The paint's entry comes once the frame is on screen, not only drawn.
    try {
      new PerformanceObserver((list, observer) => {
        observer.disconnect();
        run();
      }).observe({ type: 'paint', buffered: true });
    } catch (e) {
      // no paint timing in this browser
    }
    setTimeout(run, 300);
  }

  // A response whose body reports each piece as it streams through (for compiling as it comes).
  async function counted(url, onBytes) {
    const response = await fetch(url);
    if (!response.ok) throw new Error(url + ': ' + response.status + ' ' + response.statusText);
    keep(url, response.clone());
    if (!response.body || !window.TransformStream) return response;
    const count = new TransformStream({ transform(chunk, out) { onBytes(chunk.length); out.enqueue(chunk); } });
    return new Response(response.body.pipeThrough(count), { headers: { 'Content-Type': 'application/wasm' } });
  }

  // After the first frame: the sounds, the music, and the offline copy of everything this
  // device plays with. The page has kept what it fetched (and the script comes from the browser's
  // cache): the service worker adds only what is still missing.
  async function afterFirstFrame(Module, artFiles, laterSet) {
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
      const cache = await offlineCache;
      await Promise.all(keeping);
      const kept = await keptFiles();
      await cache.addAll([index.script.file, ...artFiles].filter((f) => !kept.has(f)));
      await navigator.serviceWorker.register('sw.js');
      await navigator.serviceWorker.ready;
      console.log('mirrowend: ready offline (' + index.version + ')');
    } catch (e) {
      console.error('mirrowend: no offline copy: ' + e.message);
    }
    if (laterSet) keepForLater(laterSet);
  }

  document.getElementById('again').addEventListener('click', () => location.reload());
  // Before the loading screen's first paint: the sound's context, and a GL context in a worker,
  // off the page's thread, that brings up the browser's GPU process: the first GL context of a
  // browser waits for that, a long time on a slow phone or with software GL. The downloads follow
  // the paint.
  let coolGpu = () => {};
  const gpuWarmed = new Promise((resolve) => {
    try {
      const source = "try { postMessage(!!new OffscreenCanvas(1, 1).getContext('webgl')); } catch (e) { postMessage(false); }";
      const url = URL.createObjectURL(new Blob([source], { type: 'text/javascript' }));
      const worker = new Worker(url);
      coolGpu = () => {
        worker.terminate();
        URL.revokeObjectURL(url);
      };
      worker.onmessage = worker.onerror = () => resolve();
      setTimeout(resolve, 3000);
    } catch (e) {
      resolve(); // no workers or no blob addresses: the page makes its context the slow way
    }
  });
  const sound = audioContext();
  afterPaint(() => start().catch((e) => fail('Could not load the game: ' + e.message)));
})();
