#!/usr/bin/env bash
# Configures and builds the program as a packager would, without tests and
# benchmarks. GoogleTest and Google Benchmark are disabled outright, so
# configuring fails if anything still asks for them.
set -euo pipefail
source=$1
build=$2
version=$3
rm -rf "$build"
cmake -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DYOMISUKE_BUILD_TESTS=OFF -DYOMISUKE_BUILD_BENCH=OFF \
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >/dev/null
cmake --build "$build"
[ "$("$build/app/yomisuke" --version)" = "yomisuke $version" ]
rm -rf "$build"
echo "packager build: passed"
