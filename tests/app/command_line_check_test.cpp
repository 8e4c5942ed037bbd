#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/lorvi_app.h"
#include "catalog/data_file.h"
#include "engine/command_line.h"
#include "tests/app/app_test_support.h"
#include "text/message_ids.h"
#include "text/message_resources.h"

namespace lorvi {
namespace {

// Systems 10, 30 and 40 are 3-D, 20 is 2-D; 10 and 20 are joined both ways,
// 10 and 40 by a standard transformation only; 30 is joined to nothing;
// 40 lists no coordinate type.
const char* const kCatalog =
    "ELG 1 6378137 6356752.3141 298.257222101 0.0066943800229007869 GRS 1980\n"
    "LGO 1 2 0 Greenwich\n"
    "REG 10 1 1 3D Trois D\n"
    "REG 20 1 1 2D Deux D\n"
    "REG 30 1 1 3D Isole\n"
    "REG 40 1 1 3D Sans types\n"
    "REA 6 Vertical six\n"
    "PRC 920 0 1 500000 0 1 2 -63 0 0.9996 0 0 0 2 UTM 20\n"
    "TSG 1 10 20 2 1 2 3 0 0 0 0\n"
    "TSG 2 10 40 2 1 2 3 0 0 0 0\n"
    "TSG0 20 10 1 2 3\n"
    "TYPCOOR 10 1 2 3\n"
    "TYPCOOR 20 2 3\n"
    "TYPCOOR 30 1 2 3\n"
    "TYPCOOR 30 1\n";

struct CheckCase {
  std::string arguments;  // after the program name, blank-separated
  std::string report;     // the report left in the message text
};

std::string text(int id) { return messageText(id); }
std::string plain(int id) { return text(id) + " !\n"; }
std::string forSystem(const char* name, int id) {
  return std::string(name) + " : " + text(id) + " !\n";
}

std::string missing(const char* option) {
  return std::string("-") + option + " : " + text(msg::kCoordinateMissing) + " !\n";
}

std::vector<CheckCase> checkCases() {
  const std::string point = "-mode 0 -type 1 -sys1 10 -sys2 10 ";
  const std::string file = "-mode 1 -type 1 ";
  const std::string accepted = "Param\xE8tres accept\xE9s\n";
  return {
      {point + "-typcoor1 2 2 1 -typcoor2 3 920 -lon 1 -lat 2", accepted},
      {"-type 1 -sys1 10 -sys2 10 -typcoor1 2 2 1 -typcoor2 3 920", plain(msg::kModeOrTypeOutOfRange)},
      {"-mode 2 -type 1 -sys1 10 -sys2 10 -typcoor1 2 2 1 -typcoor2 3 920",
       plain(msg::kModeOrTypeOutOfRange)},
      {"-mode 0 -type 3 -sys1 10 -sys2 10", plain(msg::kModeOrTypeOutOfRange)},
      {"-mode 0 -type 3 -sys1 10 -sys2 10", plain(msg::kModeOrTypeOutOfRange)},
      {"-mode 0 -type 1 -sys1 99 -sys2 10", plain(msg::kInputSystemUnknown)},
      {"-mode 0 -type 1 -sys1 10 -sys2 99", plain(msg::kOutputSystemUnknown)},
      {point + "-alt 1 99 -typcoor1 2 2 1 -typcoor2 3 920", plain(msg::kVerticalSystemUnknown)},
      {point + "-alt 1 6 -typcoor1 2 2 1 -typcoor2 3 920 -lon 1 -lat 2 -he 3", accepted},
      // Transformations are found in either direction, of the kind asked for.
      {"-mode 0 -type 1 -sys1 10 -sys2 20 -typcoor1 2 2 1 -typcoor2 3 920 -lon 1 -lat 2", accepted},
      {"-mode 0 -type 2 -sys1 10 -sys2 20 -typcoor1 2 2 1 -typcoor2 3 920 -lon 1 -lat 2", accepted},
      {"-mode 0 -type 1 -sys1 20 -sys2 10 -typcoor1 2 2 1 -typcoor2 3 920 -lon 1 -lat 2", accepted},
      {"-mode 0 -type 1 -sys1 10 -sys2 30 -typcoor1 2 2 1 -typcoor2 3 920",
       text(msg::kInputSystemUnknown) + " standard !\n"},
      {"-mode 0 -type 2 -sys1 10 -sys2 40 -typcoor1 2 2 1 -typcoor2 3 920",
       text(msg::kInputSystemUnknown) + " grille !\n"},
      // Coordinate types, units, meridians and projections.
      // A type, unit, meridian or projection left out is told as such.
      {point + "-typcoor2 3 920", "-typcoor1 : " + plain(msg::kCoordTypeMissing)},
      {point + "-typcoor1 2 2 1", "-typcoor2 : " + plain(msg::kCoordTypeMissing)},
      {point + "-typcoor1 2 2 -typcoor2 3 920", "-typcoor1 : " + plain(msg::kGeographicCodesMissing)},
      {point + "-typcoor1 2 2 1 -typcoor2 3", "-typcoor2 : " + plain(msg::kProjectionCodeMissing)},
      {"-mode 0 -type 1 -sys1 20 -sys2 20 -typcoor1 1 -typcoor2 2 2 1",
       text(msg::kCartesianWith2dInput) + "(\"Deux D\")!\n"},
      {"-mode 0 -type 1 -sys1 10 -sys2 20 -typcoor1 1 -typcoor2 1",
       text(msg::kCartesianWith2dOutput) + "(\"Deux D\")!\n"},
      {point + "-typcoor1 2 12 5 -typcoor2 3 920", forSystem("Trois D", msg::kMeridianUnknown)},
      {"-mode 0 -type 1 -sys1 10 -sys2 20 -typcoor1 2 10 1 -typcoor2 2 2 9",
       forSystem("Deux D", msg::kMeridianUnknown)},
      {point + "-typcoor1 3 999 -typcoor2 3 920", forSystem("Trois D", msg::kProjectionUnknown)},
      {"-mode 0 -type 1 -sys1 10 -sys2 20 -typcoor1 1 -typcoor2 3 921",
       forSystem("Deux D", msg::kProjectionUnknown)},
      // Coordinate types allowed by the catalog: the first list of a system counts.
      {"-mode 0 -type 1 -sys1 40 -sys2 40 -typcoor1 1 -typcoor2 1",
       plain(msg::kInputCoordTypeNotAllowed)},
      {"-mode 0 -type 1 -sys1 10 -sys2 40 -typcoor1 1 -typcoor2 1",
       plain(msg::kOutputCoordTypeNotAllowed)},
      {"-mode 0 -type 1 -sys1 30 -sys2 30 -typcoor1 3 920 -typcoor2 2 2 1 -E 1 -N 2", accepted},
      {"-mode 0 -type 1 -sys1 20 -sys2 20 -typcoor1 2 2 1 -typcoor2 1",
       text(msg::kCartesianWith2dOutput) + "(\"Deux D\")!\n"},
      // Heights with a 2-D system, in point mode from the vertical type.
      {"-mode 0 -type 1 -sys1 20 -sys2 20 -typcoor1 2 2 1 -typcoor2 3 920 -alt 1",
       forSystem("Deux D", msg::kHeightsWith2dSystem)},
      {"-mode 0 -type 1 -sys1 20 -sys2 20 -typcoor1 2 2 1 -typcoor2 3 920 -alt 2 -lon 1 -lat 2 "
       "-H 3",
       accepted},
      // A height given without -alt enters the datum change: refused as well.
      {"-mode 0 -type 1 -sys1 20 -sys2 20 -typcoor1 2 2 1 -typcoor2 3 920 -lon 1 -lat 2 -he 3",
       forSystem("Deux D", msg::kHeightsWith2dSystem)},
      {"-mode 0 -type 1 -sys1 20 -sys2 20 -typcoor1 2 2 1 -typcoor2 3 920 -alt 2 -x 1",
       forSystem("Deux D", msg::kHeightsWith2dSystem)},
      {"-mode 0 -type 1 -sys1 20 -sys2 20 -typcoor1 3 920 -typcoor2 2 2 1 -alt 1",
       forSystem("Deux D", msg::kHeightsWith2dSystem)},
      // File mode: the layout must suit the coordinate type.
      {file + "-sys1 10 -sys2 10 -typcoor1 1 -typcoor2 1 -f2 1 out",
       forSystem("Trois D", msg::kFormatDoesNotMatchType)},
      {file + "-sys1 10 -sys2 20 -typcoor1 1 -f1 2 in -typcoor2 2 2 1",
       forSystem("Deux D", msg::kFormatDoesNotMatchType)},
      // Options in any order: -f1 before -typcoor1 is read in its type's table.
      {file + "-sys1 10 -sys2 10 -f1 2 in -typcoor1 2 2 1 -typcoor2 1 -f2 1 out", accepted},
      {file + "-sys1 20 -sys2 10 -typcoor1 2 2 1 -f1 2 in -typcoor2 1 -f2 1 out",
       forSystem("Deux D", msg::kHeightsWith2dSystem)},
      {file + "-sys1 20 -sys2 10 -typcoor1 2 2 1 -f1 1 in -typcoor2 1 -f2 1 out -alt 2 6", accepted},
      {file + "-sys1 20 -sys2 10 -typcoor1 3 920 -f1 2 in -typcoor2 1 -f2 1 out",
       forSystem("Deux D", msg::kHeightsWith2dSystem)},
      // A layout code outside its type's table is named as such.
      {file + "-sys1 20 -sys2 10 -typcoor1 3 920 -f1 3 in -typcoor2 3 920 -f2 5",
       "-f2 5 : " + plain(msg::kLayoutCodeUnknown)},
      {file + "-sys1 10 -sys2 10 -typcoor1 2 2 1 -f1 9 in -typcoor2 3 920 -f2 1 out",
       "-f1 9 : " + plain(msg::kLayoutCodeUnknown)},
      {file + "-sys1 10 -sys2 20 -typcoor1 1 -f1 1 in -typcoor2 2 2 1 -f2 8 out",
       forSystem("Deux D", msg::kHeightsWith2dSystem)},
      {file + "-sys1 10 -sys2 20 -typcoor1 1 -f1 1 in -typcoor2 3 920 -f2 4 out",
       forSystem("Deux D", msg::kHeightsWith2dSystem)},
      {file + "-sys1 10 -sys2 20 -typcoor1 1 -f1 1 in -typcoor2 3 920 -f2 3 out -alt 1 6", accepted},
      // Point mode: the coordinates of the input type must be given, and the
      // vertical value that -alt names; the first one missing is named.
      {point + "-typcoor1 2 2 1 -typcoor2 3 920 -lon 1 -lat 2 -alt 1 6",
       "-he : " + plain(msg::kHeightMissing)},
      {point + "-typcoor1 3 920 -typcoor2 3 920 -E 1 -N 2 -alt 2 6 -he 3",
       "-he : " + plain(msg::kVerticalContradicted)},
      {point + "-typcoor1 1 -typcoor2 3 920 -x 1 -y 2 -z 3 -alt 1 6", accepted},
      {point + "-typcoor1 2 2 1 -typcoor2 3 920 -lon 1", missing("lat")},
      {point + "-typcoor1 2 2 1 -typcoor2 3 920 -lat 1 -he 5 -alt 1", missing("lon")},
      {point + "-typcoor1 1 -typcoor2 2 2 1 -x 1 -y 2", missing("z")},
      {point + "-typcoor1 1 -typcoor2 2 2 1 -x 0 -y 0 -z 0", accepted},
      {point + "-typcoor1 3 920 -typcoor2 2 2 1 -N 5 -E", missing("E")},
      // The other vertical value needs a vertical system: a cartesian point
      // is placed by its height, point mode prints both values with one.
      {point + "-typcoor1 2 2 1 -typcoor2 1 -lon 1 -lat 2 -alt 2 -H 5",
       plain(msg::kHeightWithoutVertical)},
      {point + "-typcoor1 2 2 1 -typcoor2 1 -lon 1 -lat 2 -alt 2 6 -H 5", accepted},
      {point + "-typcoor1 2 2 1 -typcoor2 3 920 -lon 1 -lat 2 -alt 2 -H 5", accepted},
      {file + "-sys1 10 -sys2 10 -typcoor1 2 2 1 -f1 2 in -typcoor2 2 2 1 -f2 1 out",
       plain(msg::kAltitudeWithoutVertical)},
      {file + "-sys1 10 -sys2 10 -typcoor1 1 -f1 2 in -typcoor2 3 920 -f2 3 out",
       plain(msg::kAltitudeWithoutVertical)},
      {file + "-sys1 10 -sys2 10 -typcoor1 3 920 -f1 3 in -typcoor2 2 2 1 -f2 2 out",
       plain(msg::kHeightWithoutVertical)},
      {file + "-sys1 10 -sys2 10 -typcoor1 3 920 -f1 3 in -typcoor2 1 -f2 2 out",
       plain(msg::kHeightWithoutVertical)},
      {file + "-sys1 10 -sys2 10 -typcoor1 3 920 -f1 3 in -typcoor2 2 2 1 -f2 2 out -alt 2 6",
       accepted},
      {file + "-sys1 10 -sys2 10 -typcoor1 3 920 -f1 3 in -typcoor2 2 2 1 -f2 1 out", accepted},
      {file + "-sys1 10 -sys2 10 -typcoor1 1 -f1 1 -typcoor2 1 -f2 2 out",
       plain(msg::kInputFileMissing)},
      {file + "-sys1 10 -sys2 10 -typcoor1 1 -f1 1 in -typcoor2 1 -f2 2",
       plain(msg::kOutputFileMissing)},
  };
}

TEST(CheckRequest, EachFailureLeavesItsReport) {
  test::useShippedResources();
  CLorviApp app;
  std::istringstream data(kCatalog);
  ASSERT_FALSE(readGeodeticData(data, app.catalog).has_value());
  for (const CheckCase& c : checkCases()) {
    app.arguments = {"Lorvi"};
    std::istringstream words(c.arguments);
    for (std::string word; words >> word;) app.arguments.push_back(word);
    CLorviCommandLine record;
    ASSERT_TRUE(app.parseArguments(record)) << c.arguments;
    record.deriveVerticalType();
    std::string message;
    const bool accepted = record.check(message, app.catalog);
    EXPECT_EQ(accepted, c.report == messageText(msg::kParametersAccepted) + "\n") << c.arguments;
    EXPECT_EQ(message, c.report) << c.arguments;
  }
}

}  // namespace
}  // namespace lorvi
