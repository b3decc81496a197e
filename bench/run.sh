#!/usr/bin/env bash
# Runs every benchmark in one go: a Release build of its own (no sanitizers),
# a picture corpus made once, then the thumbnails beside other programs, the
# update of current thumbnails, opening and saving large albums, the search,
# the web album, the slide show, the program's start-up, the hostile files,
# the rich texts of the help control, the thumbnail window, the windows'
# other measurements and long texts in the edits and memos.
#
#   bench/run.sh [section...]      the sections are those of the list below
#                                  (all by default)
#
# GLIMMERAND_BENCH_CORPUS: where the corpus is kept (build/bench-corpus).
# GLIMMERAND_BENCH_JOBS: parallel jobs for the build and the corpus (8).
# GLIMMERAND_BENCH_PHOTOS: JPEG photos in the corpus (200).
# GLIMMERAND_BENCH_ROUNDS: measured rounds of the thumbnail comparison (5),
#   after one round of warm-up; each round runs every contender once, in an
#   order that turns from round to round.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

jobs=${GLIMMERAND_BENCH_JOBS:-8}
corpus_photos=${GLIMMERAND_BENCH_PHOTOS:-200}
rounds=${GLIMMERAND_BENCH_ROUNDS:-5}
corpus=${GLIMMERAND_BENCH_CORPUS:-$root/build/bench-corpus}
build=$root/build/bench-release
sections=("$@")
((${#sections[@]})) || sections=(thumbnails album search web slideshow startup bombs rtf window albums photos longtext)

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
  [ -f "$corpus/complete" ] && [ "$(cat "$corpus/complete")" = "$corpus_photos" ] && return
  echo "Making the picture corpus in $corpus (once)..."
  rm -rf "$corpus"
  mkdir -p "$corpus"/{jpg,bmp,rle,dib,gif,tga,pcx,jif}
  {
    for i in $(seq -w 1 "$corpus_photos"); do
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
  echo "$corpus_photos" >"$corpus/complete"
}

# 8 pictures of 4000 x 3000 (12 megapixels, a scan of an old collection) in
# each format of the image library, made once.
large_corpus=$corpus/12mp
large_sets=(bmp rle dib gif tga pcx jif)
make_large_corpus() {
  [ -f "$large_corpus/complete" ] && return
  echo "Making the 12-megapixel pictures in $large_corpus (once)..."
  rm -rf "$large_corpus"
  mkdir -p "${large_sets[@]/#/$large_corpus/}"
  {
    for i in $(seq 1 8); do
      echo "4000x3000 bmp:$large_corpus/bmp/picture$i.bmp"
      echo "4000x3000 bmp3:$large_corpus/rle/picture$i.rle -colors 256 -compress RLE"
      echo "4000x3000 dib:$large_corpus/dib/picture$i.dib"
      echo "4000x3000 gif:$large_corpus/gif/picture$i.gif"
      echo "4000x3000 tga:$large_corpus/tga/picture$i.tga"
      echo "4000x3000 pcx:$large_corpus/pcx/picture$i.pcx"
      echo "4000x3000 jpeg:$large_corpus/jif/picture$i.jif -quality 90 -sampling-factor 2x2"
    done
  } | xargs -P "$jobs" -L 1 bash -c 'make_picture "$@"' _
  touch "$large_corpus/complete"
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
ratio() { printf "%.2f" "$(echo "scale=4; $1 / $2" | bc -l)"; }

# Wall and CPU seconds (user + system, children included) of a command: "wall
# cpu".  Its output goes to $timed_out (thrown away by default).
timed_out=/dev/null
timed() {
  local TIMEFORMAT='%R %U %S' t
  t=$({ time "$@" >"$timed_out" 2>/dev/null; } 2>&1) || { echo "failed: $*" >&2; return 1; }
  awk '{printf "%s %.3f\n", $1, $2 + $3}' <<<"$t"
}

# Median, lowest and highest of numbers: "median min max".
median_spread() {
  printf '%s\n' "$@" | sort -g |
    awk '{v[NR] = $1} END {m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; print m, v[1], v[NR]}'
}

# Checks that DIR holds N files named *.jpg and that none is empty.
#   check_output WHO DIR N
check_output() {
  local who=$1 dir=$2 n=$3 made empty
  made=$(find "$dir" -name '*.jpg' -type f | wc -l)
  empty=$(find "$dir" -name '*.jpg' -type f -size -1c | wc -l)
  if [ "$made" -ne "$n" ] || [ "$empty" -ne 0 ]; then
    echo "$who made $made of $n thumbnails, $empty of them empty" >&2
    exit 1
  fi
}

# One run of a contender of the thumbnail comparison.  Ours makes and saves
# both sizes of the JPEG set in one process and prints "wall40 wall140 cpu"
# (the make + save steps it reports; the CPU time of the whole process); the
# others print "wall cpu".
#   contender NAME SIZE
contender() {
  local name=$1 size=$2 out=$work/out_${1}_$2 t
  rm -rf "$out" && mkdir -p "$out"
  case $name in
    ours | ours1)
      local workers
      workers=$(nproc)
      [ "$name" = ours1 ] && workers=1
      t=$(timed_out=$out.txt GLIMMERAND_THUMBNAIL_WORKERS=$workers timed "$build/bench/bench_thumbnails" \
        "$corpus" "$out" jpg)
      check_output "$name" "$out" $((2 * n_photos))
      awk '$1 == "make" && $2 == "jpg" {w[$3] = $5} END {printf "%s %s ", w[40], w[140]}' "$out.txt"
      echo "${t#* }"
      ;;
    vips1 | vips)
      t=$(cd "$corpus/jpg" && if [ "$name" = vips1 ]; then export VIPS_CONCURRENCY=1; else unset VIPS_CONCURRENCY; fi &&
        timed vipsthumbnail --size "${size}x${size}!" -o "$out/%s.jpg[Q=90]" "${photo_names[@]}")
      check_output "$name" "$out" "$n_photos"
      echo "$t"
      ;;
    gm1 | gm)
      # -size is the decoder's hint, so that GraphicsMagick decodes at a reduced scale too.
      t=$(cd "$corpus/jpg" && if [ "$name" = gm1 ]; then export OMP_NUM_THREADS=1; else unset OMP_NUM_THREADS; fi &&
        timed gm mogrify -output-directory "$out" -size "${size}x${size}" -thumbnail "${size}x${size}!" \
          -quality 90 -format jpg "${photo_names[@]}")
      check_output "$name" "$out" "$n_photos"
      echo "$t"
      ;;
    floor1) timed "$build/bench/bench_decode_floor" 1 "${photo_paths[@]}" ;;
    floorall) timed "$build/bench/bench_decode_floor" "$(nproc)" "${photo_paths[@]}" ;;
  esac
}

# What each contender is, as printed.
contender_label() {
  case $1 in
    ours) echo "ours (make + save), $(nproc) workers" ;;
    ours1) echo "ours (make + save), 1 worker" ;;
    vips1) echo "vipsthumbnail, VIPS_CONCURRENCY=1" ;;
    vips) echo "vipsthumbnail, default threads" ;;
    gm1) echo "gm mogrify -thumbnail, OMP_NUM_THREADS=1" ;;
    gm) echo "gm mogrify -thumbnail, default threads" ;;
    floor1) echo "decode floor: libjpeg 1/8 in process, 1 thread" ;;
    floorall) echo "decode floor: libjpeg 1/8 in process, $(nproc) threads" ;;
  esac
}

# Every contender once a round, the order turning from round to round;
# round 0 is the warm-up.  Then, for each size and contender, the median rate
# with the lowest and highest over the rounds, and the median CPU time per
# photo (ours: the process's CPU time over the photos of both sizes).
compare_thumbnails() {
  local -a order=(ours ours1 vips1:40 vips:40 gm1:40 gm:40 vips1:140 vips:140 gm1:140 gm:140 floor1 floorall)
  local count=${#order[@]} r k entry name size w40 w140 wall cpu
  declare -A walls cpus
  for ((r = 0; r <= rounds; r++)); do
    for ((k = 0; k < count; k++)); do
      entry=${order[$(((k + r) % count))]}
      name=${entry%%:*} size=${entry#*:}
      if [ "$name" = ours ] || [ "$name" = ours1 ]; then
        read -r w40 w140 cpu < <(contender "$name" both)
        ((r == 0)) && continue
        walls[$name:40]+=" $w40" walls[$name:140]+=" $w140" cpus[$name]+=" $(echo "$cpu / 2" | bc -l)"
      else
        read -r wall cpu < <(contender "$name" "$size")
        ((r == 0)) && continue
        walls[$entry]+=" $wall" cpus[$entry]+=" $cpu"
      fi
    done
  done
  for size in 40 140; do
    echo "JPEG $size x $size, $n_photos photos of the corpus, $rounds rounds after a warm-up; rate median (lowest-highest):"
    local ours_rate='' key med lo hi cmed
    for key in ours:$size ours1:$size vips1:$size vips:$size gm1:$size gm:$size floor1 floorall; do
      name=${key%%:*}
      # shellcheck disable=SC2086
      read -r med lo hi < <(median_spread ${walls[$key]})
      # shellcheck disable=SC2086
      local ckey=$key
      [ "$name" = ours ] || [ "$name" = ours1 ] && ckey=$name
      read -r cmed _ _ < <(median_spread ${cpus[$ckey]})
      local rate_med
      rate_med=$(rate "$n_photos" "$med")
      printf "  %-48s %8s photos/s (%s-%s)  CPU %6.1f ms/photo" "$(contender_label "$name")" \
        "$rate_med" "$(rate "$n_photos" "$hi")" "$(rate "$n_photos" "$lo")" "$(echo "$cmed * 1000 / $n_photos" | bc -l)"
      if [ "$name" = ours ]; then
        ours_rate=$rate_med
      elif [ "$name" = ours1 ]; then
        printf "   all workers / it: %s" "$(ratio "$ours_rate" "$rate_med")"
      elif [ "$name" = floorall ]; then
        printf "   ours / it: %s (target at least 0.6)" "$(ratio "$ours_rate" "$rate_med")"
      elif [[ $name == floor* ]]; then
        printf "   it / ours: %s" "$(ratio "$rate_med" "$ours_rate")"
      else
        printf "   ours / it: %s" "$(ratio "$ours_rate" "$rate_med")"
      fi
      echo
    done
  done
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
  # Every set in one process: its last line is the peak over all of them.
  echo "== Thumbnails of 12-megapixel pictures of every library format (8 of 4000 x 3000 each)"
  local workers out
  for workers in 1 "$cores"; do
    out=$(GLIMMERAND_THUMBNAIL_WORKERS=$workers "$build/bench/bench_thumbnails" "$large_corpus" \
      "$work/thumbnails-12mp" "${large_sets[@]}")
    echo "-- $workers worker(s)"
    grep '^make' <<<"$out"
    awk '/^peak memory/ {peak = $(NF - 1)} END {printf "peak resident memory: %s MB (target under 400)\n", peak}' <<<"$out"
  done
  echo
  # Names relative to the corpus: gm puts them below its output directory.
  photo_names=($(cd "$corpus/jpg" && ls -- *.jpg))
  photo_paths=("${photo_names[@]/#/$corpus/jpg/}")
  n_photos=${#photo_names[@]}
  compare_thumbnails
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

section_longtext() {
  echo
  echo "== Long texts shown in the edits and memos (each in a process of its own)"
  "$build/bench/bench_longtext" 1000000 2>/dev/null
}

# Runs a command on the display, or on an X server of its own when there is none.
on_screen() {
  if [ -z "${DISPLAY:-}" ]; then
    xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
  else
    "$@"
  fi
}

section_startup() {
  echo
  echo "== Start-up to the main window on the screen (a process per run)"
  on_screen "$build/bench/bench_startup" 10
}

section_albums() {
  echo
  echo "== The Albums tab: opening from the recent list and importing, 20,000 photos"
  on_screen "$build/bench/bench_albums" 5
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
    thumbnails) make_corpus; make_large_corpus; section_thumbnails ;;
    album) section_album ;;
    search) section_search ;;
    web) section_web ;;
    slideshow) make_corpus; section_slideshow ;;
    startup) section_startup ;;
    albums) section_albums ;;
    photos) section_photos ;;
    longtext) section_longtext ;;
    bombs) section_bombs ;;
    rtf) section_rtf ;;
    window) section_window ;;
    *) echo "unknown section: $s" >&2; exit 2 ;;
  esac
done
