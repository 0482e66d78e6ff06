/*
 * Checks the two ways a track file comes in: KML text goes through the reader that start-up puts
 * in the port, and a JSON file on disk goes through the imported-file dispatcher into the track
 * index. The port and the index are process-wide, so each test undoes its own change at the end.
 */
#include "root/startup/install_user_data_tracks.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QWidget>

#include <fstream>

#include "common/l10n/message_lookup.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "root/file_import/imported_file_dispatcher.h"
#include "support/task_runner.h"
#include "user_data/tracks/ports.h"
#include "user_data/tracks/track_file_import.h"
#include "user_data/tracks/track_index.h"

namespace orvane::root {
namespace {

using orvane::testing::runTask;

TEST(TrackFileReaders, KmlTracksComeThroughTheMapReader) {
  auto previous = user_data::tracksKmlReaderPort.exchange(std::nullopt);
  installTrackFileReaders();
  // The text is passed in, so the path only names the file. KML coordinates are longitude,
  // latitude, altitude: the first point is 7.5 east, 46.5 north, 1500 high.
  const auto tracks = user_data::importTrackFile("/t/hike.kml", R"(<?xml version="1.0"?>
<kml xmlns="http://www.opengis.net/kml/2.2"><Document><Placemark><name>Ridge line</name>
<LineString><coordinates>7.5,46.5,1500 7.6,46.6,1600</coordinates></LineString></Placemark></Document></kml>)");
  ASSERT_EQ(tracks.size(), 1u);
  EXPECT_EQ(tracks[0].title, "Ridge line");
  ASSERT_EQ(tracks[0].samples.size(), 2u);
  EXPECT_EQ(tracks[0].samples[0].altitude, 1500);
  // The file states no altitude mode, and its heights are taken as absolute.
  EXPECT_EQ(tracks[0].samples[0].altitudeMode, user_data::KmlAltitudeMode::absolute);
  EXPECT_TRUE(tracks[0].samples[0].hdg);
  EXPECT_EQ(tracks[0].kind, user_data::TrackKind::trail);  // no aviation word in the name
  try {
    // The Placemark is closed by the wrong tag, so the parser must fail. Only the start of the
    // message is compared, as the rest depends on the parser.
    user_data::importTrackFile("/t/bad.kml", "<kml><Placemark></kml>");
    ADD_FAILURE() << "no error";
  } catch (const user_data::TrackImportError& error) {
    EXPECT_TRUE(std::string(error.what()).starts_with("That KML could not be read: ")) << error.what();
  }
  user_data::tracksKmlReaderPort.exchange(std::move(previous));
}

TEST(TrackFileReaders, AJsonFileOpenedWithTheAppBecomesTracks) {
  QTemporaryDir folder;
  const std::string path = folder.filePath("ferry.json").toStdString();
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // import reads it.
  std::ofstream(path) << R"({"track": [{"lat": 59.9, "lon": 10.7}, {"lat": 59.8, "lon": 10.6}]})";
  QWidget context;
  common::LocalizationScope::provide(&context, l10n::cards::makeLocaleMessages("en"),
                                     l10n::viviz::makeLocaleMessages("en"));
  runTask(dispatchImportedFile(&context, path));
  user_data::TrackIndex& index = user_data::trackIndex();
  // The index may hold other tracks, so the new one is found by its source, the file name; the
  // title is that name without its extension.
  const auto found = std::find_if(index.tracks().begin(), index.tracks().end(),
                                  [](const user_data::Track& t) { return t.source == "ferry.json"; });
  ASSERT_NE(found, index.tracks().end());
  EXPECT_EQ(found->title, "ferry");
  EXPECT_EQ(found->sampleCount, 2);
  runTask(index.deleteTrack(found->id));
}

}  // namespace
}  // namespace orvane::root
