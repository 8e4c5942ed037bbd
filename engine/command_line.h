// The parsed request: the record through which the user's command line
// reaches the transformation engine, and its checks against the catalog.
// The engine takes it as its input; the program fills it (its parsing
// operations are defined with the program, in app/command_line_parse.cpp).
#pragma once

#include <optional>
#include <string>

#include "catalog/catalog.h"
#include "catalog/coordinate.h"

namespace lorvi {

class CLorviApp;

class CLorviCommandLine {
 public:
  // Option identifiers, in the order in which option names are tested.
  enum Option {
    kNotice = 0, kInit = 1, kVerbose = 2, kType = 3, kMode = 4, kSys1 = 5, kSys2 = 6,
    kAlt = 7, kTypcoor1 = 8, kTypcoor2 = 9, kF1 = 10, kF2 = 11, kX = 12, kY = 13, kZ = 14,
    kLon = 15, kLat = 16, kHe = 17, kE = 18, kN = 19, kH = 20,
    kInverse = 21,  // -I: the request is run backwards; takes no value
    kUtf8 = 22,     // -utf8: takes no value
    kCsv = 23,      // -csv: takes no value
    kNoOption = -1  // no option seen yet: values are ignored
  };
  // The values of -mode: one point of the command line, or a file of points.
  static constexpr int kNoMode = -1;  // no -mode given; refused by check
  static constexpr int kPointMode = 0;
  static constexpr int kFileMode = 1;
  // The values of -type: the datum change by the catalog's transformation,
  // or by its datum-shift grids.
  static constexpr int kNoTransformationType = 0;  // no -type given
  static constexpr int kStandardTransformation = 1;
  static constexpr int kGridTransformation = 2;

  // An EPSG code given for -sys1 or -sys2 ("EPSG:4622"), and what the
  // catalog's EPSG file says it names.
  struct EpsgChoice {
    int code = 0;            // 0: no EPSG code given
    int systems = 0;         // catalog systems it names; resolved when 1
    int projection = 0;      // the projection of a projected system's code
    std::string candidates;  // the codes of the systems of an ambiguous code
    bool contradicted = false;  // -typcoor names another coordinate type or projection
  };

  virtual ~CLorviCommandLine() = default;

  // Recognises an option name (without its "-"); false when it is unknown
  // (the caller reports it, with the program's name).
  bool recogniseOption(const std::string& name);
  // What became of a value given to an option.
  enum class ValueReading {
    kStored,
    kNotANumber,  // the option takes a number and the value is no whole number text
    kOutOfRange,  // a number that names no type (-alt's, -typcoor1's, -typcoor2's)
    kUnitUnknown,  // a number after a geographic -typcoor1/-typcoor2 that names no angle unit
  };
  // Stores a value according to the current option. The application gives
  // the notice text copied by "-?" and the layout texts of -f1/-f2 codes.
  // Nothing is stored when the value is refused.
  ValueReading setOptionValue(const std::string& value, const CLorviApp& app);
  // Runs the request backwards (-I): the input and output systems,
  // coordinate types (with their units, meridians and projections) and file
  // layouts change places; the file names and the coordinates given stay.
  void reverseDirection();
  // Sets verticalType from the point coordinates (point mode) or the input
  // layout (file mode), overriding -alt.
  void deriveVerticalType();
  // A projected EPSG code stands for "-typcoor 3 <projection>" on its side;
  // a -typcoor that says otherwise marks the code contradicted.
  void applyEpsgProjections();
  bool namesEpsgCode() const { return epsg1.code != 0 || epsg2.code != 0; }
  // Any option of a conversion was given (beside -init, -v and -?).
  bool asksConversion() const {
    return mode != kNoMode || sys1 != 0 || sys2 != 0 || namesEpsgCode() ||
           coordType1 != CoordinateType::kNone || coordType2 != CoordinateType::kNone ||
           layoutCode1 != kNoLayoutCode || layoutCode2 != kNoLayoutCode ||
           verticalType != VerticalType::kNone || givenCoordinates != 0 || inverse || utf8Output ||
           csvFiles;
  }
  // Checks the request against the catalog; the report goes to `message`.
  bool check(std::string& message, const Catalog& catalog) const;
  bool checkCoordinateTypes(const CReg& input, const CReg& output, std::string& message,
                            const Catalog& catalog) const;
  bool checkFormatsAndHeights(const CReg& input, const CReg& output, std::string& message,
                              const Catalog& catalog) const;
  // Point mode: every coordinate that the input type needs was given (the
  // height or altitude may be left out); the first missing one is named.
  bool checkPointCoordinates(std::string& message) const;
  // Point mode: the vertical value that -alt names was given (-he for 1,
  // -H for 2) and not the other one. A height nobody gave is never taken as
  // 0: the option is named.
  bool checkPointVertical(std::string& message) const;
  // Point mode, geographic input in a packed unit: no 60 minutes or seconds.
  bool checkPointAngles(std::string& message) const;
  // Point mode, geographic or projected input without -alt: the name of the
  // vertical option given (-he or -H, without its "-"), which enters the
  // datum change but is not printed; nullptr when there is none.
  const char* verticalGivenWithoutType() const;
  // The vertical type of the source point: the one of -alt, or in point mode
  // without -alt the one of the vertical value given (as cs2cs takes a z).
  VerticalType sourceVerticalType() const;
  bool takesVerticalOption() const;
  // The vertical value that the output asks for besides the one given, which
  // only a geoid grid gives: kAltitude for heights given (a cartesian point
  // gives its height), kEllipsoidalHeight for altitudes given (a cartesian
  // output needs the height); kNone when the output shows no other vertical
  // value than the one given.
  VerticalType verticalValueToCompute() const;

  // A coordinate option (-x ... -H) whose value was read.
  void markGiven(Option option) { givenCoordinates |= 1u << option; }
  bool isGiven(Option option) const { return ((givenCoordinates >> option) & 1u) != 0; }

  std::string initFile;
  std::string notice;
  std::string outputFile;
  std::string inputFile;
  int currentOption = kNoOption;
  bool valuePending = false;
  bool verbose = false;
  bool inverse = false;  // -I
  // -utf8: the output file in UTF-8 instead of Windows-1252.
  bool utf8Output = false;
  // -csv: both coordinate files are spreadsheet files (see csv_fields.h).
  bool csvFiles = false;
  // A value of a number option did not read as a number, or named nothing:
  // the request is refused.
  bool invalidNumber = false;
  int transfoType = kNoTransformationType;
  int mode = kNoMode;
  int sys1 = 0;
  int sys2 = 0;
  EpsgChoice epsg1;
  EpsgChoice epsg2;
  int verticalSystem = 0;
  int meridian1 = 0;
  int meridian2 = 0;
  int projection1 = 0;
  int projection2 = 0;
  CoordinateType coordType1 = CoordinateType::kNone;  // -typcoor1's first value
  CoordinateType coordType2 = CoordinateType::kNone;
  // The angle units after a geographic -typcoor1/-typcoor2 type; none when
  // not given (the run then takes decimal degrees).
  std::optional<AngleUnit> unit1;
  std::optional<AngleUnit> unit2;
  int format1 = 0;
  int format2 = 0;
  // The -f1/-f2 layout codes as given, read once every option is known
  // (options come in any order); kNoLayoutCode when not given. A code outside
  // the table of its side's coordinate type leaves the format at 0.
  static constexpr int kNoLayoutCode = -1;
  int layoutCode1 = kNoLayoutCode;
  int layoutCode2 = kNoLayoutCode;
  VerticalType verticalType = VerticalType::kNone;  // -alt's first value
  unsigned givenCoordinates = 0;  // bit `option` for each coordinate option given
  double x = 0.0, y = 0.0, z = 0.0;
  double lon = 0.0, lat = 0.0, he = 0.0;
  double E = 0.0, N = 0.0, H = 0.0;

 private:
  // setOptionValue for the options whose numbers name no type: false when a
  // number was expected and the value is no whole number text.
  bool storeValue(const std::string& value, const CLorviApp& app);
};

}  // namespace lorvi
