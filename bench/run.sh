#!/usr/bin/env bash
# Runs every benchmark in one go: a Release build of its own (no sanitizers),
# a picture corpus made once, then the thumbnails beside other programs, the
# update of current thumbnails, opening and saving large albums, the search,
# the web album, the slide show, the program's start-up, the hostile files,
# the rich texts of the help control, the thumbnail window and the windows'
# other measurements.
#
#   bench/run.sh [section...]      the sections are those of the list below
#                                  (all by default)
#
# GLIMMERAND_BENCH_CORPUS: where the corpus is kept (build/bench-corpus).
# GLIMMERAND_BENCH_JOBS: parallel jobs for the build and the corpus (8).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

jobs=${GLIMMERAND_BENCH_JOBS:-8}
corpus=${GLIMMERAND_BENCH_CORPUS:-$root/build/bench-corpus}
build=$root/build/bench-release
sections=("$@")
((${#sections[@]})) || sections=(thumbnails album search web slideshow startup bombs rtf window albums photos)

# The programs measured beside ours, and the tools that make the corpus.
bash tools/install-deps.sh libvips-tools graphicsmagick libjpeg-turbo-progs

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGLIMMERAND_SANITIZE=OFF -DGLIMMERAND_TESTS=OFF >/dev/null
cmake --build "$build" -j"$jobs" >/dev/null

work=$(mktemp -d "${TMPDIR:-/tmp}/glimmerand-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

# One picture: plasma plus noise, nothing a codec compresses to nothing.
#   make_picture SIZE CODER:FILE [gm options...]
make_picture() {
  local size=$1 target=$2
  shift 2
  gm convert -size "$size" plasma:fractal +noise Gaussian "$@" "$target"
}
export -f make_picture

# 200 JPEG photos of 4000 x 3000 (quality 90, 4:2:0, baseline) and 30
# pictures of 2000 x 1500 in each other format, made once.
make_corpus() {
  [ -f "$corpus/complete" ] && return
  echo "Making the picture corpus in $corpus (once)..."
  rm -rf "$corpus"
  mkdir -p "$corpus"/{jpg,bmp,rle,dib,gif,tga,pcx,jif}
  {
    for i in $(seq -w 1 200); do
      echo "4000x3000 jpeg:$corpus/jpg/photo$i.jpg -quality 90 -sampling-factor 2x2 -interlace None"
    done
    for i in $(seq -w 1 30); do
      echo "2000x1500 bmp:$corpus/bmp/picture$i.bmp"
      echo "2000x1500 bmp3:$corpus/rle/picture$i.rle -colors 256 -compress RLE"
      echo "2000x1500 dib:$corpus/dib/picture$i.dib"
      echo "2000x1500 gif:$corpus/gif/picture$i.gif"
      echo "2000x1500 tga:$corpus/tga/picture$i.tga"
      echo "2000x1500 pcx:$corpus/pcx/picture$i.pcx"
      echo "2000x1500 jpeg:$corpus/jif/picture$i.jif -quality 90 -sampling-factor 2x2"
    done
  } | xargs -P "$jobs" -L 1 bash -c 'make_picture "$@"' _
  touch "$corpus/complete"
}

# Seconds that a command takes.
seconds() {
  local start end
  start=$(date +%s.%N)
  "$@" >/dev/null
  end=$(date +%s.%N)
  echo "$end - $start" | bc -l
}

rate() { echo "scale=1; $1 / $2" | bc -l; }
ratio() { echo "scale=2; $1 / $2" | bc -l; }

# Other programs on the same JPEG photos, each as one process over the list
# where it can; the decode alone at 1/8 is the floor.
peers_jpeg() {
  local size=$1 out=$work/peers_$1
  local -a photos
  # Names relative to the corpus: gm puts them below its output directory.
  photos=($(cd "$corpus/jpg" && ls -- *.jpg))
  local n=${#photos[@]}
  rm -rf "$out" && mkdir -p "$out"/{vips,gm}
  (
    cd "$corpus/jpg"
    vips=$(seconds vipsthumbnail --size "${size}x${size}!" -o "$out/vips/%s.jpg[Q=90]" "${photos[@]}")
    # -size is the decoder's hint, so that GraphicsMagick decodes at a reduced scale too.
    gm=$(seconds gm mogrify -output-directory "$out/gm" -size "${size}x${size}" -thumbnail "${size}x${size}!" \
      -quality 90 -format jpg "${photos[@]}")
    djpeg=$(seconds bash -c 'for f in "$@"; do djpeg -scale 1/8 -outfile /dev/null "$f"; done' _ "${photos[@]}")
    for tool in vips gm; do
      made=$(find "$out/$tool" -name '*.jpg' | wc -l)
      [ "$made" -eq "$n" ] || { echo "$tool made $made of $n thumbnails" >&2; exit 1; }
    done
    echo "$n $vips $gm $djpeg"
  )
}

section_thumbnails() {
  echo
  echo "== Thumbnails: CreateThumbNails with a status window, then SaveThumbNails (photos per second)"
  local ours one cores
  cores=$(nproc)
  one=$(GLIMMERAND_THUMBNAIL_WORKERS=1 "$build/bench/bench_thumbnails" "$corpus" "$work/thumbnails")
  ours=$(GLIMMERAND_THUMBNAIL_WORKERS=$cores "$build/bench/bench_thumbnails" "$corpus" "$work/thumbnails")
  echo "-- 1 worker"
  echo "$one"
  echo "-- $cores workers"
  echo "$ours"
  echo
  for size in 40 140; do
    read -r n vips gm djpeg < <(peers_jpeg "$size")
    local line secs ourrate onerate vipsrate gmrate floorrate allfloor
    line=$(grep "^make jpg $size " <<<"$ours")
    secs=$(awk '{print $5}' <<<"$line")
    ourrate=$(rate "$n" "$secs")
    onerate=$(rate "$n" "$(grep "^make jpg $size " <<<"$one" | awk '{print $5}')")
    allfloor=$(rate "$n" "$(cd "$corpus/jpg" && seconds bash -c \
      'ls -- *.jpg | xargs -P "$1" -n 1 djpeg -scale 1/8 -outfile /dev/null' _ "$cores")")
    vipsrate=$(rate "$n" "$vips")
    gmrate=$(rate "$n" "$gm")
    floorrate=$(rate "$n" "$djpeg")
    echo "JPEG $size x $size, $n photos of 4000 x 3000:"
    printf "  %-38s %8s photos/s\n" "ours (make + save), 1 worker" "$onerate"
    printf "  %-38s %8s photos/s\n" "ours (make + save), $cores workers" "$ourrate"
    printf "  %-38s %8s photos/s   ours / it: %s\n" "vipsthumbnail (one process)" "$vipsrate" "$(ratio "$ourrate" "$vipsrate")"
    printf "  %-38s %8s photos/s   ours / it: %s\n" "gm mogrify -thumbnail (one process)" "$gmrate" "$(ratio "$ourrate" "$gmrate")"
    printf "  %-38s %8s photos/s   it / ours: %s (target at most 1.25)\n" "djpeg -scale 1/8 (decode floor)" \
      "$floorrate" "$(ratio "$floorrate" "$ourrate")"
    printf "  %-38s %8s photos/s   ours / it: %s (target at least 0.6)\n" \
      "djpeg -scale 1/8 on $cores cores" "$allfloor" "$(ratio "$ourrate" "$allfloor")"
  done
}

section_album() {
  echo
  echo "== Opening and saving albums (each step in a process of its own)"
  "$build/bench/bench_album" 5 "$work"
}

section_search() {
  echo
  echo "== Search: two objects, two events, a year and two words"
  mkdir -p "$corpus/search"
  "$build/bench/bench_search" "$corpus/search"
}

section_web() {
  echo
  echo "== Web album"
  "$build/bench/bench_web" "$work" 2>/dev/null
  echo "-- through the HTML tab"
  "$build/bench/bench_web_tab" "$work" 2>/dev/null
}

section_slideshow() {
  echo
  echo "== Slide show: a step to a photo of 4000 x 3000 (decode and first paint) and a repaint"
  "$build/bench/bench_slideshow" "$corpus/jpg"
}

section_photos() {
  echo
  echo "== Photos tab: an album of 20,000 photos"
  "$build/bench/bench_photos_tab" 20000
}

section_startup() {
  echo
  echo "== Start-up to the main window on the screen (a process per run)"
  if [ -z "${DISPLAY:-}" ]; then
    xvfb-run -a -s "-screen 0 1280x1024x24" "$build/bench/bench_startup" 10
  else
    "$build/bench/bench_startup" 10
  fi
}

section_albums() {
  echo
  echo "== The Albums tab: opening from the recent list and importing, 20,000 photos"
  if [ -z "${DISPLAY:-}" ]; then
    xvfb-run -a -s "-screen 0 1280x1024x24" "$build/bench/bench_albums" 5
  else
    "$build/bench/bench_albums" 5
  fi
}

section_bombs() {
  echo
  echo "== Hostile files: each read in a process of its own (ms, MiB the read took, outcome)"
  "$build/bench/bench_bombs" "$work/bombs" 2>/dev/null
}

section_rtf() {
  echo
  echo "== Rich texts in the help control"
  "$build/bench/bench_rtf" 2>/dev/null
}

section_window() {
  echo
  echo "== Thumbnail window: arranging 20000 thumbnails of 40 x 40"
  "$build/bench/bench_thumbnailwindow" 20000 5
}

echo "Glimmerand benchmarks, $(date -u +%Y-%m-%dT%H:%MZ), $(nproc) CPUs, $(git rev-parse --short HEAD 2>/dev/null || echo '?')"
for s in "${sections[@]}"; do
  case $s in
    thumbnails) make_corpus; section_thumbnails ;;
    album) section_album ;;
    search) section_search ;;
    web) section_web ;;
    slideshow) make_corpus; section_slideshow ;;
    startup) section_startup ;;
    albums) section_albums ;;
    photos) section_photos ;;
    bombs) section_bombs ;;
    rtf) section_rtf ;;
    window) section_window ;;
    *) echo "unknown section: $s" >&2; exit 2 ;;
  esac
done
