#!/usr/bin/env bash
# The built LV2 bundle's metadata passes lv2_validate (the LV2 project's own checker):
#   lv2-validates.sh BUNDLE
set -euo pipefail
bundle="$1"
shopt -s nullglob
files=("$bundle"/*.ttl)
if [ ${#files[@]} -eq 0 ]; then
    echo "no .ttl files in $bundle"
    exit 1
fi
status=0
output=$(lv2_validate "${files[@]}" 2>&1) || status=$?
echo "$output"
if [ $status -ne 0 ] || grep -q '^error:' <<<"$output"; then
    echo "lv2_validate found errors in $bundle"
    exit 1
fi
