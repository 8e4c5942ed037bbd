// Loading the data file at start-up: a file that cannot be read ends the
// process with its message and status.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <type_traits>

#include "app/lorvi_app.h"
#include "catalog/data_file.h"
#include "tests/support/program_dir.h"
#include "text/message_resources.h"

namespace lorvi {
namespace {

// Message texts of their own, so that the test shows where each one goes.
const char kResourceHeader[] =
    "#define IDS_OUVERTURE 2230\n"
    "#define IDS_NON_OUVERT 2250\n"
    "#define IDS_FORMAT 2254\n"
    "#define IDS_LIGNE 2255\n";
const char kResourceScript[] =
    "STRINGTABLE\n"
    "BEGIN\n"
    "    IDS_OUVERTURE \"Ouverture\"\n"
    "    IDS_NON_OUVERT \"Impossible d'ouvrir\"\n"
    "    IDS_FORMAT \"Erreur de format du fichier de donn\xE9""es\"\n"
    "    IDS_LIGNE \"Ligne\"\n"
    "END\n";

class LoadGeodeticData : public testing::Test {
 protected:
  void SetUp() override {
    dir_.write("resource.h", kResourceHeader);
    dir_.write("Lorvi.rc", kResourceScript);
    useMessageFiles((dir_.path() / "resource.h").string(), (dir_.path() / "Lorvi.rc").string());
  }

  std::string path(const std::string& name) const { return (dir_.path() / name).string(); }

  // The error of loading `dataFile`, which must be one, as the user reads it.
  std::string errorOf(const std::string& dataFile) {
    Catalog catalog;
    const std::optional<CatalogFileError> error = loadGeodeticData(dataFile, catalog);
    EXPECT_TRUE(error.has_value());
    return error ? error->text : "";
  }

  test::TempDir dir_;
};

TEST_F(LoadGeodeticData, InvalidLineIsTheErrorWithItsNumber) {
  dir_.write("Data.txt", "* essai\nREA 6 KRL 1988\r\n\nREA x%d faux\nREA 7 jamais lu\n");
  const std::string data = path("Data.txt");
  // The message as the resources hold it (Windows-1252); the console's
  // form is the program's to choose when it reports it.
  EXPECT_EQ(errorOf(data),
            "Erreur de format du fichier de donn\xE9" "es \"" + data + "\" :\nLigne 4:\n\n"
            "\"REA x%d faux\"");
}

TEST_F(LoadGeodeticData, MissingFileIsAnError) {
  const std::string data = path("Absent.txt");
  EXPECT_EQ(errorOf(data), "Impossible d'ouvrir " + data + " !\n\n");
}

TEST_F(LoadGeodeticData, DirectoryIsNoDataFile) {
  // An empty data file name in the initialisation file leaves the program
  // directory as the path.
  const std::string directory = dir_.path().string() + "/";
  EXPECT_EQ(errorOf(directory), "Impossible d'ouvrir " + directory + " !\n\n");
}

TEST_F(LoadGeodeticData, ValidFileFillsTheCatalog) {
  dir_.write("Data.txt", "ELG 7019 6378137 0 0 0.0066943800229007869 GRS80\nREA 6 Six");
  CLorviApp& app = theApp();
  app.catalog = Catalog();
  EXPECT_TRUE(app.loadGeodeticData(path("Data.txt")));
  EXPECT_EQ(app.catalog.ellipsoids.size(), 1u);
  ASSERT_EQ(app.catalog.verticalSystems.size(), 1u);
  EXPECT_EQ(app.catalog.verticalSystems[0].name, "Six");
  app.catalog = Catalog();
}

// Records point into the catalog's own lists: a move keeps them pointing
// there, and a copy, whose records would point into the original, is refused
// at compile time.
static_assert(!std::is_copy_constructible_v<Catalog> && !std::is_copy_assignable_v<Catalog>);

TEST_F(LoadGeodeticData, AMovedCatalogsRecordsPointIntoItsOwnLists) {
  CLorviApp& app = theApp();
  app.catalog = Catalog();
  ASSERT_TRUE(app.loadGeodeticData(LORVI_SOURCE_DIR "/data/DataANT.txt"));
  Catalog moved = std::move(app.catalog);
  app.catalog = Catalog();
  ASSERT_FALSE(moved.geodeticSystems.empty());
  for (const CReg& system : moved.geodeticSystems) {
    const auto own = [&](const CElg& ellipsoid) { return &ellipsoid == system.ellipsoid; };
    EXPECT_TRUE(std::any_of(moved.ellipsoids.begin(), moved.ellipsoids.end(), own)) << system.code;
  }
  for (const CTsg& transformation : moved.transformations) {
    const auto own = [&](const CReg& system) { return &system == transformation.from; };
    EXPECT_TRUE(std::any_of(moved.geodeticSystems.begin(), moved.geodeticSystems.end(), own));
  }
}

}  // namespace
}  // namespace lorvi
