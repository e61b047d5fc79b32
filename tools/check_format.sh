#!/usr/bin/env bash
# The format check: every tracked C++ file as clang-format 14 would write it (.clang-format).
# Lists the files that differ and exits non-zero; `make format` rewrites them.
set -euo pipefail
cd "$(dirname "$0")/.."
cf=""
for c in clang-format-14 clang-format; do
  if command -v "$c" >/dev/null && "$c" --version | grep -q "version 14\."; then cf=$c; break; fi
done
if [ -z "$cf" ]; then
  echo "check_format: clang-format 14 not found: install the Debian package clang-format-14" >&2
  exit 1
fi
mapfile -t files < <(git ls-files '*.h' '*.cpp')
# One clang-format a batch of files; each file that differs is named in its error lines.
mapfile -t bad < <(printf '%s\0' "${files[@]}" | xargs -0 -n 100 "$cf" --dry-run -Werror 2>&1 |
  sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: .*/\1/p' | sort -u)
if [ ${#bad[@]} -ne 0 ]; then
  echo "check_format: ${#bad[@]} of ${#files[@]} files are not formatted (make format fixes them):" >&2
  printf '  %s\n' "${bad[@]}" >&2
  exit 1
fi
echo "check_format: ${#files[@]} files formatted"
