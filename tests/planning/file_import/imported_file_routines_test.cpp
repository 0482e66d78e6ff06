/*
 * Checks the helpers that bring outside files in: choosing the KML inside a KMZ, recognising a
 * KMZ, naming a file from its address, and opening the recording player. The archive cases build
 * their zip bytes in memory, so they need no files on disk. The player case follows one task from
 * the push of its route to the pop that ends it.
 */
#include "planning/file_import/imported_file_routines.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QWidget>

#include "planning/file_import/core/external_file_payload.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "support/task_runner.h"
#include "support/zip_writer.h"

namespace orvane::planning {
namespace {

using orvane::testing::ZipMember;
using orvane::testing::zipArchive;

TEST(ImportedFileRoutines, TheDocKmlComesFirstThenTheShallowestKml) {
  // DOC.KML is stored second and in capitals, so neither archive order nor letter case may decide.
  // The result is named after the archive, not the member: /trips/Trip.kmz gives Trip.kml.
  const std::string first = zipArchive({{"files/a.kml", "<kml>a</kml>"}, {"DOC.KML", "<kml>doc</kml>"}});
  const auto doc = kmlFileFromKmz("/trips/Trip.kmz", first);
  ASSERT_TRUE(doc);
  EXPECT_EQ(*doc, (ExternalFileContent{"Trip.kml", "<kml>doc</kml>", "application/vnd.google-viviz.kml+xml"}));

  const std::string second = zipArchive({{"x/y/b.kml", "<kml>b</kml>"}, {"c.kml", "<kml>c</kml>"}});
  EXPECT_EQ(kmlFileFromKmz("Trip.kmz", second)->text, "<kml>c</kml>");
}

TEST(ImportedFileRoutines, ArchivesWithoutKmlOrNoArchiveGiveNothing) {
  EXPECT_FALSE(kmlFileFromKmz("a.kmz", zipArchive({{"images/a.png", "png"}})));
  EXPECT_FALSE(kmlFileFromKmz("a.kmz", "not a zip archive"));
  EXPECT_FALSE(kmlFileFromKmz("a.kmz", ""));
}

TEST(ImportedFileRoutines, KmzIsToldByExtensionOrType) {
  EXPECT_TRUE(isKmzFile("a.KMZ", ""));
  EXPECT_TRUE(isKmzFile("a.zip", "application/vnd.google-viviz.kmz"));
  EXPECT_FALSE(isKmzFile("a.zip", ""));
}

TEST(ImportedFileRoutines, NamesOfImportedFiles) {
  struct Case {
    QUrl address;
    std::string name;
  };
  // The name is the last path segment, percent-decoded. A segment of spaces alone counts as
  // missing, yet " a " keeps its spaces. The urn has no slash, so its whole path is the name.
  const Case cases[] = {
      {QUrl("file:///home/u/Trip%20A.gpx"), "Trip A.gpx"},
      {QUrl("content://media/x/42"), "42"},
      {QUrl(""), "Imported file"},
      {QUrl("file:///dir/%20%20"), "Imported file"},
      {QUrl("file:///dir/%20a%20"), " a "},
      {QUrl("urn:isbn%3A123"), "isbn:123"},
  };
  for (const Case& c : cases) EXPECT_EQ(importedFileName(c.address), c.name) << c.address.toString().toStdString();
  EXPECT_EQ(fileForAddress(QUrl("file:///tmp/a%20b.ser")).filePath(), "/tmp/a b.ser");
}

TEST(ImportedFileRoutines, TheRecordingPlayerOpensByItsRouteAndCompletesWhenClosed) {
  QWidget window;
  auto* navigator = new platform::ui::Navigator(&window);
  auto home = navigator->push(std::make_unique<platform::ui::PageRoute>(new QLabel("home")));
  nlohmann::json given;
  navigator->routeRegistry().add(kRecordingPlayerRoute, [&given](const nlohmann::json& arguments) {
    given = arguments;
    return std::make_unique<platform::ui::PageRoute>(new QLabel("player"));
  });
  auto opened = openRecordingPlayer(navigator, "/rec/Jupiter.ser", "file:///rec/Jupiter.ser");
  // The arguments are compared before the task is run, so openRecordingPlayer must have built the
  // route by the time it returns.
  EXPECT_EQ(given, (nlohmann::json{{"recording", "/rec/Jupiter.ser"}, {"address", "file:///rec/Jupiter.ser"},
                                   {"name", "Jupiter.ser"}}));
  navigator->pop(nlohmann::json("closed"));
  EXPECT_EQ(orvane::testing::runTask(std::move(opened)), nlohmann::json("closed"));
  EXPECT_THROW(orvane::testing::runTask(openRecordingPlayer(nullptr, "a.ser", "a.ser")), std::runtime_error);
}

}  // namespace
}  // namespace orvane::planning
