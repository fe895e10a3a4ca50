#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds, and runs every test:
#   1. the release tree (build/): unit, content, scenario, network, JNI and install tests;
#   2. the browser build (build-web/, scripts/web.sh): every scenario without the hall server or
#      the Java part under node, with the native program's digest, and the page in headless
#      chromium (tests/web/page_tests.mjs);
#   3. the sanitizer tree (build-sanitize/, clang + ASan + UBSan): unit, content and scenario tests,
#      and each fuzz target for a short fixed time;
#   4. the thread-sanitizer tree (build-thread/, only what crosses threads): the notice queue, the
#      connection driver, the session, the Java bridge with a real VM and the picture decoder.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

bash scripts/install-deps.sh
bash scripts/check-format.sh

cmake --preset default >/dev/null
cmake --build --preset default -j "$jobs"
(cd build && ctest --output-on-failure -j "$jobs")

bash scripts/web.sh deps
bash scripts/web.sh build
bash tests/web/node_scenarios.sh build/src/main/gamehall build-web/gamehall_node.js "$jobs"
GAMEHALL_PAGE=build-web/page HALLSERVER=build/tools/hallserver/hallserver WEB_JOBS="$jobs" \
  node --test tests/web/page_tests.mjs

cmake --preset sanitize >/dev/null
cmake --build --preset sanitize -j "$jobs"
(cd build-sanitize && ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure -j "$jobs" -L 'unit|content|scenario|fuzz')

cmake --preset thread >/dev/null
cmake --build --preset thread -j "$jobs"
(cd build-thread && TSAN_OPTIONS="suppressions=$PWD/../tests/tsan.supp" \
  ctest --output-on-failure -j "$jobs" -R '^(NetBeanTest|DriverTest|SessionTest|JniBridge|WorkerOrNot/PictureDecoderTest|TextureCacheTest)\.')
