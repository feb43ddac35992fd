#!/usr/bin/env bash
# Fails, naming the files, when clang-format would change any of the project's C++ sources, or
# when shellcheck finds anything in its shell scripts (those named *.sh, and those whose first
# line starts sh or bash). Whatever clang-format and shellcheck this system has: the sources are
# written so that Debian 12's, 13's and unstable's agree.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t sources < <(find game records window course desktop tests bench -name '*.cpp' -o -name '*.h' | sort)
clang-format --dry-run --Werror "${sources[@]}"
echo "ok: ${#sources[@]} sources are formatted as .clang-format says ($(clang-format --version))"

# is_script FILE: whether FILE is a shell script by its name or its first line.
is_script() {
    case $1 in
        *.sh) return 0 ;;
    esac
    local first=
    IFS= read -r first <"$1" 2>/dev/null || true
    [[ $first =~ ^\#!(/usr/bin/env\ |/bin/|/usr/bin/)(ba)?sh($|\ ) ]]
}
scripts=()
while IFS= read -r -d '' file; do
    if is_script "$file"; then scripts+=("$file"); fi
done < <(find . \( -name .git -o -path ./build -o -path './obj-*' -o -path ./debian/brosvel \) \
    -prune -o -type f -print0 | sort -z)
shellcheck "${scripts[@]}"
echo "ok: shellcheck $(shellcheck --version | sed -n 's/^version: //p') finds nothing in ${#scripts[@]} scripts"
