#!/usr/bin/env python3
"""Makes the grids that users download, from Debian's proj-data, into a folder:

  egm96_15.gtx            the GTX geoid grid of proj-data, as it is
  egm96_15.asc            the same as GDAL writes ESRI ascii (real values, real NODATA_value)
  egm96_deflate.tif       Geodetic TIFF geoid: deflate, floating-point predictor, 256 x 256 tiles
  egm96_strips.tif        Geodetic TIFF geoid: no compression, strips
  egm96_lzw64.tif         Geodetic TIFF geoid: LZW, 64-bit floats, horizontal predictor
  ntf_r93.tif             NTF -> RGF93 latitude and longitude offsets in arc-seconds,
                          longitude positive east, from ntf_r93.gsb (positive west)
  nested.tif              two images: a coarse geoid over the Antilles and, inside it, a
                          finer grid whose values differ, to check that the finest is used
  scaled_int16.tif        Geodetic TIFF geoid over the Antilles in 16-bit integers with a
                          scale and an offset, pixels as points
  nodata.tif              3 x 3 float32 nodes one degree apart from 61 W 15 N, the
                          north-east node without value (nodata -9999)
  truncated.gtx, truncated.tif   the first bytes of the files above

Usage: python3 tools/make_downloaded_grids.py FOLDER
Needs gdal-bin, python3-gdal and proj-data (tools/setup.sh). Every file is
checked against PROJ's cct by the tests that use it.
"""
import os
import shutil
import sys

from osgeo import gdal

gdal.UseExceptions()
PROJ_DATA = "/usr/share/proj"
GTX = os.path.join(PROJ_DATA, "egm96_15.gtx")
NTV2 = os.path.join(PROJ_DATA, "ntf_r93.gsb")


def translate(source, target, *options):
    gdal.Translate(target, source, options=list(options))


def geoid_tiffs(folder):
    # GDAL opens a GTX grid with pixels as areas; the TIFFs say so too.
    translate(GTX, os.path.join(folder, "egm96_deflate.tif"), "-of", "GTiff",
              "-co", "COMPRESS=DEFLATE", "-co", "PREDICTOR=3", "-co", "TILED=YES")
    translate(GTX, os.path.join(folder, "egm96_strips.tif"), "-of", "GTiff",
              "-co", "COMPRESS=NONE", "-co", "BLOCKYSIZE=7")
    translate(GTX, os.path.join(folder, "egm96_lzw64.tif"), "-of", "GTiff", "-ot", "Float64",
              "-co", "COMPRESS=LZW", "-co", "PREDICTOR=2")


def shift_tiff(folder):
    source = gdal.Open(NTV2)
    target_name = os.path.join(folder, "ntf_r93.tif")
    driver = gdal.GetDriverByName("GTiff")
    target = driver.Create(target_name, source.RasterXSize, source.RasterYSize, 2,
                           gdal.GDT_Float32, options=["COMPRESS=DEFLATE", "PREDICTOR=3",
                                                      "INTERLEAVE=BAND"])
    target.SetGeoTransform(source.GetGeoTransform())
    target.SetProjection(source.GetProjection())
    target.SetMetadataItem("TYPE", "HORIZONTAL_OFFSET")
    latitude = source.GetRasterBand(1).ReadAsArray()
    # ntv2 stores the longitude offset positive west; this format's default is east.
    longitude = -source.GetRasterBand(2).ReadAsArray()
    for index, (values, description) in enumerate(
            [(latitude, "latitude_offset"), (longitude, "longitude_offset")], start=1):
        band = target.GetRasterBand(index)
        band.WriteArray(values)
        band.SetDescription(description)
        band.SetUnitType("arc-second")
    target.GetRasterBand(2).SetMetadataItem("positive_value", "east")
    target = None


def nested_tiff(folder):
    name = os.path.join(folder, "nested.tif")
    coarse = gdal.Translate("/vsimem/coarse.tif", GTX, projWin=[-64, 19, -58, 13])
    gdal.Translate(name, coarse, format="GTiff")
    # The finer grid: half the step over a part of the coarse one, its values
    # those of the geoid plus 10 m, so that a point shows which grid served it.
    fine = gdal.Warp("/vsimem/fine.tif", coarse, xRes=0.125, yRes=0.125,
                     outputBounds=[-62.0, 14.5, -60.0, 16.5], resampleAlg="bilinear")
    band = fine.GetRasterBand(1)
    band.WriteArray(band.ReadAsArray() + 10.0)
    gdal.Translate(name, fine, format="GTiff", creationOptions=["APPEND_SUBDATASET=YES"])


def scaled_tiff(folder):
    crop = gdal.Translate("/vsimem/crop.tif", GTX, projWin=[-64, 19, -58, 13])
    values = crop.GetRasterBand(1).ReadAsArray().astype("float64")
    scale, offset = 0.001, -40.0
    driver = gdal.GetDriverByName("GTiff")
    target = driver.Create(os.path.join(folder, "scaled_int16.tif"), crop.RasterXSize,
                           crop.RasterYSize, 1, gdal.GDT_Int16, options=["COMPRESS=DEFLATE",
                                                                          "PREDICTOR=2"])
    # Pixels as points: GDAL writes the first node as the tie point (its
    # geotransform stays that of areas).
    target.SetMetadataItem("AREA_OR_POINT", "Point")
    target.SetGeoTransform(crop.GetGeoTransform())
    target.SetProjection(crop.GetProjection())
    band = target.GetRasterBand(1)
    band.WriteArray(((values - offset) / scale).round().astype("int16"))
    band.SetScale(scale)
    band.SetOffset(offset)
    target = None


def nodata_tiff(folder):
    import struct
    driver = gdal.GetDriverByName("GTiff")
    target = driver.Create(os.path.join(folder, "nodata.tif"), 3, 3, 1, gdal.GDT_Float32)
    target.SetMetadataItem("AREA_OR_POINT", "Point")
    target.SetGeoTransform([-61, 1, 0, 17, 0, -1])
    band = target.GetRasterBand(1)
    band.SetNoDataValue(-9999)
    rows = [[10, 11, -9999], [13, 14, 15], [16, 17, 18]]  # north row first
    band.WriteRaster(0, 0, 3, 3, struct.pack("<9f", *sum(rows, [])))
    target = None


def truncated(folder):
    for source, target, size in [("egm96_15.gtx", "truncated.gtx", 100000),
                                 ("egm96_deflate.tif", "truncated.tif", 100000)]:
        with open(os.path.join(folder, source), "rb") as whole:
            head = whole.read(size)
        with open(os.path.join(folder, target), "wb") as part:
            part.write(head)


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    shutil.copyfile(GTX, os.path.join(folder, "egm96_15.gtx"))
    translate(GTX, os.path.join(folder, "egm96_15.asc"), "-of", "AAIGrid")
    geoid_tiffs(folder)
    shift_tiff(folder)
    nested_tiff(folder)
    scaled_tiff(folder)
    nodata_tiff(folder)
    truncated(folder)


if __name__ == "__main__":
    main()
