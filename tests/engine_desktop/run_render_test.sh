#!/usr/bin/env bash
# Runs the rendering sample under Xvfb with Mesa's software OpenGL, takes a
# screenshot after a few frames and hands it to the screenshot check.
# Usage: run_render_test.sh SAMPLE CHECK WORKDIR [sample options...]
set -euo pipefail
sample=$1 check=$2 work=$3
shift 3
mkdir -p "$work"
rm -f "$work/out.png"
export LIBGL_ALWAYS_SOFTWARE=1
xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$sample" --screenshot "$work/out.png" --frames 5 --data-dir "$work/data" "$@"
RENDER_SCREENSHOT="$work/out.png" "$check"
