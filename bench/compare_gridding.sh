#!/usr/bin/env bash
# Comparison of our gridding with general tools on the same points and nodes, in one run:
#   - ordinary kriging, linear variogram, all data, 2000 points onto 100 x 100, and local
#     kriging with the 64 nearest points, 20000 points onto 500 x 500, against R's gstat
#     (Debian r-cran-gstat): run times and largest relative difference;
#   - inverse distance (power 2) and linear triangulation, 20000 points onto 500 x 500,
#     against GDAL's gdal_grid (Debian gdal-bin): run times and largest difference;
#   - minimum curvature, 20000 points onto 500 x 500, against GMT's surface (Debian gmt);
#     natural neighbour timed alone (none of the three tools has it).
# Our side runs through the script executor, as the map runs do, once on all cores and once
# held to one core (taskset), so the gain of the threads shows in the same run. The peer
# tools are installed here when missing (they are for comparison only, never build
# dependencies); set ZARNIK_BENCH_NO_INSTALL=1 to skip parts whose tool is missing instead.
# Timings on a shared machine are noisy: compare the ratios within one run.
#
# Usage: bench/compare_gridding.sh [BUILD_DIR [kriging|gdal|gmt]]   (default: build, all parts)
set -euo pipefail

install_peers() {
  [ -n "${ZARNIK_BENCH_NO_INSTALL:-}" ] && return 0
  local missing=() p
  for p in gmt gdal-bin r-cran-gstat; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  ((${#missing[@]})) || return 0
  echo "compare_gridding: installing ${missing[*]} for the comparison"
  local sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo_cmd apt-get update -qq || true
  $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null || \
    echo "compare_gridding: could not install ${missing[*]}; their parts are skipped"
}
install_peers
top="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$top/build}" && pwd)"
scripter="$build/scripter/scripter"
if [ ! -x "$scripter" ]; then
  echo "compare_gridding: build the scripter target first ($scripter is missing)"
  exit 1
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"

calc() { awk "BEGIN { printf \"%.6f\", $1 }"; }
# Coordinates of nodes must not be cut to six decimals.
exact() { awk "BEGIN { printf \"%.17g\", $1 }"; }

# Runs a command three times; prints the shortest elapsed time and the processor time
# (user + system) of that run, in seconds. The processor time is the fairer figure on a
# loaded machine, where elapsed times mostly measure the other processes.
timed() {
  local best="" cpu="" k
  for k in 1 2 3; do
    if [ -x /usr/bin/time ]; then
      /usr/bin/time -f "%e %U %S" -o time.txt "$@" >/dev/null 2>&1
      read -r wall user system < time.txt
    else
      local start end
      start=$(date +%s.%N); "$@" >/dev/null 2>&1; end=$(date +%s.%N)
      wall=$(calc "$end - $start"); user=0; system=0
    fi
    if [ -z "$best" ] || awk "BEGIN { exit !($wall < $best) }"; then
      best=$wall
      cpu=$(calc "$user + $system")
    fi
  done
  echo "${best}s elapsed, ${cpu}s processor"
}

# Deterministic scattered points: x 0..100, y 0..100, a smooth field.
make_points() {
  awk -v n="$1" 'BEGIN { srand(20240611); for (k = 0; k < n; k++) { x = 100 * rand(); y = 100 * rand();
    printf "%.6f %.6f %.12g\n", x, y, sin(x / 9) + cos(y / 13) + 0.001 * x * y } }' > "$2"
}

write_ours() {  # algorithm nx ny data grid
  cat > "run_$5.bas" <<BAS
Sub Main
Dim SurferApp As Object
Set SurferApp = CreateObject("Surfer.Application")
retValue = SurferApp.GridData(DataFile:="$work/$4", Algorithm:=$1,ShowReport:=False, DupMethod:=srfDupMedZ,OutGrid:="$5",xMin:=0,xMax:=100,yMin:=0,yMax:=100,NumCols:=$2, NumRows:=$3${6:-})
End Sub
BAS
}

run_ours() {  # algorithm nx ny data grid [extra GridData arguments]
  write_ours "$@"
  timed "$scripter" -x "run_$5.bas" --no-window
}

# The same run held to one core: the threads then take turns on it.
run_ours_one_core() {
  if command -v taskset >/dev/null; then
    timed taskset -c 0 "$scripter" -x "run_$5.bas" --no-window
  else
    echo "(taskset missing)"
  fi
}

part="${2:-all}"
if [ "$part" = gdal ] || [ "$part" = gmt ]; then
  echo "skipped kriging comparison on request"
elif command -v Rscript >/dev/null && Rscript -e 'suppressMessages(library(gstat))' >/dev/null 2>&1; then
  make_points 2000 points2000.dat
  ours=$(run_ours srfKriging 100 100 points2000.dat ours_kriging.grd)
  Rscript - <<'R'
suppressMessages({ library(sp); library(gstat) })
pts <- read.table("points2000.dat", col.names = c("x", "y", "z")); coordinates(pts) <- ~x + y
g <- expand.grid(i = 0:99, j = 0:99); g$x <- g$i * 100 / 99; g$y <- g$j * 100 / 99; coordinates(g) <- ~x + y
t <- system.time(z <- krige(z ~ 1, pts, g, model = vgm(1, "Lin", 0), debug.level = 0)$var1.pred)
ours <- scan("ours_kriging.grd", skip = 5, quiet = TRUE)  # rows south to north, as g
cat(sprintf("kriging 2000 -> 100x100: gstat %.3fs elapsed, %.3fs processor (krige() alone), largest relative difference %.3g\n",
            t[["elapsed"]], t[["user.self"]] + t[["sys.self"]], max(abs(ours - z) / pmax(abs(z), 1e-300))))
R
  echo "kriging 2000 -> 100x100: ours $ours (whole executor run)"
  # Local kriging: ours switches to the 64 nearest points of each node above 3000 points;
  # gstat is given the same neighbourhood (nmax = 64).
  make_points 20000 points20000.dat
  ours=$(run_ours srfKriging 500 500 points20000.dat ours_local.grd)
  one=$(run_ours_one_core srfKriging 500 500 points20000.dat ours_local.grd)
  Rscript - <<'R'
suppressMessages({ library(sp); library(gstat) })
pts <- read.table("points20000.dat", col.names = c("x", "y", "z")); coordinates(pts) <- ~x + y
g <- expand.grid(i = 0:499, j = 0:499); g$x <- g$i * 100 / 499; g$y <- g$j * 100 / 499; coordinates(g) <- ~x + y
t <- system.time(z <- krige(z ~ 1, pts, g, model = vgm(1, "Lin", 0), nmax = 64, debug.level = 0)$var1.pred)
ours <- scan("ours_local.grd", skip = 5, quiet = TRUE)
cat(sprintf("local kriging (64 nearest) 20000 -> 500x500: gstat %.3fs elapsed, %.3fs processor (krige() alone), largest relative difference %.3g\n",
            t[["elapsed"]], t[["user.self"]] + t[["sys.self"]], max(abs(ours - z) / pmax(abs(z), 1e-300))))
R
  echo "local kriging (64 nearest) 20000 -> 500x500: ours $ours; ours on one core $one"
else
  echo "skipped kriging comparison: R with gstat (r-cran-gstat) is not installed"
fi

if [ "$part" = kriging ] || [ "$part" = gmt ]; then
  echo "skipped inverse distance and triangulation comparison on request"
elif command -v gdal_grid >/dev/null && command -v gdal_translate >/dev/null; then
  make_points 20000 points20000.dat
  { echo "x,y,z"; tr ' ' ',' < points20000.dat; } > points20000.csv
  cat > points.vrt <<VRT
<OGRVRTDataSource><OGRVRTLayer name="points20000"><SrcDataSource>$work/points20000.csv</SrcDataSource>
<GeometryType>wkbPoint</GeometryType><GeometryField encoding="PointFromColumns" x="x" y="y" z="z"/></OGRVRTLayer></OGRVRTDataSource>
VRT
  # Half a spacing of padding puts gdal_grid's cell centres on our nodes.
  half=$(exact "50 / 499")
  upper=$(exact "100 + $half")
  compare() {  # gdal's ASCII grid, ours; largest absolute difference over nodes both have
    gdal_translate -q -of AAIGrid -co DECIMAL_PRECISION=17 "$1" gdal.asc
    # gdal writes north-up rows; ours run south to north.
    awk -v ours="$2" 'NR > 6 { rows[++n] = $0 }
      END { while ((getline line < ours) > 0) if (++m > 5) our[m - 5] = line
            worst = 0
            for (r = 1; r <= n; r++) { split(rows[r], a, " "); split(our[n + 1 - r], b, " ")
              for (c = 1; c <= length(a); c++) { if (a[c] >= 1e38 || b[c] >= 1e38) continue
                d = a[c] - b[c]; if (d < 0) d = -d; if (d > worst) worst = d } }
            printf "%.3g", worst }' gdal.asc
  }
  for pair in "srfInverseDistance invdist:power=2:smoothing=0" "srfTriangulation linear:radius=0:nodata=1.70141e+38"; do
    set -- $pair
    ours=$(run_ours "$1" 500 500 points20000.dat "ours_$1.grd")
    one=$(run_ours_one_core "$1" 500 500 points20000.dat "ours_$1.grd")
    arguments=(-q -a "$2" -ot Float64 -txe "-$half" "$upper" -tye "-$half" "$upper" -outsize 500 500
               -l points20000 points.vrt)
    # As installed (its SSE/AVX loops work in single precision), and in double precision.
    usual=$(timed gdal_grid "${arguments[@]}" gdal.tif)
    usualDiff=$(compare gdal.tif "ours_$1.grd")
    double=$(timed env GDAL_USE_AVX=NO GDAL_USE_SSE=NO gdal_grid "${arguments[@]}" gdal_double.tif)
    doubleDiff=$(compare gdal_double.tif "ours_$1.grd")
    echo "$1 20000 -> 500x500: ours $ours; ours on one core $one"
    echo "  gdal_grid $usual, largest difference $usualDiff"
    echo "  gdal_grid in double precision (GDAL_USE_AVX=NO GDAL_USE_SSE=NO) $double, largest difference $doubleDiff"
  done
else
  echo "skipped inverse distance and triangulation comparison: gdal_grid (gdal-bin) is not installed"
fi

if [ "$part" = kriging ] || [ "$part" = gdal ]; then
  echo "skipped minimum curvature comparison on request"
elif command -v gmt >/dev/null; then
  make_points 20000 points20000.dat
  ours=$(run_ours srfMinCurvature 500 500 points20000.dat ours_mc.grd)
  # GMT's defaults match ours (tension 0, relaxation 1.4, 500 sweeps, 1e-4 of the rms);
  # GMT 6.4 solves on an enlarged region when the node counts factor badly (499 is prime),
  # as ours does, each with its own choice of region.
  gmtTime=$(timed gmt surface points20000.dat -R0/100/0/100 -I"$(exact "100 / 499")" -Ggmt_mc.nc)
  gmt grd2xyz gmt_mc.nc -ZBLa --FORMAT_FLOAT_OUT=%.9g > gmt_mc.txt
  tail -n +6 ours_mc.grd | tr -s ' ' '\n' | awk 'NF' > ours_mc.txt
  stats=$(paste ours_mc.txt gmt_mc.txt | awk -v points=points20000.dat '
    BEGIN { while ((getline line < points) > 0) { split(line, a, " "); if (n++ == 0 || a[3] < lo) lo = a[3]; if (n == 1 || a[3] > hi) hi = a[3] } }
    { d = $1 - $2; if (d < 0) d = -d; if (d > worst) worst = d; sum += d * d; m++
      i = (m - 1) % 500; j = int((m - 1) / 500)
      if (i >= 25 && i < 475 && j >= 25 && j < 475 && d > inner) inner = d }
    END { printf "largest difference %.3g (%.2g of the data range %.3g), rms %.3g, largest 25 nodes or more inside the edges %.3g",
          worst, worst / (hi - lo), hi - lo, sqrt(sum / m), inner }')
  echo "srfMinCurvature 20000 -> 500x500: ours $ours"
  echo "  gmt surface $gmtTime, $stats"
  ours=$(run_ours srfNaturalNeighbor 500 500 points20000.dat ours_nn.grd)
  one=$(run_ours_one_core srfNaturalNeighbor 500 500 points20000.dat ours_nn.grd)
  echo "srfNaturalNeighbor 20000 -> 500x500: ours $ours; ours on one core $one"
else
  echo "skipped minimum curvature comparison: GMT (gmt) is not installed"
fi
