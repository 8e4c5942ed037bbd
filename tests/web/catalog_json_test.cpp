// The catalog the browser page offers: what the JSON says must be what the
// data file, the EPSG file and the grid headers of the program directory say.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

#include "app/lorvi_app.h"
#include "tests/support/program_dir.h"
#include "web/catalog_json.h"

namespace lorvi {
namespace {

using nlohmann::json;
using test::ProgramDir;

// The JSON printed for `-init LorviANT.ini` over the program directory `dir`.
json catalogOf(const ProgramDir& dir) {
  testing::internal::CaptureStdout();
  const int status = printCatalogJson("LorviANT.ini", (dir.dir() / "Lorvi").string());
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_EQ(status, 0);
  theApp().catalog = Catalog();
  return json::parse(printed);
}

const json& byCode(const json& list, int code) {
  for (const json& item : list) {
    if (item.at("code") == code) return item;
  }
  ADD_FAILURE() << "no code " << code;
  static const json none;
  return none;
}

// The whitespace-separated fields of the data file's lines that start with `keyword`.
std::vector<std::vector<std::string>> dataLines(const ProgramDir& dir, const std::string& keyword) {
  std::istringstream data(test::readFile(dir.dir() / "DataANT.txt"));
  std::vector<std::vector<std::string>> lines;
  for (std::string line; std::getline(data, line);) {
    std::istringstream fields(line);
    std::vector<std::string> words;
    for (std::string word; fields >> word;) words.push_back(word);
    if (!words.empty() && words[0] == keyword) lines.push_back(words);
  }
  return lines;
}

TEST(CatalogJson, SystemsCombinationsAndCodesAreThoseOfTheDataFile) {
  const ProgramDir dir;
  const json catalog = catalogOf(dir);
  // Every REG line, in order, by code.
  const auto systems = dataLines(dir, "REG");
  ASSERT_EQ(catalog.at("systems").size(), systems.size());
  for (size_t k = 0; k < systems.size(); ++k) {
    EXPECT_EQ(catalog["systems"][k]["code"], std::stoi(systems[k][1]));
  }
  const json& rgaf = byCode(catalog["systems"], 915);
  EXPECT_EQ(rgaf["name"], "Antilles : RGAF09");
  EXPECT_EQ(rgaf["dimension"], 3);
  EXPECT_EQ(rgaf["coordinateTypes"], json({1, 2, 3}));
  EXPECT_EQ(rgaf["units"], json({1, 2, 3, 4, 5, 6, 10, 11, 12}));
  EXPECT_EQ(rgaf["zones"], json::parse("[[-63.66,14.08,-57.52,18.53]]"));
  EXPECT_EQ(rgaf["projections"], json::parse(
                                     R"([{"code":920,"epsg":5490,"zone":[-63.66,14.08,-60,18.31]}])"));
  EXPECT_EQ(byCode(catalog["systems"], 425)["coordinateTypes"], json({2, 3}));
  // The coordinate types with the names the resource files give them, in
  // UTF-8 as JSON is.
  EXPECT_EQ(catalog["coordinateTypes"],
            json::parse(R"([{"code":1,"name":"Cart\u00e9siennes"},)"
                        R"({"code":2,"name":"G\u00e9ographiques"},{"code":3,"name":"Planes"}])"));
  // EPSG: one code per system, except RRAF 1991, shared by three systems
  // and so naming none of them (as on the command line).
  EXPECT_EQ(rgaf["epsg"], 5489);
  EXPECT_EQ(byCode(catalog["systems"], 425)["epsg"], 4622);
  EXPECT_TRUE(byCode(catalog["systems"], 643)["epsg"].is_null());
  EXPECT_TRUE(byCode(catalog["systems"], 643)["projections"][0]["epsg"].is_null());
  // The vertical systems of a geodetic system are those its geoid grids serve.
  std::vector<int> expected;
  for (const auto& line : dataLines(dir, "GR1D")) {
    if (line[2] != "915") continue;
    for (size_t k = 3; k < line.size(); ++k) expected.push_back(std::stoi(line[k]));
  }
  EXPECT_EQ(rgaf["verticalSystems"], json(expected));
  EXPECT_EQ(byCode(catalog["verticalSystems"], 53)["name"], u8"KRL 2008 La Désirade");
  EXPECT_EQ(byCode(catalog["units"], 2)["name"], u8"Degrés décimaux");
  EXPECT_EQ(catalog["layouts"]["3"][0], json::parse(R"({"code":1,"name":"Nom E N Altitude"})"));
  // Every unit and every -f1/-f2 code of each type, in code order, with the
  // words the usage text gives them.
  EXPECT_EQ(catalog["units"].size(), 9u);
  EXPECT_EQ(catalog["units"][8], json::parse(u8R"({"code":12,"name":"Degrés Minutes décimales"})"));
  EXPECT_EQ(catalog["layouts"]["1"].size(), 2u);
  EXPECT_EQ(catalog["layouts"]["2"].size(), 8u);
  EXPECT_EQ(catalog["layouts"]["3"].size(), 4u);
  EXPECT_EQ(catalog["layouts"]["2"][4],
            json::parse(R"({"code":5,"name":"Nom Latitude Longitude Altitude"})"));
  EXPECT_EQ(catalog["transformations"].size(),
            dataLines(dir, "TSG").size() + dataLines(dir, "TSG0").size());
}

TEST(CatalogJson, GridExtentsComeFromTheGridHeaders) {
  const ProgramDir dir;
  const json catalog = catalogOf(dir);
  const json& first = catalog.at("geoidGrids").at(0);
  // A TVD text grid starts with its west, east, south and north bounds.
  std::istringstream header(test::readFile(dir.dir() / first["file"].get<std::string>()));
  double west = 0, east = 0, south = 0, north = 0;
  header >> west >> east >> south >> north;
  EXPECT_EQ(first["extent"], json({west, south, east, north}));
  // A file of one grid covers its extent.
  EXPECT_EQ(first["parts"], json::array({first["extent"]}));
  for (const json& grid : catalog["geoidGrids"]) EXPECT_TRUE(grid["extent"].is_array()) << grid;
  EXPECT_TRUE(catalog.at("shiftGrids").at(0).at("extent").is_array());
}

TEST(CatalogJson, AGridThatCannotBeReadHasNoExtentAndTheNamesAreEscaped) {
  const ProgramDir dir;
  std::filesystem::remove(dir.dir() / "grilles" / "geoide_demo_la_desirade.mnt");
  std::string data = test::readFile(dir.dir() / "DataANT.txt");
  const std::string old = "REG 915 7019 1 3D Antilles : RGAF09";
  ASSERT_NE(data.find(old), std::string::npos);
  // The test source is Windows-1252, as the data file: "é" is one byte.
  data.replace(data.find(old), old.size(), "REG 915 7019 1 3D Antilles \"é\" \\ RGAF09");
  dir.program().write("DataANT.txt", data);
  const json catalog = catalogOf(dir);
  EXPECT_EQ(byCode(catalog["systems"], 915)["name"], u8"Antilles \"é\" \\ RGAF09");
  for (const json& grid : catalog["geoidGrids"]) {
    EXPECT_EQ(grid["extent"].is_null(), grid["file"] == "grilles/geoide_demo_la_desirade.mnt")
        << grid;
    EXPECT_EQ(grid["parts"].empty(), grid["extent"].is_null()) << grid;
  }
}

}  // namespace
}  // namespace lorvi
