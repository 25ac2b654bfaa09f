// The generator worker's side of the page (put before the generators' script): the page sends the
// wasm's bytes first ({wasm}), then keys to make ({job, key}) and rows the game already has
// ({job, tell}); every key is answered with {job, key, made, text, ms}, in the order asked.
'use strict';
let wasmArrived;
const wasmBytes = new Promise((resolve) => (wasmArrived = resolve));
const waiting = [];
let ready = false;

Module.instantiateWasm = (imports, done) => {
  wasmBytes.then((bytes) => WebAssembly.instantiate(bytes, imports))
    .then((result) => done(result.instance, result.module))
    .catch((e) => postMessage({ failed: 'the generator worker could not start: ' + e.message }));
  return {};
};
Module.onRuntimeInitialized = () => {
  ready = true;
  waiting.splice(0).forEach(handle);
};
Module.printErr = (text) => console.warn(text);

function handle(message) {
  const { job, key, tell } = message;
  if (tell !== undefined) {
    Module.ccall('puzzle_tell', null, ['string', 'string'], [job, tell]);
    return;
  }
  const started = performance.now();
  const answer = Module.ccall('puzzle_make', 'string', ['string', 'number'], [job, key]);
  postMessage({ job, key, made: answer[0] === '1', text: answer.slice(2), ms: performance.now() - started });
}

self.onmessage = (event) => {
  if (event.data.wasm) return wasmArrived(event.data.wasm);
  if (ready) handle(event.data);
  else waiting.push(event.data);
};
