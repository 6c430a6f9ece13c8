#!/usr/bin/env bash
# Optional comparison of our gridding with general tools on the same points and nodes:
#   - ordinary kriging, linear variogram, all data, 2000 points onto 100 x 100, against R's
#     gstat (Debian r-cran-gstat): run time and largest relative difference;
#   - inverse distance (power 2) and linear triangulation, 20000 points onto 500 x 500,
#     against GDAL's gdal_grid (Debian gdal-bin): run times and largest difference.
# Each part is skipped with a note when its tool is missing. Our side runs through the
# script executor, as the map runs do.
#
# Usage: bench/compare_gridding.sh [BUILD_DIR [kriging|gdal]]   (default: build, both parts)
set -euo pipefail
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
retValue = SurferApp.GridData(DataFile:="$work/$4", Algorithm:=$1,ShowReport:=False, DupMethod:=srfDupMedZ,OutGrid:="$5",xMin:=0,xMax:=100,yMin:=0,yMax:=100,NumCols:=$2, NumRows:=$3)
End Sub
BAS
}

run_ours() {  # algorithm nx ny data grid
  write_ours "$@"
  timed "$scripter" -x "run_$5.bas" --no-window
}

part="${2:-all}"
if [ "$part" = gdal ]; then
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
else
  echo "skipped kriging comparison: R with gstat (r-cran-gstat) is not installed"
fi

if [ "$part" = kriging ]; then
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
    arguments=(-q -a "$2" -ot Float64 -txe "-$half" "$upper" -tye "-$half" "$upper" -outsize 500 500
               -l points20000 points.vrt)
    # As installed (its SSE/AVX loops work in single precision), and in double precision.
    usual=$(timed gdal_grid "${arguments[@]}" gdal.tif)
    usualDiff=$(compare gdal.tif "ours_$1.grd")
    double=$(timed env GDAL_USE_AVX=NO GDAL_USE_SSE=NO gdal_grid "${arguments[@]}" gdal_double.tif)
    doubleDiff=$(compare gdal_double.tif "ours_$1.grd")
    echo "$1 20000 -> 500x500: ours $ours"
    echo "  gdal_grid $usual, largest difference $usualDiff"
    echo "  gdal_grid in double precision (GDAL_USE_AVX=NO GDAL_USE_SSE=NO) $double, largest difference $doubleDiff"
  done
else
  echo "skipped inverse distance and triangulation comparison: gdal_grid (gdal-bin) is not installed"
fi
