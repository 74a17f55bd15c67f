#!/usr/bin/env bash
# Runs `tower --gallery` under Xvfb with Mesa's software OpenGL at a phone's
# size, writes a screenshot after 30 frames and hands it to the frame check.
# Usage: run_gallery_render.sh TOWER CHECK WORKDIR
set -euo pipefail
tower=$1 check=$2 work=$3
mkdir -p "$work"
rm -f "$work/out.png"
export LIBGL_ALWAYS_SOFTWARE=1
xvfb-run -a -s "-screen 0 1280x2048x24" \
  "$tower" --gallery --size 1080x1920 --screenshot "$work/out.png" --frames 30 --data-dir "$work/data"
GALLERY_SCREENSHOT="$work/out.png" "$check"
