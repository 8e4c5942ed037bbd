/*
 * Runs the parser of the program's arguments on literal lists and compares the whole resulting
 * record, the return value and the text printed, then tests how layout texts map to format codes
 * and how the vertical type is derived. Most tests go through the application object returned by
 * `theApp()`, which is shared, so a test that parses first assigns its own argument list. Tables
 * of cases pair arguments with a function that turns an empty record into the expected one; `dump`
 * makes both comparable as text. Layout codes are resolved through message resources, so those
 * have to be loaded before a parse.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/lorvi_app.h"
#include "engine/command_line.h"
#include "tests/app/app_test_support.h"
#include "tests/support/program_dir.h"
#include "text/message_resources.h"

namespace lorvi {
namespace {

using Record = CLorviCommandLine;
constexpr CoordinateType kCartesian = CoordinateType::kCartesian;
constexpr CoordinateType kGeographic = CoordinateType::kGeographic;
constexpr CoordinateType kProjected = CoordinateType::kProjected;

// The number of a unit given, 0 for none.
int unitNumber(const std::optional<AngleUnit>& unit) { return unit ? numberOf(*unit) : 0; }

// Every field of a record, one per line, so that a difference shows by name.
std::string dump(const Record& r) {
  // Comparison is by this text, so a field added to the record is checked only once it is listed
  // here. Reals use the stream's default of six significant digits: an N of 1798516.672 shows as
  // 1.79852e+06, and two values that agree to that precision compare equal.
  std::ostringstream out;
  out << "initFile=" << r.initFile << "\nnotice=" << r.notice << "\noutputFile=" << r.outputFile
      << "\ninputFile=" << r.inputFile << "\ncurrentOption=" << r.currentOption
      << "\nvaluePending=" << r.valuePending << "\nverbose=" << r.verbose
      << "\ntransfoType=" << r.transfoType << "\nmode=" << r.mode << "\nsys1=" << r.sys1
      << "\nsys2=" << r.sys2 << "\nverticalSystem=" << r.verticalSystem
      << "\nmeridian1=" << r.meridian1 << "\nmeridian2=" << r.meridian2
      << "\nprojection1=" << r.projection1 << "\nprojection2=" << r.projection2
      << "\ncoordType1=" << numberOf(r.coordType1) << "\ncoordType2=" << numberOf(r.coordType2)
      << "\nunit1=" << unitNumber(r.unit1) << "\nunit2=" << unitNumber(r.unit2) << "\nformat1=" << r.format1
      << "\nformat2=" << r.format2 << "\nverticalType=" << numberOf(r.verticalType)
      << "\nx=" << r.x << "\ny=" << r.y << "\nz=" << r.z << "\nlon=" << r.lon << "\nlat=" << r.lat
      << "\nhe=" << r.he << "\nE=" << r.E << "\nN=" << r.N << "\nH=" << r.H
      << "\ninvalidNumber=" << r.invalidNumber << "\ninverse=" << r.inverse << "\n";
  return out.str();
}

// One parse and its full outcome. `expect` names only what differs from a freshly built record, so
// a field it leaves out is required to keep its default; that is how a case proves that nothing
// after a refusal was read. `printed` is the exact standard error text, empty when the parse is
// silent.
struct ParseCase {
  const char* what;
  std::vector<std::string> arguments;  // after the program name
  bool accepted;
  std::function<void(Record&)> expect;  // changes from an empty record
  std::string printed;
};

// The endings of messages, joined after the argument concerned: "-sys3" + kUnknown gives the whole
// line for an unknown option. They are std::string because a literal cannot be added to another
// literal.
const std::string kUnknown = " : option non reconnue ! (Lorvi -h pour l'aide)\n";
const std::string kInvalid = " : valeur numerique invalide ";
const std::string kVerticalTypeRefused =
    " : type de coordonnee verticale hors limites : 1 (hauteur ellipsoidale) ou 2 (altitude) "
    "attendu !\n";

// A value of a number option that is not a whole number is refused: the
// parse stops there, the field keeps its value, and the message names the
// option and the text as given.
std::vector<ParseCase> invalidNumberCases() {
  using O = Record::Option;
  // `option` is the text passed to the parser and `id` the value expected in `currentOption`; the
  // two must name the same option.
  struct Refusal {
    const char* option;
    O id;
    const char* value;
  } const refusals[] = {
      {"-lon", O::kLon, "-61,5"},       // decimal comma
      {"-lon", O::kLon, "abc"},         {"-lat", O::kLat, "16.2x"},
      {"-he", O::kHe, ""},              {"-x", O::kX, " 3"},
      {"-y", O::kY, "nan"},             {"-z", O::kZ, "inf"},
      {"-E", O::kE, "1e999"},           {"-N", O::kN, "0x10"},
      {"-H", O::kH, "+-2"},             {"-mode", O::kMode, "0.5"},
      {"-type", O::kType, "2x"},        {"-sys1", O::kSys1, "99999999999999999999"},
      {"-sys2", O::kSys2, "abc"},       {"-alt", O::kAlt, "1,6"},
      {"-typcoor1", O::kTypcoor1, "2.2"}, {"-typcoor2", O::kTypcoor2, ""},
  };
  std::vector<ParseCase> cases;
  for (const Refusal& r : refusals) {
    // Copied out of the row because the lambda below runs after this function has returned, when
    // `refusals` and the reference `r` no longer exist.
    const O id = r.id;
    // The refused value stands between two other options. `-v` before it must still take effect,
    // while `-mode 1` after it must not, so the expected record has `verbose` set and `mode` at
    // its default. For -lat with 16.2x the line printed is: -lat : valeur numerique invalide
    // "16.2x" !
    cases.push_back({r.option, {"-v", r.option, r.value, "-mode", "1"}, false,
                     [id](Record& e) {
                       e.verbose = true;
                       e.currentOption = id;
                       e.invalidNumber = true;
                     },
                     r.option + kInvalid + "\"" + r.value + "\" !\n"});
  }
  return cases;
}

std::vector<ParseCase> parseCases() {
  using O = Record::Option;
  // `currentOption` is expected to hold the last option recognised, also after an unknown one:
  // -sys3 stops the parse with `currentOption` still at kSys1. An empty `printed` goes with an
  // accepted parse throughout this table.
  return {
      {"no argument", {}, true, [](Record&) {}, ""},
      {"a value after -lon may begin with a minus", {"-lon", "-61.5"}, true,
       [](Record& r) { r.lon = -61.5; r.currentOption = O::kLon; }, ""},
      {"a value after -sys1 may not", {"-sys1", "-5"}, false,
       [](Record& r) { r.currentOption = O::kSys1; }, "-5" + kUnknown},
      {"a lone minus is an option without a name", {"-mode", "0", "-"}, false,
       [](Record& r) { r.mode = 0; r.currentOption = O::kMode; }, "-" + kUnknown},
      {"names are compared with their case", {"-Mode", "1"}, false, [](Record&) {},
       "-Mode" + kUnknown},
      {"the parse stops at the unknown option", {"-sys1", "643", "-sys3", "1", "-sys2", "915"},
       false, [](Record& r) { r.sys1 = 643; r.currentOption = O::kSys1; }, "-sys3" + kUnknown},
      {"values before the first option are ignored", {"7", "x.txt", "-type", "2"}, true,
       [](Record& r) { r.transfoType = 2; r.currentOption = O::kType; }, ""},
      {"-f1 before -typcoor1: options in any order, the code read in its type's table",
       {"-mode", "1", "-f1", "2", "in.txt", "-typcoor1", "2", "2", "1"}, true,
       [](Record& r) {
         // The code 2 cannot be resolved when it is met, since the type comes later. Once
         // -typcoor1 gives geographic, 2 becomes format 10; the number stored is that of the
         // layout, not the code typed.
         r.mode = 1; r.coordType1 = kGeographic; r.unit1 = AngleUnit::kDegrees; r.meridian1 = 1; r.format1 = 10;
         r.inputFile = "in.txt"; r.currentOption = O::kTypcoor1;
       },
       ""},
      {"-f1 code 0 selects no layout (the check names the code); then the file name",
       {"-typcoor1", "2", "2", "1", "-f1", "0", "a.txt", "b.txt"}, true,
       [](Record& r) {
         // `format1` is left out, so it must stay at its default. The 0 still counts as the code,
         // which makes a.txt the first file name and b.txt its replacement.
         r.coordType1 = kGeographic; r.unit1 = AngleUnit::kDegrees; r.meridian1 = 1; r.currentOption = O::kF1;
         r.inputFile = "b.txt";
       },
       ""},
      {"-f1 code that is no number is refused as such",
       {"-typcoor1", "2", "2", "1", "-f1", "in.txt", "2"}, false,
       [](Record& r) {
         // The first value after -f1 is always taken as the code, so in.txt is not tried as a file
         // name and `inputFile` stays empty. What -typcoor1 had already stored is kept.
         r.coordType1 = kGeographic; r.unit1 = AngleUnit::kDegrees; r.meridian1 = 1; r.currentOption = O::kF1;
         r.invalidNumber = true;
       },
       "-f1" + kInvalid + "\"in.txt\" !\n"},
      {"-f1 code outside the table of its type selects no layout",
       {"-typcoor1", "3", "920", "-f1", "5", "-mode", "1"}, true,
       [](Record& r) {
         // Unlike a code that is not a number, an unknown one does not stop the parse: -mode 1 is
         // still read and `format1` keeps its default. Reporting the code is left to the later
         // check.
         r.coordType1 = kProjected; r.projection1 = 920; r.mode = 1; r.currentOption = O::kMode;
       },
       ""},
      {"geographic -f1 2 is Nom Lon Lat Hauteur, a later name replaces the earlier",
       {"-typcoor1", "2", "2", "1", "-f1", "2", "a.txt", "b.txt"}, true,
       [](Record& r) {
         // Format numbers do not follow the order of the codes: geographic code 1 gives 8, code 2
         // gives 10 and code 8 gives 15.
         r.coordType1 = kGeographic; r.unit1 = AngleUnit::kDegrees; r.meridian1 = 1; r.format1 = 10;
         r.inputFile = "b.txt"; r.currentOption = O::kF1;
       },
       ""},
      {"projected and cartesian layouts on both sides",
       {"-typcoor1", "3", "920", "-f1", "3", "in", "-typcoor2", "1", "-f2", "1", "out"}, true,
       [](Record& r) {
         // Each side uses the table of its own type: projected code 3 gives 18 ("E N Altitude"),
         // cartesian code 1 gives 6 ("Nom X Y Z").
         r.coordType1 = kProjected; r.projection1 = 920; r.format1 = 18; r.inputFile = "in";
         r.coordType2 = kCartesian; r.format2 = 6; r.outputFile = "out"; r.currentOption = O::kF2;
       },
       ""},
      {"geographic codes 5 to 8 put the latitude first",
       {"-typcoor2", "2", "3", "1", "-f2", "8", "out"}, true,
       [](Record& r) {
         r.coordType2 = kGeographic; r.unit2 = AngleUnit::kGrads; r.meridian2 = 1; r.format2 = 15;
         r.outputFile = "out"; r.currentOption = O::kF2;
       },
       ""},
      {"-alt takes the type, then the vertical system (last one kept)",
       {"-alt", "1", "6", "7"}, true,
       [](Record& r) {
         r.verticalType = VerticalType::kEllipsoidalHeight; r.verticalSystem = 7;
         r.currentOption = O::kAlt;
       },
       ""},
      // The vertical type is 1 or 2: any other number names no vertical
      // value and is refused where it is read (0 used to leave the type
      // open and take the vertical system's code as the type).
      {"-alt 0 is refused, and the system after it is not read", {"-alt", "0", "6"}, false,
       [](Record& r) { r.currentOption = O::kAlt; r.invalidNumber = true; },
       "-alt 0" + kVerticalTypeRefused},
      {"-alt 3 is refused", {"-mode", "1", "-alt", "3", "6"}, false,
       [](Record& r) { r.mode = 1; r.currentOption = O::kAlt; r.invalidNumber = true; },
       "-alt 3" + kVerticalTypeRefused},
      // So is a coordinate type other than 1, 2 or 3, with the side named.
      {"-typcoor1 5 is refused", {"-typcoor1", "5", "-typcoor2", "3", "920"}, false,
       [](Record& r) { r.currentOption = O::kTypcoor1; r.invalidNumber = true; },
       "-typcoor1 5 : Type de coordonnees en entree hors limites (1, 2 ou 3 attendu) !\n"},
      {"-typcoor2 0 is refused, and the type after it is not read",
       {"-typcoor1", "2", "2", "1", "-typcoor2", "0", "3", "920"}, false,
       [](Record& r) {
         // The first side was complete before the refusal and is kept. For the second side nothing
         // is stored, neither the type nor the projection 920 that follows.
         r.coordType1 = kGeographic; r.unit1 = AngleUnit::kDegrees; r.meridian1 = 1;
         r.currentOption = O::kTypcoor2; r.invalidNumber = true;
       },
       "-typcoor2 0 : Type de coordonnees en sortie hors limites (1, 2 ou 3 attendu) !\n"},
      {"-alt 2 is the altitude", {"-alt", "2", "6"}, true,
       [](Record& r) {
         r.verticalType = VerticalType::kAltitude; r.verticalSystem = 6;
         r.currentOption = O::kAlt;
       },
       ""},
      {"-typcoor1 ignores a fourth value", {"-typcoor1", "2", "2", "1", "5"}, true,
       [](Record& r) {
         // The geographic type takes exactly a unit and a meridian. The surplus 5 is dropped, so
         // `meridian1` stays 1, in contrast to -alt or -sys2, where a surplus value replaces the
         // last one.
         r.coordType1 = kGeographic; r.unit1 = AngleUnit::kDegrees; r.meridian1 = 1; r.currentOption = O::kTypcoor1;
       },
       ""},
      {"-typcoor2 projected takes one projection", {"-typcoor2", "3", "920", "921"}, true,
       [](Record& r) {
         r.coordType2 = kProjected; r.projection2 = 920; r.currentOption = O::kTypcoor2;
       },
       ""},
      {"-v ignores its values", {"-v", "3"}, true,
       [](Record& r) { r.verbose = true; r.currentOption = O::kVerbose; }, ""},
      {"a later value replaces the earlier one",
       {"-init", "a.ini", "-init", "b.ini", "-mode", "0", "1", "-sys2", "915", "643"}, true,
       [](Record& r) {
         r.initFile = "b.ini"; r.mode = 1; r.sys2 = 643; r.currentOption = O::kSys2;
       },
       ""},
      {"signs and exponents are numbers",
       {"-sys1", "+643", "-sys2", "0915", "-x", "+1.5e3", "-y", "-.25", "-z", "7."}, true,
       [](Record& r) {
         // Whole numbers are read in base ten whatever their leading zeros: 0915 is 915, not an
         // octal number. A leading plus, a missing digit before the point or after it, and an
         // exponent are all accepted.
         r.sys1 = 643; r.sys2 = 915; r.x = 1500; r.y = -0.25; r.z = 7; r.currentOption = O::kZ;
       },
       ""},
      {"the coordinates of the three kinds",
       {"-x", "1", "-y", "-2", "-z", "3e2", "-lat", "16.25", "-he", "-27.31", "-E", "657349.3",
        "-N", "1798516.672", "-H", "15.082"},
       true,
       [](Record& r) {
         r.x = 1; r.y = -2; r.z = 300; r.lat = 16.25; r.he = -27.31; r.E = 657349.3;
         r.N = 1798516.672; r.H = 15.082; r.currentOption = O::kH;
       },
       ""},
      {"a lone minus after a coordinate option is its value, and no number",
       {"-type", "1", "-H", "-"}, false,
       [](Record& r) { r.transfoType = 1; r.currentOption = O::kH; r.invalidNumber = true; },
       "-H" + kInvalid + "\"-\" !\n"},
      {"a lone minus after -f1 or -f2 names a standard stream",
       {"-typcoor1", "2", "2", "1", "-f1", "2", "-", "-typcoor2", "3", "920", "-f2", "1", "-"},
       true,
       [](Record& r) {
         // The minus is kept as the file name and is not taken for the start of an option, because
         // the code before it has already been read: here 2 gives format 10 and 1 gives format 16.
         r.coordType1 = kGeographic; r.unit1 = AngleUnit::kDegrees; r.meridian1 = 1; r.format1 = 10;
         r.inputFile = "-";
         r.coordType2 = kProjected; r.projection2 = 920; r.format2 = 16; r.outputFile = "-";
         r.currentOption = O::kF2;
       },
       ""},
      // -I, wherever it stands, swaps the sides once every value is read;
      // each -f code was read in its own side's table, the file names stay.
      {"-I swaps systems, types with their codes, and layouts",
       {"-I", "-sys1", "425", "-sys2", "915", "-typcoor1", "2", "3", "1", "-f1", "2", "a.txt",
        "-typcoor2", "3", "920", "-f2", "3", "b.txt", "-alt", "1", "6"},
       true,
       [](Record& r) {
         // Traced through: code 2 is read as geographic and gives 10, code 3 as projected and
         // gives 18, then the swap puts 18 in `format1` and 10 in `format2`. Swapping before the
         // codes are resolved would look each one up in the wrong table. The vertical type and
         // system belong to no side and stay put.
         r.inverse = true; r.sys1 = 915; r.sys2 = 425; r.coordType1 = kProjected;
         r.projection1 = 920; r.format1 = 18; r.coordType2 = kGeographic; r.unit2 = AngleUnit::kGrads;
         r.meridian2 = 1; r.format2 = 10;
         r.inputFile = "a.txt"; r.outputFile = "b.txt";
         r.verticalType = VerticalType::kEllipsoidalHeight;
         r.verticalSystem = 6; r.currentOption = O::kAlt;
       },
       ""},
      {"-? copies the notice with or without a value", {"-mode", "0", "-?"}, true,
       [](Record& r) { r.mode = 0; r.notice = "La notice"; r.currentOption = O::kNotice; }, ""},
      {"-? followed by a value", {"-?", "aide"}, true,
       [](Record& r) { r.notice = "La notice"; r.currentOption = O::kNotice; }, ""},
  };
}

class ParseArguments : public ::testing::Test {
 protected:
  // Both the refusal messages and the layout names come from the resources. The notice gets a
  // short known text so that the -? cases can expect it in the record.
  void SetUp() override {
    test::useShippedResources();
    theApp().notice = "La notice";
  }
  void TearDown() override { theApp().notice.clear(); }
};

TEST_F(ParseArguments, OptionRules) {
  std::vector<ParseCase> cases = parseCases();
  // Moving is possible because the loop variable refers to elements of a temporary vector, which
  // the range-based loop keeps alive until it ends.
  for (ParseCase& c : invalidNumberCases()) cases.push_back(std::move(c));
  for (const ParseCase& c : cases) {
    CLorviApp& app = theApp();
    app.arguments = {"Lorvi"};
    app.arguments.insert(app.arguments.end(), c.arguments.begin(), c.arguments.end());
    Record parsed;
    // Only one capture of each stream may be active at a time, so both are ended in the same pass,
    // before the next case starts its own.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    bool accepted = app.parseArguments(parsed);
    std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << c.what;
    Record expected;
    c.expect(expected);
    EXPECT_EQ(accepted, c.accepted) << c.what;
    EXPECT_EQ(printed, c.printed) << c.what;
    // Comes after the separate checks of result and message, and shows a wrong field by its name
    // and value.
    EXPECT_EQ(dump(parsed), dump(expected)) << c.what;
  }
}

// The number after a geographic -typcoor1/-typcoor2 type names an angle
// unit: the nine of the table are taken, any other is refused where it is
// read with the side named (never taken as degrees, nor left for the next
// value to fill), and nothing after it is read.
TEST_F(ParseArguments, UnitNumbersAreTakenOrRefusedWhereRead) {
  const std::string refusedText[] = {
      " : Code d'unite angulaire non autorise pour les coordonnees geographiques en entree !\n",
      " : Code d'unite angulaire non autorise pour les coordonnees geographiques en sortie !\n"};
  const char* const options[] = {"-typcoor1", "-typcoor2"};
  const struct {
    const char* number;
    int taken;  // the unit's number; 0 when refused
  } cases[] = {{"1", 1},  {"2", 2},  {"3", 3},   {"4", 4},  {"5", 5},   {"6", 6},
               {"10", 10}, {"11", 11}, {"12", 12}, {"0", 0},  {"7", 0},   {"8", 0},
               {"9", 0},  {"13", 0}, {"20", 0},  {"99", 0}, {"+0", 0},  {"2147483647", 0}};
  for (int side = 0; side < 2; ++side) {
    for (const auto& c : cases) {
      CLorviApp& app = theApp();
      // The trailing "1" and "-mode 0" are probes: an accepted unit leads to meridian 1 and mode
      // 0, a refused one must leave both at their defaults.
      app.arguments = {"Lorvi", options[side], "2", c.number, "1", "-mode", "0"};
      Record parsed;
      testing::internal::CaptureStderr();
      const bool accepted = app.parseArguments(parsed);
      const std::string printed = testing::internal::GetCapturedStderr();
      const std::optional<AngleUnit>& unit = side == 0 ? parsed.unit1 : parsed.unit2;
      const int meridian = side == 0 ? parsed.meridian1 : parsed.meridian2;
      const std::string what = std::string(options[side]) + " 2 " + c.number;
      if (c.taken != 0) {
        EXPECT_TRUE(accepted) << what;
        EXPECT_EQ(printed, "") << what;
        EXPECT_EQ(unitNumber(unit), c.taken) << what;
        EXPECT_EQ(meridian, 1) << what;
        EXPECT_EQ(parsed.mode, 0) << what;
      } else {
        EXPECT_FALSE(accepted) << what;
        // The message repeats the option and the number as typed, without the type: `what` is
        // "-typcoor1 2 +0", its part before the first blank is "-typcoor1", and the expected line
        // starts with "-typcoor1 +0".
        EXPECT_EQ(printed, what.substr(0, what.find(' ')) + " " + c.number + refusedText[side])
            << what;
        EXPECT_TRUE(parsed.invalidNumber) << what;
        EXPECT_FALSE(unit) << what;
        EXPECT_EQ(meridian, 0) << what;
        EXPECT_EQ(parsed.mode, CLorviCommandLine::kNoMode) << what;
      }
    }
  }
}

TEST_F(ParseArguments, ManyArgumentsAreAllKept) {
  CLorviApp& app = theApp();
  app.arguments = {"Lorvi", "-init", std::string(100000, '9')};  // a huge value as well
  // Even positions hold the option and odd ones its value, so -sys1 is given 1, 3, 5 and so on up
  // to 2999, the value that must remain.
  for (int k = 0; k < 3000; ++k) app.arguments.push_back(k % 2 == 0 ? "-sys1" : std::to_string(k));
  app.arguments.push_back("-lon");
  // Three hundred ones are about 1.1e299, still below the largest double of about 1.8e308.
  app.arguments.push_back(std::string(300, '1'));
  Record parsed;
  EXPECT_TRUE(app.parseArguments(parsed));
  EXPECT_EQ(parsed.initFile.size(), 100000u);
  EXPECT_EQ(parsed.sys1, 2999);
  EXPECT_GT(parsed.lon, 1e299);
  // A number too large for a double is refused, not taken as infinite.
  app.arguments.back() += std::string(5000, '1');
  testing::internal::CaptureStderr();
  EXPECT_FALSE(app.parseArguments(parsed));
  // The prefix of 32 characters ends just before the quoted value, which is thousands of digits
  // long.
  EXPECT_EQ(testing::internal::GetCapturedStderr().substr(0, 32), "-lon : valeur numerique invalide");
}

TEST_F(ParseArguments, LayoutTextsSelectFormatCodes) {
  const CLorviApp& app = theApp();
  // The match is exact: a trailing blank, another case or a shortened text gives 0, the number for
  // no layout. The other numbers are the ones that `format1` and `format2` hold elsewhere in these
  // tests.
  const std::pair<const char*, int> layouts[] = {
      {"Nom X Y Z", 6},           {"X Y Z", 7},
      {"Nom Lon Lat Altitude", 8}, {"Nom Lat Lon Altitude", 9},
      {"Nom Lon Lat Hauteur", 10}, {"Nom Lat Lon Hauteur", 11},
      {"Lon Lat Altitude", 12},   {"Lat Lon Altitude", 13},
      {"Lon Lat Hauteur", 14},    {"Lat Lon Hauteur", 15},
      {"Nom E N Altitude", 16},   {"Nom E N Hauteur", 17},
      {"E N Altitude", 18},       {"E N Hauteur", 19},
      {"", 0},                    {"X Y Z ", 0},
      {"x y z", 0},               {"Nom X Y", 0}};
  for (const auto& [layout, format] : layouts) {
    EXPECT_EQ(app.formatCodeFromLayout(layout), format) << '"' << layout << '"';
  }
}

// A layout is named by its resource text alone: resources edited so that two
// identifiers hold one text select neither layout (the code is refused as
// unknown) rather than one for the other; a text edited alone still names
// its own layout.
TEST_F(ParseArguments, EditedLayoutTextsSelectNoOtherLayout) {
  const test::TempDir resources;
  std::string script = test::readFile(LORVI_SOURCE_DIR "/data/Lorvi.rc");
  // Replaces the first occurrence only. ASSERT_NE leaves the lambda, not the test, when the text
  // is absent, and it requires the lambda to return nothing.
  const auto edit = [&](const std::string& from, const std::string& to) {
    const size_t at = script.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    script.replace(at, from.size(), to);
  };
  // The search text includes the identifier and its column spacing, so it has to follow the
  // shipped script if that is laid out differently.
  edit("IDS_FORMAT_NOM_X_Y_Z        \"Nom X Y Z\"", "IDS_FORMAT_NOM_X_Y_Z        \"X Y Z\"");
  edit("\"Nom Lon Lat Altitude\"", "\"Nom Lon Lat Alt\"");
  resources.write("resource.h", test::readFile(LORVI_SOURCE_DIR "/data/resource.h"));
  resources.write("Lorvi.rc", script);
  useMessageFiles((resources.path() / "resource.h").string(),
                  (resources.path() / "Lorvi.rc").string());
  CLorviApp& app = theApp();
  // "X Y Z" names two layouts now: neither is taken for the other.
  EXPECT_EQ(app.formatCodeFromLayout("X Y Z"), 0);
  // No identifier holds this text any more, whereas "X Y Z" above is held by two; both situations
  // give 0.
  EXPECT_EQ(app.formatCodeFromLayout("Nom X Y Z"), 0);
  EXPECT_EQ(app.formatCodeFromLayout("Nom Lon Lat Altitude"), 0);
  EXPECT_EQ(app.formatCodeFromLayout("Nom Lon Lat Alt"), 8);
  EXPECT_EQ(app.formatCodeFromLayout("Nom Lon Lat Hauteur"), 10);
  // The -f1/-f2 codes read through those names: both cartesian codes select
  // no layout, the geographic ones still their own.
  const std::pair<std::vector<std::string>, int> codes[] = {
      {{"-typcoor1", "1", "-f1", "1", "in"}, 0}, {{"-typcoor1", "1", "-f1", "2", "in"}, 0},
      {{"-typcoor1", "2", "-f1", "1", "in"}, 8},  {{"-typcoor1", "2", "-f1", "2", "in"}, 10}};
  for (const auto& [arguments, format] : codes) {
    app.arguments = {"Lorvi"};
    app.arguments.insert(app.arguments.end(), arguments.begin(), arguments.end());
    Record parsed;
    // A layout that cannot be resolved does not fail the parse, and neither does a geographic type
    // given without unit and meridian.
    EXPECT_TRUE(app.parseArguments(parsed));
    EXPECT_EQ(parsed.format1, format) << arguments[1] << " " << arguments[3];
  }
  // The choice of message files outlasts this test, while the temporary directory object ends with
  // it, so the shipped files are selected again.
  test::useShippedResources();
}

// Works on records alone, without the application object or the resources, hence no fixture.
// `format1` takes the layout numbers directly, as the parser would have stored them.
TEST(DeriveVerticalType, FromCoordinatesOrInputLayout) {
  struct Case {
    int mode;
    double x, y, z;
    int format1;
    VerticalType altType;  // type given with -alt
    VerticalType expected;
  };
  constexpr VerticalType no = VerticalType::kNone;
  constexpr VerticalType he = VerticalType::kEllipsoidalHeight;
  constexpr VerticalType alt = VerticalType::kAltitude;
  // Point mode looks at the coordinates and file mode at the layout; each may override the type
  // given with -alt. With mode 0 a z of 0.001 turns an altitude into a height, while with mode 1
  // coordinates of 5 change nothing and format 8 turns a height into an altitude. Other modes
  // leave the type alone.
  const Case cases[] = {
      {0, 0, 0, 0, 0, alt, alt},     // zero cartesian coordinates keep the -alt type
      {0, 0, 0, 0.001, 0, alt, he},  // any non-zero one forces the height
      {0, -1, 0, 0, 0, no, he},
      {1, 5, 5, 5, 0, alt, alt},  // file mode ignores the point coordinates
      {1, 0, 0, 0, 8, he, alt},   // "Altitude" layouts
      {1, 0, 0, 0, 9, he, alt},   {1, 0, 0, 0, 12, he, alt}, {1, 0, 0, 0, 13, he, alt},
      {1, 0, 0, 0, 16, he, alt},  {1, 0, 0, 0, 18, he, alt},
      {1, 0, 0, 0, 6, alt, he},   // cartesian and "Hauteur" layouts
      {1, 0, 0, 0, 7, alt, he},   {1, 0, 0, 0, 10, alt, he}, {1, 0, 0, 0, 11, alt, he},
      {1, 0, 0, 0, 14, alt, he},  {1, 0, 0, 0, 15, alt, he}, {1, 0, 0, 0, 17, alt, he},
      {1, 0, 0, 0, 19, alt, he},
      {1, 0, 0, 0, 0, alt, alt},  // no layout: unchanged
      {Record::kNoMode, 1, 1, 1, 8, no, no},  // no mode: unchanged
      {2, 1, 1, 1, 8, he, he},
  };
  for (const Case& c : cases) {
    Record r;
    r.mode = c.mode;
    r.x = c.x;
    r.y = c.y;
    r.z = c.z;
    r.format1 = c.format1;
    r.verticalType = c.altType;
    r.deriveVerticalType();
    EXPECT_EQ(r.verticalType, c.expected)
        << "mode " << c.mode << " format " << c.format1 << " x " << c.x << " z " << c.z;
  }
}

}  // namespace
}  // namespace lorvi
