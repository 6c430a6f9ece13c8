#!/usr/bin/env bash
# Optional comparison of our gridding with general tools on the same points and nodes:
#   - ordinary kriging, linear variogram, all data, 2000 points onto 100 x 100, against R's
#     gstat (Debian r-cran-gstat): run time and largest relative difference;
#   - inverse distance (power 2) and linear triangulation, 20000 points onto 500 x 500,
#     against GDAL's gdal_grid (Debian gdal-bin): run times and largest difference.
# Each part is skipped with a note when its tool is missing. Our side runs through the
# script executor, as the map runs do.
#
# Usage: bench/compare_gridding.sh [BUILD_DIR]   (default: build)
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

# Deterministic scattered points: x 0..100, y 0..100, a smooth field.
make_points() {
  awk -v n="$1" 'BEGIN { srand(20240611); for (k = 0; k < n; k++) { x = 100 * rand(); y = 100 * rand();
    printf "%.6f %.6f %.12g\n", x, y, sin(x / 9) + cos(y / 13) + 0.001 * x * y } }' > "$2"
}

run_ours() {  # algorithm nx ny data grid
  cat > run.bas <<BAS
Sub Main
Dim SurferApp As Object
Set SurferApp = CreateObject("Surfer.Application")
retValue = SurferApp.GridData(DataFile:="$work/$4", Algorithm:=$1,ShowReport:=False, DupMethod:=srfDupMedZ,OutGrid:="$5",xMin:=0,xMax:=100,yMin:=0,yMax:=100,NumCols:=$2, NumRows:=$3)
End Sub
BAS
  local start end
  start=$(date +%s.%N)
  "$scripter" -x run.bas --no-window >/dev/null
  end=$(date +%s.%N)
  calc "$end - $start"
}

if command -v Rscript >/dev/null && Rscript -e 'suppressMessages(library(gstat))' >/dev/null 2>&1; then
  make_points 2000 points2000.dat
  ours=$(run_ours srfKriging 100 100 points2000.dat ours_kriging.grd)
  Rscript - <<'R'
suppressMessages({ library(sp); library(gstat) })
pts <- read.table("points2000.dat", col.names = c("x", "y", "z")); coordinates(pts) <- ~x + y
g <- expand.grid(i = 0:99, j = 0:99); g$x <- g$i * 100 / 99; g$y <- g$j * 100 / 99; coordinates(g) <- ~x + y
t <- system.time(z <- krige(z ~ 1, pts, g, model = vgm(1, "Lin", 0), debug.level = 0)$var1.pred)[["elapsed"]]
ours <- scan("ours_kriging.grd", skip = 5, quiet = TRUE)  # rows south to north, as g
cat(sprintf("kriging 2000 -> 100x100: gstat %.3f s, largest relative difference %.3g\n", t,
            max(abs(ours - z) / pmax(abs(z), 1e-300))))
R
  echo "kriging 2000 -> 100x100: ours $ours s (whole executor run)"
else
  echo "skipped kriging comparison: R with gstat (r-cran-gstat) is not installed"
fi

if command -v gdal_grid >/dev/null && command -v gdal_translate >/dev/null; then
  make_points 20000 points20000.dat
  { echo "x,y,z"; tr ' ' ',' < points20000.dat; } > points20000.csv
  cat > points.vrt <<VRT
<OGRVRTDataSource><OGRVRTLayer name="points20000"><SrcDataSource>$work/points20000.csv</SrcDataSource>
<GeometryType>wkbPoint</GeometryType><GeometryField encoding="PointFromColumns" x="x" y="y" z="z"/></OGRVRTLayer></OGRVRTDataSource>
VRT
  # Half a spacing of padding puts gdal_grid's cell centres on our nodes.
  half=$(calc "50 / 499")
  upper=$(calc "100 + $half")
  for pair in "srfInverseDistance invdist:power=2:smoothing=0" "srfTriangulation linear:radius=0:nodata=1.70141e+38"; do
    set -- $pair
    ours=$(run_ours "$1" 500 500 points20000.dat "ours_$1.grd")
    start=$(date +%s.%N)
    GDAL_USE_AVX=NO GDAL_USE_SSE=NO gdal_grid -q -a "$2" -ot Float64 -txe "-$half" "$upper" \
      -tye "-$half" "$upper" -outsize 500 500 -l points20000 points.vrt gdal.tif
    end=$(date +%s.%N)
    gdal_translate -q -of AAIGrid -co DECIMAL_PRECISION=15 gdal.tif gdal.asc
    # gdal writes north-up rows; ours run south to north.
    awk -v ours="ours_$1.grd" 'NR > 6 { rows[++n] = $0 }
      END { while ((getline line < ours) > 0) if (++m > 5) our[m - 5] = line
            worst = 0
            for (r = 1; r <= n; r++) { split(rows[r], a, " "); split(our[n + 1 - r], b, " ")
              for (c = 1; c <= length(a); c++) { if (a[c] >= 1e38 || b[c] >= 1e38) continue
                d = a[c] - b[c]; if (d < 0) d = -d; if (d > worst) worst = d } }
            printf "largest difference %.3g\n", worst }' gdal.asc > diff.txt
    echo "$1 20000 -> 500x500: ours $ours s, gdal_grid $(calc "$end - $start") s, $(cat diff.txt)"
  done
else
  echo "skipped inverse distance and triangulation comparison: gdal_grid (gdal-bin) is not installed"
fi
