/*
 * Checks how files become tracks: KML text goes straight to the track import with the map's region
 * reader registered, and JSON goes through the dispatcher that takes files opened with the app.
 * The first test looks at the parsed tracks and at the error for malformed text. The second
 * follows a file on to the track index and to the toasts on a navigator's page. Port and index are
 * shared by the process, so the tests put back or delete what they changed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <fstream>

#include "common/l10n/message_lookup.h"
#include "common/widgets/messages/toast_card.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "map/selection/user_data_registration.h"
#include "platform/core/async.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"
#include "root/file_import/imported_file_dispatcher.h"
#include "support/task_runner.h"
#include "user_data/tracks/ports.h"
#include "user_data/tracks/track_file_import.h"
#include "user_data/tracks/track_index.h"

namespace orvane::root {
namespace {

using orvane::testing::runTask;

TEST(TrackFileReaders, KmlRegionsComeThroughTheMapReader) {
  // Emptied first, so that the polygon below can only be read by what the next call registers.
  auto previous = user_data::tracksKmlRegionsPort.exchange(std::nullopt);
  map::registerUserDataMapViews();
  // A polygon beside a line: the region track comes first, then the line.
  const auto tracks = user_data::importTrackFile("/t/hike.kml", R"(<?xml version="1.0"?>
<kml xmlns="http://www.opengis.net/kml/2.2"><Document>
<Placemark><name>Meadow</name><Polygon><outerBoundaryIs><LinearRing><coordinates>
7.0,46.0 7.1,46.0 7.1,46.1 7.0,46.0</coordinates></LinearRing></outerBoundaryIs></Polygon></Placemark>
<Placemark><name>Ridge line</name>
<LineString><altitudeMode>absolute</altitudeMode><coordinates>7.5,46.5,1500 7.6,46.6,1600</coordinates></LineString>
</Placemark></Document></kml>)");
  ASSERT_EQ(tracks.size(), 2u);
  EXPECT_EQ(tracks[0].title, "Meadow");
  ASSERT_TRUE(tracks[0].regionModel);
  EXPECT_TRUE(tracks[0].regionModel->starts_with("kml_region {")) << *tracks[0].regionModel;
  // A region carries its shape in the model text alone and has no samples.
  EXPECT_TRUE(tracks[0].samples.empty());
  EXPECT_EQ(tracks[1].title, "Ridge line");
  ASSERT_EQ(tracks[1].samples.size(), 2u);
  // KML writes longitude, latitude, altitude, so the 1500 in 7.5,46.5,1500 is the height of the
  // first point.
  EXPECT_EQ(tracks[1].samples[0].altitude, 1500);
  EXPECT_EQ(tracks[1].samples[0].altitudeMode, user_data::KmlAltitudeMode::absolute);
  EXPECT_TRUE(tracks[1].samples[0].hdg);
  EXPECT_EQ(tracks[1].kind, user_data::TrackKind::trail);  // a LineString is never a flight
  try {
    // The Placemark is still open when kml closes, so the text is not well-formed XML and the
    // import has to throw.
    user_data::importTrackFile("/t/bad.kml", "<kml><Placemark></kml>");
    ADD_FAILURE() << "no error";
  } catch (const user_data::TrackImportError& error) {
    EXPECT_TRUE(std::string(error.what()).starts_with("That KML could not be read: ")) << error.what();
  }
  user_data::tracksKmlRegionsPort.exchange(std::move(previous));
}

// The texts of the snack bars and toasts showing, joined by " | ".
std::string shownMessages() {
  // Qt gives the widgets in no set order and an earlier toast may still be showing, so callers
  // look for a substring and not for the whole text.
  std::string texts;
  for (QWidget* widget : QApplication::allWidgets()) {
    auto* card = dynamic_cast<common::ToastCard*>(widget);
    if (card != nullptr && card->isVisible()) texts += (texts.empty() ? "" : " | ") + card->text().toStdString();
  }
  return texts;
}

TEST(TrackFileReaders, AJsonFileOpenedWithTheAppBecomesTracks) {
  QTemporaryDir folder;
  const std::string path = folder.filePath("ferry.json").toStdString();
  // The stream is a temporary: it is destroyed at the end of this statement, which flushes and
  // closes the file before the import reads it.
  std::ofstream(path) << R"({"track": [{"lat": 59.9, "lon": 10.7}, {"lat": 59.8, "lon": 10.6}]})";
  // A page of a navigator, where snack messages show.
  platform::ui::Navigator navigator;
  platform::ui::provideScope(&navigator, std::make_shared<platform::ui::Theme>());
  common::LocalizationScope::provide(&navigator, l10n::cards::makeLocaleMessages("en"),
                                     l10n::viviz::makeLocaleMessages("en"));
  navigator.resize(480, 700);
  QPointer<QWidget> page = new QWidget;
  // Navigator and page are passed as arguments because a coroutine copies its parameters into its
  // own frame. Captures would live in the lambda, which is gone after this statement while the
  // push may still be waiting.
  platform::runDetached([](platform::ui::Navigator* n, QWidget* p) -> QCoro::Task<> {
    co_await n->push(std::make_unique<platform::ui::PageRoute>(p));
  }(&navigator, page));
  navigator.show();
  QWidget& context = *page;
  runTask(dispatchImportedFile(&context, path));
  user_data::TrackIndex& index = user_data::trackIndex();
  const auto found = std::find_if(index.tracks().begin(), index.tracks().end(),
                                  [](const user_data::Track& t) { return t.source == "ferry.json"; });
  ASSERT_NE(found, index.tracks().end());
  // The JSON names no title, so the track takes the file's name without its extension.
  EXPECT_EQ(found->title, "ferry");
  EXPECT_EQ(found->sampleCount, 2);
  const std::string id = found->id;  // the imports below may reload the index
  // Without times it still needs a start; the same file again adds nothing.
  EXPECT_THAT(shownMessages(), ::testing::HasSubstr("ferry imported — set its time in Tracks."));
  runTask(dispatchImportedFile(&context, path));
  EXPECT_THAT(shownMessages(), ::testing::HasSubstr("0 tracks imported."));
  EXPECT_EQ(std::count_if(index.tracks().begin(), index.tracks().end(),
                          [](const user_data::Track& t) { return t.source == "ferry.json"; }),
            1);
  // The text is handed over directly, without a file on disk; its array is never closed, so
  // parsing fails and the toast must name the file.
  runTask(dispatchFileImport(&context, {"broken.json", "{\"track\": [", ""}));
  EXPECT_THAT(shownMessages(), ::testing::HasSubstr("broken.json: That JSON could not be read: "));
  runTask(index.deleteTrack(id));
}

}  // namespace
}  // namespace orvane::root
