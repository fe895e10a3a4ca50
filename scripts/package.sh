#!/usr/bin/env bash
# Makes the Debian package: installs what is missing, builds what the package holds (release tree)
# and writes build/gamehall_VERSION_ARCH.deb. Install it with `sudo apt-get install ./build/gamehall_*.deb`,
# remove it with `sudo apt-get remove gamehall`.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)" --target gamehall_install_files
(cd build && cpack -G DEB)
