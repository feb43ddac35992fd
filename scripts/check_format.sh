#!/usr/bin/env bash
# Fails, naming the files, when clang-format would change any of the project's C++ sources.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t sources < <(find game records window course desktop tests bench -name '*.cpp' -o -name '*.h' | sort)
clang-format --dry-run --Werror "${sources[@]}"
echo "ok: ${#sources[@]} sources are formatted as .clang-format says"
