/*
 * Turns a loaded catalogue into one JSON object, and offers a command that prints it to standard
 * output. The small helpers return finished JSON text which larger ones join by concatenation, so
 * escaping and number formatting happen at the bottom and the upper levels merely add keys and
 * brackets. Grid extents come from the grid files themselves: they are collected first as lists
 * parallel to the catalogue's grid entries, then handed to the JSON builder. Code names come from
 * the installed message resources, so these must be in place before any text is built.
 */
#include "web/catalog_json.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "app/lorvi_app.h"
#include "app/program_entry.h"
#include "engine/file_layouts.h"
#include "geodesy/angle_units.h"
#include "grid/grid.h"
#include "text/formatted.h"
#include "text/message_resources.h"
#include "text/process_end.h"
#include "text/vocabulary.h"
#include "text/windows1252.h"

namespace lorvi {

namespace {

// `text` (Windows-1252) as a JSON string in UTF-8.
std::string jsonString(std::string_view text) {
  std::string out = "\"";
  for (const char c : utf8FromWindows1252(text)) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20) {
      out += formatted("\\u%04x", byte);
    } else {
      out += c;
    }
  }
  return out + '"';
}

// A JSON number; null for a value that has none (JSON has no NaN).
std::string number(double value) {
  // Infinities also give null. Twelve significant digits are kept, so 2.5 is written as 2.5 and
  // one third as 0.333333333333.
  return std::isfinite(value) ? formatted("%.12g", value) : std::string("null");
}

// "[a,b,...]" of the texts `item(element)` gives.
template <class List, class Item>
std::string array(const List& list, Item item) {
  // The opening bracket alone has size 1, so a longer text means that an element is already there
  // and a comma is due. This relies on `item` returning non-empty text: an empty first element
  // would leave the size at 1 and the next one without its comma.
  std::string out = "[";
  for (const auto& element : list) {
    if (out.size() > 1) out += ',';
    out += item(element);
  }
  return out + ']';
}

std::string integers(const std::vector<int>& codes) {
  return array(codes, [](int code) { return std::to_string(code); });
}

// `name` is passed raw, in Windows-1252; escaping it beforehand would double the backslashes.
std::string codeName(int code, std::string_view name) {
  return "{\"code\":" + std::to_string(code) + ",\"name\":" + jsonString(name) + "}";
}

// The named codes of a vocabulary table with their names, the codes without
// one left out.
template <size_t N>
std::string namedCodes(const vocabulary::NameIds<N>& table) {
  // The position in the table is the code and the value is a message id, with 0 for no name.
  // Skipped positions don't renumber the rest: ids {0, 7, 0, 9} give the codes 1 and 3.
  std::string out = "[";
  for (size_t code = 0; code < N; ++code) {
    if (table[code] == 0) continue;
    if (out.size() > 1) out += ',';
    out += codeName(static_cast<int>(code), installedMessages().text(table[code]));
  }
  return out + ']';
}

// The order is west, south, east, north. A bound that is not finite becomes null in its place, so
// the array keeps four elements.
std::string rectangle(double west, double south, double east, double north) {
  return "[" + number(west) + "," + number(south) + "," + number(east) + "," + number(north) +
         "]";
}

// Corners are stored in the zone's own unit, so each is converted to degrees before it is written.
std::string zoneRectangle(const CZone& zone) {
  auto degrees = [&zone](double angle) { return convertAngle(angle, zone.unit(), unit::kDegrees); };
  return rectangle(degrees(zone.lowerCorner.longitude), degrees(zone.lowerCorner.latitude),
                   degrees(zone.upperCorner.longitude), degrees(zone.upperCorner.latitude));
}

std::string extentText(const GridExtent& extent) {
  return extent.known ? rectangle(extent.west, extent.south, extent.east, extent.north) : "null";
}

// The rectangles a grid file covers; empty when its extent is not known.
std::string partsText(const GridExtent& extent) {
  return array(extent.parts, [](const grid::GridBounds& part) {
    return rectangle(part.west, part.south, part.east, part.north);
  });
}

// The EPSG code that names exactly this system (and projection, 0 for the
// geographic system): a code shared by several systems names none of them,
// as on the command line.
std::string epsgOf(const Catalog& catalog, int system, int projection) {
  // A shared code is passed over and the search goes on, so a later code of the same pair can
  // still be returned; among several unshared ones the first in catalogue order wins. With code
  // 100 listed for systems 5 and 9 and code 200 for system 5 alone, system 5 gets 200 and system 9
  // gets null. A repeated row for the same pair does not count as sharing.
  for (const EpsgCode& code : catalog.epsgCodes) {
    if (code.system != system || code.projection != projection) continue;
    const bool alone = std::none_of(
        catalog.epsgCodes.begin(), catalog.epsgCodes.end(), [&](const EpsgCode& other) {
          return other.epsg == code.epsg &&
                 (other.system != system || other.projection != projection);
        });
    if (alone) return std::to_string(code.epsg);
  }
  return "null";
}

// The codes a "TYPCOOR" or "UNIT" list gives `system`.
std::vector<int> listedFor(const std::vector<CodeList>& lists, int system) {
  // The first list with this code wins; later ones are not merged in. A system without a list gets
  // an empty vector, which is written as [].
  for (const CodeList& list : lists) {
    if (list.code == system) return list.values;
  }
  return {};
}

// One object is written per matching zone row, so a projection with two zones in this system
// appears twice, with the same code and EPSG value.
std::string systemProjections(const Catalog& catalog, int system) {
  std::string out = "[";
  for (const CZone& zone : catalog.projectionZones) {
    if (zone.code != system) continue;
    if (out.size() > 1) out += ',';
    out += "{\"code\":" + std::to_string(zone.projectionCode) +
           ",\"epsg\":" + epsgOf(catalog, system, zone.projectionCode) +
           ",\"zone\":" + zoneRectangle(zone) + "}";
  }
  return out + ']';
}

// Several geoid grids may serve the same vertical system, so duplicates are dropped and the order
// of first appearance is kept: entries with {1,2} and {2,3} give 1, 2, 3.
std::vector<int> verticalSystemsOf(const Catalog& catalog, int system) {
  std::vector<int> codes;
  for (const GeoidGridEntry& entry : catalog.geoidGridEntries) {
    if (entry.systemCode != system) continue;
    for (const int code : entry.verticalCodes) {
      if (std::find(codes.begin(), codes.end(), code) == codes.end()) codes.push_back(code);
    }
  }
  return codes;
}

std::string systemText(const Catalog& catalog, const CReg& system) {
  // The pointers refer to elements of `catalog` and are used before this function returns, so no
  // zone is copied.
  std::vector<const CZone*> zones;
  for (const CZone& zone : catalog.systemZones) {
    if (zone.code == system.code) zones.push_back(&zone);
  }
  return "{\"code\":" + std::to_string(system.code) + ",\"name\":" + jsonString(system.name) +
         ",\"dimension\":" + std::to_string(system.dimension) +
         ",\"epsg\":" + epsgOf(catalog, system.code, 0) +
         ",\"coordinateTypes\":" + integers(listedFor(catalog.coordinateTypeLists, system.code)) +
         ",\"units\":" + integers(listedFor(catalog.unitLists, system.code)) +
         ",\"zones\":" + array(zones, [](const CZone* zone) { return zoneRectangle(*zone); }) +
         ",\"projections\":" + systemProjections(catalog, system.code) +
         ",\"verticalSystems\":" + integers(verticalSystemsOf(catalog, system.code)) + "}";
}

// The -f1/-f2 codes of one coordinate type with the layouts they name.
std::string layoutCodes(CoordinateType coordinateType) {
  std::string out = "[";
  for (const FileLayout* layout : layoutsOfType(coordinateType)) {
    if (out.size() > 1) out += ',';
    out += codeName(layout->codeInType, layout->label);
  }
  return out + ']';
}

// The angle units with their names.
std::string unitCodes() {
  std::string out = "[";
  for (const AngleUnitFormat& unit : angleUnits()) {
    if (out.size() > 1) out += ',';
    out += codeName(numberOf(unit.code), angleUnitName(installedMessages(), unit.code));
  }
  return out + ']';
}

// The keys are literal text, so they do not follow if the enumerators are renumbered.
std::string layouts() {
  return "{\"1\":" + layoutCodes(CCoor::kCartesian) + ",\"2\":" +
         layoutCodes(CCoor::kGeographic) + ",\"3\":" + layoutCodes(CCoor::kProjected) + "}";
}

// The grid entries with their file, the fields `fields` writes for each
// entry, and the extent that goes with it (none beyond `extents`).
template <class Entries, class Fields>
std::string gridList(const Entries& entries, const std::vector<GridExtent>& extents,
                     Fields fields) {
  // Entries and extents are matched by position alone. The text from `fields` is inserted right
  // after the file name, so it must begin with a comma and must not end with one.
  std::string out = "[";
  for (size_t k = 0; k < entries.size(); ++k) {
    if (out.size() > 1) out += ',';
    out += "{\"file\":" + jsonString(entries[k].fileName) + fields(entries[k]) +
           ",\"extent\":" + extentText(k < extents.size() ? extents[k] : GridExtent()) +
           ",\"parts\":" + partsText(k < extents.size() ? extents[k] : GridExtent()) + "}";
  }
  return out + ']';
}

std::string geoidGrids(const Catalog& catalog, const std::vector<GridExtent>& extents) {
  return gridList(catalog.geoidGridEntries, extents, [](const GeoidGridEntry& entry) {
    return ",\"system\":" + std::to_string(entry.systemCode) +
           ",\"verticalSystems\":" + integers(entry.verticalCodes);
  });
}

std::string shiftGrids(const Catalog& catalog, const std::vector<GridExtent>& extents) {
  return gridList(catalog.shiftGridEntries, extents, [](const ShiftGridEntry& entry) {
    return ",\"systems\":[" + std::to_string(entry.systemCodeA) + "," +
           std::to_string(entry.systemCodeB) + "]";
  });
}

// The extent that the header of the grid `fileName` (relative to the
// program directory) gives.
template <class Grid>
GridExtent extentOfGrid(const std::string& programDirectory, const std::string& fileName) {
  Grid grid;
  grid.directory = programDirectory;
  grid.NAME = fileName;
  GridExtent extent;
  // A non-empty result from open means failure. The default extent is returned then, and the
  // failure is not reported further, so one unreadable grid does not stop the rest of the
  // catalogue.
  if (!grid.open(grid::kOpenHeaderOnly, false).empty()) return extent;
  // This call has to come before the corners are read from `zone`. They are then copied as they
  // stand, and gridList writes them without a unit conversion.
  grid.extentToZone();
  extent.known = true;
  extent.west = grid.zone.lowerCorner.longitude;
  extent.south = grid.zone.lowerCorner.latitude;
  extent.east = grid.zone.upperCorner.longitude;
  extent.north = grid.zone.upperCorner.latitude;
  extent.parts = grid.coveredParts();
  return extent;
}

// The grid files are named relative to the program directory.
template <class Grid, class Entries>
std::vector<GridExtent> extentsOf(const Entries& entries, const std::string& programDirectory) {
  // An extent is added for every entry, even when its file could not be opened; skipping one would
  // shift all later extents onto the wrong grids in gridList.
  std::vector<GridExtent> extents;
  for (const auto& entry : entries) {
    extents.push_back(extentOfGrid<Grid>(programDirectory, entry.fileName));
  }
  return extents;
}

}  // namespace

// Opens each geoid grid file in turn, so a call costs file access for the whole list. The result
// follows the order of `geoidGridEntries` and belongs in the `geoidExtents` argument of
// catalogJson.
std::vector<GridExtent> geoidGridExtents(const Catalog& catalog,
                                         const std::string& programDirectory) {
  return extentsOf<CGrille1D>(catalog.geoidGridEntries, programDirectory);
}

// Counterpart for the shift grids, which are read through CGrille3D; the result goes with
// `shiftGridEntries`.
std::vector<GridExtent> shiftGridExtents(const Catalog& catalog,
                                         const std::string& programDirectory) {
  return extentsOf<CGrille3D>(catalog.shiftGridEntries, programDirectory);
}

// Both extent lists have the same type, so swapping them compiles but pairs the grids with the
// wrong rectangles. The function opens no grid files itself; lists that are too short, or empty,
// are accepted.
std::string catalogJson(const Catalog& catalog, const std::string& productLabel,
                        const std::vector<GridExtent>& geoidExtents,
                        const std::vector<GridExtent>& shiftExtents) {
  using namespace vocabulary;
  std::string out = "{\"product\":" + jsonString(productLabel);
  out += ",\"units\":" + unitCodes();
  out += ",\"coordinateTypes\":" + namedCodes(kCoordinateTypeNameIds);
  out += ",\"layouts\":" + layouts();
  // Longitudes are converted from each meridian's own unit, so the output is in degrees
  // throughout.
  out += ",\"meridians\":" + array(catalog.meridians, [](const CLgo& meridian) {
           return "{\"code\":" + std::to_string(meridian.code) + ",\"name\":" +
                  jsonString(meridian.name) + ",\"longitude\":" +
                  number(convertAngle(meridian.longitude, meridian.unit, unit::kDegrees)) + "}";
         });
  out += ",\"verticalSystems\":" + array(catalog.verticalSystems, [](const CRea& vertical) {
           return codeName(vertical.code, vertical.name);
         });
  out += ",\"projections\":" + array(catalog.projections, [](const CPrc& projection) {
           return "{\"code\":" + std::to_string(projection.code) + ",\"name\":" +
                  jsonString(projection.name) + ",\"method\":" + std::to_string(projection.method) +
                  "}";
         });
  out += ",\"systems\":" + array(catalog.geodeticSystems, [&catalog](const CReg& system) {
           return systemText(catalog, system);
         });
  // The kind is written as the enumerator's number, so renumbering the enumeration changes the
  // output.
  out += ",\"transformations\":" + array(catalog.transformations, [](const CTsg& tsg) {
           return "{\"code\":" + std::to_string(tsg.code) + ",\"from\":" +
                  std::to_string(tsg.fromCode) + ",\"to\":" + std::to_string(tsg.toCode) +
                  ",\"kind\":" + std::to_string(static_cast<int>(tsg.kind)) + "}";
         });
  out += ",\"shiftGrids\":" + shiftGrids(catalog, shiftExtents);
  out += ",\"geoidGrids\":" + geoidGrids(catalog, geoidExtents);
  // All EPSG rows are listed here, including codes shared by several systems, which epsgOf refuses
  // to attribute. Projection 0 stands for the geographic system and is written as null.
  out += ",\"epsg\":" + array(catalog.epsgCodes, [](const EpsgCode& code) {
           return "{\"epsg\":" + std::to_string(code.epsg) + ",\"system\":" +
                  std::to_string(code.system) + ",\"projection\":" +
                  (code.projection == 0 ? std::string("null") : std::to_string(code.projection)) +
                  ",\"name\":" + jsonString(code.name) + "}";
         });
  return out + "}\n";
}

int printCatalogJson(const std::string& initFile, const std::string& programPath) {
  CLorviApp& app = theApp();
  // The application is started as if from a command line with the program path first, and the
  // count passed to start must match this array. The pointers borrow from the two string
  // parameters, which outlive the call.
  const char* const arguments[] = {programPath.c_str(), "-init", initFile.c_str()};
  app.start(3, arguments);
  // Messages come before the JSON because unitCodes and namedCodes look names up in them.
  if (!installProgramMessages(app)) return exit_status::kStartFailure;
  app.loadCatalog(initFile);
  // The whole text is built before anything is written, so a start failure leaves standard output
  // without a partial object.
  const std::string json =
      catalogJson(app.catalog, app.productLabel, geoidGridExtents(app.catalog, app.programDirectory),
                  shiftGridExtents(app.catalog, app.programDirectory));
  // Output is buffered, so a write error such as a full disk may show up only at the flush; both
  // results are checked.
  if (std::fputs(json.c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
    return exit_status::kInputOutput;
  }
  return exit_status::kSuccess;
}

}  // namespace lorvi
