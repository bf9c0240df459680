# Writes the site's service worker with the build's stamp (a hash of the WebAssembly), so that a
# new build reaches installed copies of the game as a whole. cmake -DSITE=... -P web-stamp.cmake
file(SHA256 ${SITE}/confetti-drive.wasm wasm)
file(SHA256 ${SITE}/confetti-drive.data data)
string(SUBSTRING "${wasm}" 0 12 wasm)
string(SUBSTRING "${data}" 0 12 data)
file(READ ${SITE}/sw.js worker)
string(REPLACE "@BUILD_STAMP@" "${wasm}-${data}" worker "${worker}")
file(WRITE ${SITE}/sw.js "${worker}")
