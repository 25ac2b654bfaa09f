# Link settings of the browser build: the page drives frames, the settings live in the browser's
# storage (IDBFS), the resources are written into the file system by the page before start.
# Every library is linked by its archive's path (the .pc files say so): emcc reads a bare
# -lSDL2_mixer as one of its ports, which it would download.
file(WRITE ${CMAKE_BINARY_DIR}/web-link.rsp
  "-sALLOW_MEMORY_GROWTH=1\n"
  "-sINITIAL_MEMORY=67108864\n"
  "-sENVIRONMENT=web\n"
  "-sFORCE_FILESYSTEM=1\n"
  "-sEXPORTED_RUNTIME_METHODS=['FS','ENV','ccall']\n"
  # What SDL 2.26's audio code calls and emscripten's own SDL port would have added.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=['$autoResumeAudioContext','$dynCall']\n"
  "-lidbfs.js\n")
target_link_options(mirrowend PRIVATE "@${CMAKE_BINARY_DIR}/web-link.rsp")
# EM_ASM's inline script names its arguments $0, $1...
foreach(floor engine_platform generator)
  target_compile_options(${floor} PRIVATE -Wno-dollar-in-identifier-extension -Wno-gnu-zero-variadic-macro-arguments)
endforeach()

# The generator worker: the generators alone, which the page runs in a web worker so that boards are
# made off the page's thread (web/worker/worker.js speaks with the page; it hands over the wasm).
add_executable(mirrowend_puzzles web/worker/GeneratorWorker.cpp)
mirrowend_target(mirrowend_puzzles)
mirrowend_headers(mirrowend_puzzles web/worker)
target_link_libraries(mirrowend_puzzles PRIVATE generator levels)
target_link_options(mirrowend_puzzles PRIVATE --no-entry -sENVIRONMENT=worker -sALLOW_MEMORY_GROWTH=1
  "-sEXPORTED_RUNTIME_METHODS=['ccall']" "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/worker/worker.js")
set_property(TARGET mirrowend_puzzles APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/worker/worker.js)
