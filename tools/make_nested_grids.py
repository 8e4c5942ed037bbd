#!/usr/bin/env python3
"""Makes grid files that hold several grids, from formulas, into a folder:

  nested.gsb, nested.gsa  NTv2 (binary and text) of four sub-grids: PARENT over
                          62 W..58 W, 14 N..18 N every 0.25 degree; CHILD inside it
                          at a quarter of that step, GRANDCHILD inside CHILD at a
                          quarter of its step, each a few cm of shift above its
                          parent; and a second top-level grid, EAST, beside PARENT
  nested_named.tif        the same four as Geodetic TIFF images named by grid_name /
                          parent_grid_name, parent first
  nested_reversed.tif     the same images written in the reverse order
  nested_unnamed.tif      the same images without names, grandchild first
  same_step.tif           a parent and, inside it, a child at the parent's step
  bad_*.gsb               NTv2 files whose sub-grid count or tree is wrong:
                          NUM_FILE 2147483647, -1, one more and one fewer than the
                          sub-grids present; a PARENT naming no sub-grid; a cycle
  *.xml                   the bilinear interpolation of each NTv2 file
  points.txt              longitude latitude (degrees): inside each grid, exactly on
                          every edge and corner of each, one step outside each edge

Usage: /usr/bin/python3 tools/make_nested_grids.py FOLDER
Needs python3-gdal (tools/setup.sh). The tests compare the program on these
files with PROJ's cct (+proj=hgridshift) on the same files.
"""
import os
import struct
import sys

import numpy as np
from osgeo import gdal

gdal.UseExceptions()


class Grid:
    """A lattice of nodes, degrees, with a name and a parent's name."""

    def __init__(self, name, parent, west, south, east, north, step, extra):
        self.name, self.parent = name, parent
        self.west, self.south, self.east, self.north, self.step = west, south, east, north, step
        self.extra = extra  # seconds added to both shifts, the mark of this grid
        self.columns = int(round((east - west) / step)) + 1
        self.lines = int(round((north - south) / step)) + 1

    def shifts(self, lon, lat):
        """Latitude shift and longitude shift (positive east), seconds of arc."""
        dlat = 1.0 + 0.1 * (lon + 60) + 0.05 * (lat - 16) ** 2 + self.extra
        dlon = -2.0 + 0.07 * (lat - 16) + 0.02 * (lon + 60) ** 2 + 1.5 * self.extra
        return np.float32(dlat), np.float32(dlon)


PARENT = Grid("PARENT", "NONE", -62.0, 14.0, -58.0, 18.0, 0.25, 0.0)
CHILD = Grid("CHILD", "PARENT", -61.5, 15.0, -60.5, 16.0, 0.0625, 0.003)
GRANDCHILD = Grid("GRANDCH", "CHILD", -61.25, 15.25, -61.0, 15.5, 0.015625, 0.006)
EAST = Grid("EAST", "NONE", -57.5, 14.0, -56.0, 15.0, 0.25, 0.01)
NESTED = [PARENT, CHILD, GRANDCHILD, EAST]
SAME_STEP = [Grid("COARSE", "NONE", -62.0, 14.0, -58.0, 18.0, 0.25, 0.0),
             Grid("SAMESTEP", "COARSE", -61.5, 15.0, -60.5, 16.0, 0.25, 0.004)]


def record(key, value):
    key = key.ljust(8).encode("ascii")
    if isinstance(value, int):
        return key + struct.pack("<i4x", value)
    if isinstance(value, float):
        return key + struct.pack("<d", value)
    return key + value.ljust(8).encode("ascii")


def ntv2_nodes(grid):
    """The node records in NTv2 order: from the south-east node westward, row after row
    northward; the longitude shift positive west."""
    for j in range(grid.lines):
        for i in reversed(range(grid.columns)):
            dlat, dlon = grid.shifts(grid.west + i * grid.step, grid.south + j * grid.step)
            yield dlat, np.float32(-dlon)


def sub_header(grid, parent=None):
    s = 3600.0
    return [("SUB_NAME", grid.name), ("PARENT", parent or grid.parent), ("CREATED", "20240101"),
            ("UPDATED", "20240101"), ("S_LAT", grid.south * s), ("N_LAT", grid.north * s),
            ("E_LONG", -grid.east * s), ("W_LONG", -grid.west * s), ("LAT_INC", grid.step * s),
            ("LONG_INC", grid.step * s), ("GS_COUNT", grid.columns * grid.lines)]


def overview(count):
    return [("NUM_OREC", 11), ("NUM_SREC", 11), ("NUM_FILE", count), ("GS_TYPE", "SECONDS"),
            ("VERSION", "NTv2.0"), ("SYSTEM_F", "SOURCE"), ("SYSTEM_T", "TARGET"),
            ("MAJOR_F", 6378137.0), ("MINOR_F", 6356752.314140356), ("MAJOR_T", 6378137.0),
            ("MINOR_T", 6356752.314140356)]


def write_xml(path):
    with open(os.path.splitext(path)[0] + ".xml", "w") as out:
        out.write('<?xml version="1.0" encoding="iso-8859-1"?>\n<GRID_HEADER>\n'
                  "\t<INTERPOLATION_TYPE>BILINEAR</INTERPOLATION_TYPE>\n</GRID_HEADER>\n")


def write_gsb(path, grids, count=None, parents=None):
    with open(path, "wb") as out:
        for key, value in overview(len(grids) if count is None else count):
            out.write(record(key, value))
        for k, grid in enumerate(grids):
            for key, value in sub_header(grid, parents[k] if parents else None):
                out.write(record(key, value))
            for dlat, dlon in ntv2_nodes(grid):
                out.write(struct.pack("<ffff", dlat, dlon, 0.0, 0.0))
        out.write(record("END", 0.0))
    write_xml(path)


def write_gsa(path, grids):
    def line(key, value):
        if isinstance(value, float):
            value = repr(value)
        return "%-8s%s\n" % (key, value)
    with open(path, "w") as out:
        for key, value in overview(len(grids)):
            out.write(line(key, value))
        for grid in grids:
            for key, value in sub_header(grid):
                out.write(line(key, value))
            for dlat, dlon in ntv2_nodes(grid):
                out.write("%.9g %.9g 0 0\n" % (dlat, dlon))
        out.write("END\n")
    write_xml(path)


def write_tiff(path, grids, named=True):
    driver = gdal.GetDriverByName("GTiff")
    for k, grid in enumerate(grids):
        memory = gdal.GetDriverByName("MEM").Create("", grid.columns, grid.lines, 2,
                                                    gdal.GDT_Float32)
        # Pixels as areas: the outer corner is half a step beyond the outer node.
        memory.SetGeoTransform([grid.west - grid.step / 2, grid.step, 0,
                                grid.north + grid.step / 2, 0, -grid.step])
        memory.SetProjection('GEOGCS["WGS 84",DATUM["WGS_1984",SPHEROID["WGS 84",6378137,'
                             '298.257223563]],PRIMEM["Greenwich",0],UNIT["degree",'
                             '0.0174532925199433]]')
        memory.SetMetadataItem("TYPE", "HORIZONTAL_OFFSET")
        if named:
            memory.SetMetadataItem("grid_name", grid.name)
            if grid.parent != "NONE":
                memory.SetMetadataItem("parent_grid_name", grid.parent)
        values = [np.zeros((grid.lines, grid.columns), np.float32) for _ in range(2)]
        for j in range(grid.lines):
            for i in range(grid.columns):
                lat = grid.north - j * grid.step
                values[0][j, i], values[1][j, i] = grid.shifts(grid.west + i * grid.step, lat)
        for b, description in enumerate(["latitude_offset", "longitude_offset"]):
            band = memory.GetRasterBand(b + 1)
            band.WriteArray(values[b])
            band.SetDescription(description)
            band.SetUnitType("arc-second")
            if b == 1:
                band.SetMetadataItem("positive_value", "east")
        options = ["COMPRESS=DEFLATE", "INTERLEAVE=BAND"]
        if k > 0:
            options.append("APPEND_SUBDATASET=YES")
        driver.CreateCopy(path, memory, options=options)


def points(grids):
    """Inside each grid, on every edge (at nodes and between them) and corner, one
    step outside each edge."""
    result = []
    for g in grids:
        for f in (0.1, 0.37, 0.5, 0.81):
            for h in (0.23, 0.5, 0.9):
                result.append((g.west + f * (g.east - g.west), g.south + h * (g.north - g.south)))
        for lon in (g.west, g.east):
            for lat in (g.south, g.north, g.south + g.step, g.south + 1.5 * g.step,
                        (g.south + g.north) / 2):
                result.append((lon, lat))
        for lat in (g.south, g.north):
            for lon in (g.west + g.step, g.west + 0.5 * g.step, (g.west + g.east) / 2):
                result.append((lon, lat))
        middle_lon, middle_lat = (g.west + g.east) / 2, (g.south + g.north) / 2
        result += [(g.west - g.step, middle_lat), (g.east + g.step, middle_lat),
                   (middle_lon, g.south - g.step), (middle_lon, g.north + g.step),
                   (g.west - g.step / 2, middle_lat), (g.east + g.step / 2, middle_lat)]
    return result


def main(folder):
    os.makedirs(folder, exist_ok=True)
    path = lambda name: os.path.join(folder, name)
    write_gsb(path("nested.gsb"), NESTED)
    write_gsa(path("nested.gsa"), NESTED)
    write_tiff(path("nested_named.tif"), NESTED)
    write_tiff(path("nested_reversed.tif"), list(reversed(NESTED)))
    write_tiff(path("nested_unnamed.tif"), [GRANDCHILD, EAST, CHILD, PARENT], named=False)
    write_tiff(path("same_step.tif"), SAME_STEP)
    write_gsb(path("bad_numfile_max.gsb"), NESTED, count=2147483647)
    write_gsb(path("bad_numfile_negative.gsb"), NESTED, count=-1)
    write_gsb(path("bad_numfile_more.gsb"), NESTED, count=5)
    write_gsb(path("bad_numfile_fewer.gsb"), NESTED, count=3)
    write_gsb(path("bad_parent.gsb"), NESTED, parents=["NONE", "NOBODY", "CHILD", "NONE"])
    write_gsb(path("bad_cycle.gsb"), NESTED, parents=["GRANDCH", "PARENT", "CHILD", "NONE"])
    with open(path("points.txt"), "w") as out:
        for lon, lat in points(NESTED + SAME_STEP):
            out.write("%r %r\n" % (lon, lat))


if __name__ == "__main__":
    main(sys.argv[1])
