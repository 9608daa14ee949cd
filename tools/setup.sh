#!/usr/bin/env bash
# Installs the Debian packages Verbex needs to build and test, skipping those already present.
set -euo pipefail

packages=(
    build-essential cmake pkg-config
    qt6-base-dev qt6-base-dev-tools libgl-dev fonts-dejavu-core
    libpugixml-dev libzip-dev zlib1g-dev libdeflate-dev libstemmer-dev libdtl-dev libgsf-1-dev
    librevenge-dev libwps-dev libmwaw-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    acl  # the fault suite checks that saves keep access control lists
    # Independent readers the tests compare Verbex's files with (LibreOffice without its
    # desktop parts is about 80 MB); each such test is skipped, saying why, where one is missing.
    libreoffice-writer-nogui antiword catdoc python3-docx wdiff
    clang clang-format lld libclang-rt-14-dev  # CI: format check, sanitizer and fuzz builds
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    sudo_cmd=()
    if [ "$(id -u)" -ne 0 ]; then
        sudo_cmd=(sudo)
    fi
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
