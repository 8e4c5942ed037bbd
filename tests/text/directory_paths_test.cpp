// Names taken from a directory, on the system the test was built for (it
// runs under Wine too: tools/windows_test.sh).
#include "text/directory_paths.h"

#include <gtest/gtest.h>

#include <string>

#include "text/platform.h"

namespace lorvi {
namespace {

TEST(DirectoryPaths, RelativeNamesAreTakenFromTheDirectoryAbsoluteOnesKept) {
  const bool windows = std::string(platform::lineEnd()) == "\r\n";
  struct Case {
    const char* directory;
    const char* name;
    const char* path;
  };
  // Names inside the program are UTF-8 ("Donn\xC3\xA9" "es" is "Données").
  const Case posix[] = {
      {"/opt/lorvi/", "grilles/geoide.mnt", "/opt/lorvi/grilles/geoide.mnt"},
      {"/opt/lorvi", "geoide.mnt", "/opt/lorvi/geoide.mnt"},
      {"/Donn\xC3\xA9" "es/", "g\xC3\xA9o\xC3\xAF" "de.mnt", "/Donn\xC3\xA9" "es/g\xC3\xA9o\xC3\xAF" "de.mnt"},
      {"/opt/lorvi/", "/srv/grilles/geoide.mnt", "/srv/grilles/geoide.mnt"},
      {"/opt/lorvi/", "../grilles/geoide.mnt", "/opt/lorvi/../grilles/geoide.mnt"},
      {"", "grilles/geoide.mnt", "grilles/geoide.mnt"},
      {"/opt/lorvi/", "", ""},
  };
  const Case windowsCases[] = {
      {"C:\\Lorvi\\", "grilles\\geoide.mnt", "C:\\Lorvi\\grilles\\geoide.mnt"},
      {"C:\\Lorvi", "geoide.mnt", "C:\\Lorvi\\geoide.mnt"},
      {"C:\\Donn\xC3\xA9" "es\\", "g\xC3\xA9o\xC3\xAF" "de.mnt", "C:\\Donn\xC3\xA9" "es\\g\xC3\xA9o\xC3\xAF" "de.mnt"},
      {"C:\\Lorvi\\", "D:\\grilles\\geoide.mnt", "D:\\grilles\\geoide.mnt"},
      {"C:\\Lorvi\\", "\\\\serveur\\partage\\geoide.mnt", "\\\\serveur\\partage\\geoide.mnt"},
      {"", "grilles\\geoide.mnt", "grilles\\geoide.mnt"},
      {"C:\\Lorvi\\", "", ""},
  };
  for (const Case& c : windows ? windowsCases : posix) {
    EXPECT_EQ(pathFrom(c.directory, c.name), c.path) << c.directory << " + " << c.name;
  }
}

}  // namespace
}  // namespace lorvi
