// The Unicode line breaker the browser build asks for break opportunities (the desktop links
// libunibreak instead): engine/render/LineBreaker.cpp calls it through the page.
globalThis.MirrowendLineBreaker = require('linebreak');
