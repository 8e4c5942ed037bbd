#!/bin/sh
# Makes the seed corpora of the fuzz targets (fuzz/corpus/<target>/) from the
# project's own data files and test fixtures. Run it again when they change.
set -eu
cd "$(dirname "$0")/.."
C=fuzz/corpus
rm -rf "$C"
mkdir -p "$C/data_file" "$C/ini_resources" "$C/coordinate_lines" "$C/grids" \
  "$C/xml_header" "$C/command_line"

# Data files: the shipped one and the loader's fixtures.
cp data/DataANT.txt "$C/data_file/shipped.txt"
for f in tests/fixtures/catalog/*.txt; do cp "$f" "$C/data_file/"; done

# Initialisation file, "resource.h" and "Lorvi.rc", joined by "%%" lines.
join() { first=1; for f in "$@"; do [ $first -eq 1 ] || printf '\n%%%%\n'; first=0; cat "$f"; done; }
join data/LorviANT.ini data/resource.h data/Lorvi.rc >"$C/ini_resources/shipped"
join tests/fixtures/app/edges.ini tests/fixtures/app/resource.h tests/fixtures/app/Lorvi.rc \
  >"$C/ini_resources/edges"
join tests/fixtures/app/short_lines.ini data/resource.h data/Lorvi.rc \
  >"$C/ini_resources/short_lines"

# Coordinate files: a layout byte, then the lines (format code 6 + byte % 14).
layout() { printf "\\$(printf '%03o' "$1")"; }
{ layout 4; cat data/Exemples/TestRGAF09.txt; } >"$C/coordinate_lines/example_rgaf09"
n=0
F=tests/fixtures/engine
for f in $F/example_rgaf09_u20.txt $F/cct/643_915_cart.txt $F/cct/425_643_geo.txt \
    $F/cct/915_644_plane.txt $F/geoid/altitude_to_height.txt $F/ntv2/forward.txt; do
  n=$((n + 1))
  { layout $((n * 23 % 126)); head -c 4000 "$f"; } >"$C/coordinate_lines/$(basename "$f")"
done
{ layout 2; printf 'P1 -61.5 16.25 12.5\nP2 1e3 +2.5E-1 .5\n* note\n\n\tP3 0x1p3 nan inf\r\n'; } \
  >"$C/coordinate_lines/forms"

# Grids: a format byte (index of .mnt .bin .gra .grd .gsb .gsa .asc .egm .dis .gtx .tif),
# a choice byte, the grid file and its XML header after a "%%" line.
grid() { # index file xml name
  { layout "$1"; layout 3; cat "$2"; printf '\n%%%%\n'; cat "$3"; } >"$C/grids/$4"
}
E=tests/fixtures/grid/egm96_antilles
N=tests/fixtures/grid/ntv2
G=data/grilles
grid 0 $E/egm96_antilles_tvd.mnt $E/egm96_antilles_tvd.xml tvd_text
grid 1 $E/egm96_antilles_v2.bin $E/egm96_antilles_v2.xml tvd_binary_v2
grid 1 $E/egm96_antilles_tvd_cache.bin $E/egm96_antilles_tvd.xml tvd_binary_cache
grid 2 $E/egm96_antilles_gravsoft.gra $E/egm96_antilles_gravsoft.xml gravsoft
grid 3 $E/egm96_antilles_surfer.grd $E/egm96_antilles_surfer.xml surfer
grid 4 $N/beta2007_crop.gsb $N/beta2007_crop.xml ntv2_binary
grid 5 $N/beta2007_crop_text.gsa $N/beta2007_crop_text.xml ntv2_text
grid 6 $E/egm96_antilles_esri.asc $E/egm96_antilles_esri.xml esri
grid 7 $E/egm96_antilles_egm.egm $E/egm96_antilles_egm.xml egm
grid 8 $E/egm96_antilles_dis.dis $E/egm96_antilles_dis.xml dis
grid 0 $G/sainte_anne_rgaf09_demo.mnt $G/sainte_anne_rgaf09_demo.xml shipped_shift
grid 2 $G/geoide_demo_martinique.gra $G/geoide_demo_martinique.xml shipped_gravsoft
grid 6 $G/geoide_demo_saint_martin.asc $G/geoide_demo_saint_martin.xml shipped_esri
grid 7 $G/geoide_demo_guyane.egm $G/geoide_demo_guyane.xml shipped_egm
# Text grids with bytes for their binary cache after a second "%%" line:
# an older cache without the record of its source, a cache of another
# version, and bytes that damage the cache the first opening makes.
cached() { # index file xml cache-bytes-file name
  { layout "$1"; layout 5; cat "$2"; printf '\n%%%%\n'; cat "$3"; printf '\n%%%%\n'; cat "$4"; } \
    >"$C/grids/$5"
}
cached 0 $E/egm96_antilles_tvd.mnt $E/egm96_antilles_tvd.xml $E/egm96_antilles_tvd_cache.bin \
  tvd_text_older_cache
printf 'GRID\000\011\000\000\000' >"$C/grids/.version9"
cached 0 $G/sainte_anne_rgaf09_demo.mnt $G/sainte_anne_rgaf09_demo.xml "$C/grids/.version9" \
  shipped_shift_cache_version9
rm "$C/grids/.version9"
printf '\377\377\377\377\377\377\377\377' >"$C/grids/.damage"
cached 6 $E/egm96_antilles_esri.asc $E/egm96_antilles_esri.xml "$C/grids/.damage" esri_damaged_cache
rm "$C/grids/.damage"
# A binary grid with the record block of a cache (made from a grid that is
# not there), inserted before the node records of the older cache.
python3 - "$E/egm96_antilles_tvd_cache.bin" "$E/egm96_antilles_tvd.xml" "$C/grids/tvd_binary_with_record" <<'PY'
import struct, sys
cache = open(sys.argv[1], 'rb').read()
offset = struct.unpack_from('<i', cache, 9)[0]
block = b'SRC\0' + struct.pack('<qqQQQ', 1234, 5678, 1, 2, 3)
cache = cache[:9] + struct.pack('<i', offset + len(block)) + cache[13:offset] + block + cache[offset:]
with open(sys.argv[3], 'wb') as seed:
    seed.write(b'\001\003' + cache + b'\n%%\n' + open(sys.argv[2], 'rb').read())
PY
# Node counts far below INT_MIN, which once overflowed "count - 1".
printf '\007\000%s\n%%%%\n<GRID_HEADER><INTERPOLATION_TYPE>BILINEAR</INTERPOLATION_TYPE></GRID_HEADER>' \
  '16 -62 1 1 -99999999999 3
1 2 3' >"$C/grids/egm_huge_negative_count"
printf '\003\000%s\n%%%%\n<GRID_HEADER><INTERPOLATION_TYPE>BILINEAR</INTERPOLATION_TYPE></GRID_HEADER>' \
  'DSAA -99999999999 3 0 1 0 1 0 1
1 2 3' >"$C/grids/surfer_huge_negative_count"
printf '\006\000%s\n%%%%\n<GRID_HEADER><INTERPOLATION_TYPE>BILINEAR</INTERPOLATION_TYPE></GRID_HEADER>' \
  'ncols -99999999999
nrows 3
xllcorner 0
yllcorner 0
cellsize 1
NODATA_value -9999
1 2 3' >"$C/grids/esri_huge_negative_count"
# The grids users download, small: crops of proj-data's egm96_15.gtx and
# ntf_r93.gsb made with GDAL (python3-gdal), without XML header.
D=$(mktemp -d)
/usr/bin/python3 - "$D" <<'PYTHON'
import struct, sys
from osgeo import gdal
gdal.UseExceptions()
out = sys.argv[1]
crop = gdal.Translate(out + "/crop.tif", "/usr/share/proj/egm96_15.gtx", projWin=[-64, 19, -59, 14])
values = crop.GetRasterBand(1).ReadAsArray()
rows, columns = values.shape
with open(out + "/crop.gtx", "wb") as gtx:
    x0, dx, _, y0, _, dy = crop.GetGeoTransform()
    gtx.write(struct.pack(">4d2i", y0 + (rows - 0.5) * dy, x0 + dx / 2, -dy, dx, rows, columns))
    gtx.write(struct.pack(">%df" % values.size, *values[::-1].ravel()))
def tif(name, *options):
    gdal.Translate(out + "/" + name, crop, options=list(options))
tif("deflate_tiles.tif", "-co", "COMPRESS=DEFLATE", "-co", "PREDICTOR=3", "-co", "TILED=YES",
    "-co", "BLOCKXSIZE=16", "-co", "BLOCKYSIZE=16")
tif("strips.tif", "-co", "BLOCKYSIZE=3")
tif("lzw64.tif", "-ot", "Float64", "-co", "COMPRESS=LZW", "-co", "PREDICTOR=2")
tif("scaled_int16.tif", "-ot", "Int16", "-scale", "-60", "-20", "-20000", "20000",
    "-a_nodata", "-32768", "-mo", "AREA_OR_POINT=Point")
gdal.Translate(out + "/gdal.asc", crop, format="AAIGrid")
shift = gdal.Translate(out + "/shift.tif", "/usr/share/proj/ntf_r93.gsb", srcWin=[70, 50, 6, 5],
                       bandList=[1, 2], creationOptions=["INTERLEAVE=BAND", "COMPRESS=DEFLATE"])
shift.SetMetadataItem("TYPE", "HORIZONTAL_OFFSET")
shift.GetRasterBand(1).SetDescription("latitude_offset")
shift.GetRasterBand(2).SetDescription("longitude_offset")
shift.GetRasterBand(2).SetMetadataItem("positive_value", "west")
shift = None
gdal.Translate(out + "/nested.tif", crop, srcWin=[0, 0, 8, 8])
gdal.Translate(out + "/nested.tif", crop, srcWin=[2, 2, 4, 4], creationOptions=["APPEND_SUBDATASET=YES"])
PYTHON
grid 9 "$D/crop.gtx" /dev/null gtx
grid 6 "$D/gdal.asc" /dev/null esri_gdal
for f in deflate_tiles strips lzw64 scaled_int16 shift nested; do grid 10 "$D/$f.tif" /dev/null "tiff_$f"; done
rm -rf "$D"
# Files of several grids: NTv2 sub-grids (binary and text, and a wrong count)
# and Geodetic TIFF images named, reversed and without names.
D=$(mktemp -d)
/usr/bin/python3 tools/make_nested_grids.py "$D"
grid 4 "$D/nested.gsb" "$D/nested.xml" ntv2_binary_nested
grid 5 "$D/nested.gsa" "$D/nested.xml" ntv2_text_nested
grid 4 "$D/bad_numfile_more.gsb" "$D/nested.xml" ntv2_binary_numfile_more
grid 4 "$D/bad_cycle.gsb" "$D/nested.xml" ntv2_binary_cycle
for f in nested_named nested_reversed nested_unnamed same_step; do
  grid 10 "$D/$f.tif" /dev/null "tiff_$f"
done
rm -rf "$D"

# XML headers.
for f in $G/*.xml $E/egm96_antilles_esri.xml $N/beta2007_crop_text.xml; do
  cp "$f" "$C/xml_header/"
done

# Command lines: arguments separated by NUL bytes.
args() { name=$1; shift; printf '%s\0' "$@" >"$C/command_line/$name"; }
args point_projected -init LorviANT.ini -mode 0 -type 1 -sys1 643 -sys2 643 -typcoor1 2 2 1 \
  -typcoor2 3 920 -lon -61.18920447 -lat 16.24962344 -he -27.310 -alt 1 6
args file_mode -init LorviANT.ini -v -mode 1 -type 2 -sys1 643 -sys2 915 -typcoor1 2 2 1 \
  -typcoor2 2 2 1 -f1 12 in.txt -f2 12 out.txt -alt 1 6
args cartesian -init LorviANT.ini -mode 0 -type 1 -sys1 915 -sys2 643 -typcoor1 1 \
  -typcoor2 1 -x 2919000 -y -5491000 -z 1802000
args notice -? -init LorviANT.ini
