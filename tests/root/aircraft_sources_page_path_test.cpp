/*
 * Walks the aircraft sources page through its states in one long test, where each step builds on
 * the one before. Sources are saved to the shared list and check results are recorded in the
 * page's own state, and the open page is expected to show both after a settle. The editor, the
 * catalogue picker and the key dialog are then opened from that page and closed again. The last
 * part calls the legend's port and row actions directly and reads the shared flags they change.
 * The source list outlives the test, so it is emptied at the start and again once the page checks
 * are over.
 */
#include <gtest/gtest.h>

#include "support/typed_children.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>

#include "aerospace/aircraft/aircraft_feed_poller.h"
#include "aerospace/aircraft/aircraft_source_page_state.h"
#include "aerospace/aircraft/aircraft_user_sources.h"
#include "aerospace/aircraft/live_aircraft_feed.h"
#include "aerospace/aircraft/ui/aircraft_catalogue_picker.h"
#include "aerospace/aircraft/ui/aircraft_source_page.h"
#include "aerospace/aircraft/ui/aircraft_source_sections.h"
#include "aerospace/aircraft/ui/aircraft_user_source_editor.h"
#include "aerospace/aircraft/ui/catalogue_key_dialog.h"
#include "common/widgets/controls/icon_pill_button.h"
#include "map/legend/ports.h"
#include "map/state/home_map_layer_flags.h"
#include "map/surface/overlay_switch_actions.h"
#include "map/overlays/settings_and_about/ui/routes.h"
#include "map/overlays/settings_and_about/ui/settings_index_page.h"
#include "platform/core/preferences.h"
#include "support/app_start_fixture.h"

namespace orvane::root {
namespace {

// The aircraft data-source page in the started application: opened from the
// settings page's "Airplane Data Sources" entry and from the map legend's
// source settings button, with its empty, normal and error states and the
// editor of a new receiver.
class AircraftSourcesPagePathTest : public orvane::testing::AppStartTest {
 protected:
  QSize viewSize() const override { return {520, 900}; }

  aerospace::AircraftSourcePage* sourcesPage() const {
    // Null both when there is no current page and when another page is current, so the waits below
    // can use it as their condition.
    return dynamic_cast<aerospace::AircraftSourcePage*>(currentPage());
  }
  void settleUntil(const std::function<bool()>& shown) {
    // Running out of the 30 rounds is not an error here; the assertion after each wait is what
    // fails the test.
    for (int i = 0; i < 30 && !shown(); ++i) settle();
    settle();
  }
};

TEST_F(AircraftSourcesPagePathTest, SettingsEntryAndLegendOpenThePageWithItsStates) {
  // The empty state can only be checked if no source is left in the shared list.
  aerospace::userAircraftSources().setValue({});
  auto opened = root->navigator().pushNamed(map::kSettingsIndexRoute);
  settle();
  QWidget* entry = nullptr;
  for (QWidget* row : currentPage()->findChildren<QWidget*>(QStringLiteral("settingsEntry"))) {
    // Matched by anchor id rather than by the visible label, so the entry's wording can change
    // without breaking the test.
    if (static_cast<map::SettingsEntryRow*>(row)->entry().anchorId == "settings.airplane_sources") entry = row;
  }
  ASSERT_NE(entry, nullptr);
  QTest::mouseClick(entry, Qt::LeftButton, {}, entry->rect().center());
  settleUntil([this] { return sourcesPage() != nullptr && sourcesPage()->isVisible(); });
  aerospace::AircraftSourcePage* page = sourcesPage();
  ASSERT_NE(page, nullptr);
  ASSERT_NE(page->findChild<QLabel*>("userSourcesEmpty"), nullptr);
  snapshot("app_aircraft_sources_empty");

  // Sources saved from elsewhere appear at once; a check's result shows on its row.
  aerospace::saveUserAircraftSources(
      platform::Preferences::instance(),
      {{.id = "roof", .name = "Roof receiver", .type = aerospace::AirplaneUserSourceType::receiver,
        .url = "http://192.168.1.20/tar1090/data/aircraft.json", .latitude = 47.37689, .longitude = 8.54169},
       {.id = "sbs", .name = "Club SBS", .type = aerospace::AirplaneUserSourceType::tcpSbs, .url = "10.0.0.2:30003"}},
      1'767'225'600);
  // The last argument names the ids of the sources saved so far, and has to grow with the list:
  // two here, three at the next check. The figures differ on purpose of the row: of 23 aircraft,
  // all 23 have a barometric altitude but only 19 a geometric one.
  aerospace::recordSourceCheckResult(page->state(), "roof",
                                     {.status = aerospace::SourceStatus::working, .latencyMs = 84,
                                      .payloadBytes = 18'400, .aircraftCount = 23, .geomAltitudeCount = 19,
                                      .baroAltitudeCount = 23},
                                     {"roof", "sbs"});
  settle();
  ASSERT_EQ(orvane::testing::childOfType<aerospace::UserAircraftSourcesSection>(page)->rows().size(), 2u);
  snapshot("app_aircraft_sources_normal");

  // A failed check and a paid source whose entry has left the catalogue.
  std::vector<aerospace::AircraftSourceConfig> sources = aerospace::userAircraftSources().value();
  // Works on a copy of the list that still holds roof and sbs, so saving it whole gives three
  // sources instead of replacing the first two.
  sources.push_back({.id = "catalog_gone", .name = "Withdrawn provider",
                     .type = aerospace::AirplaneUserSourceType::catalog, .url = "https://gone.example",
                     .catalogId = "gone"});
  aerospace::saveUserAircraftSources(platform::Preferences::instance(), sources, 1'767'225'700);
  aerospace::recordSourceCheckResult(page->state(), "sbs",
                                     {.status = aerospace::SourceStatus::failed,
                                      .message = "connection refused (10.0.0.2:30003)"},
                                     {"roof", "sbs", "catalog_gone"});
  settle();
  // The row's name ends in the source's id, catalog_gone, not in its catalogue id, gone.
  QLabel* withdrawn = page->findChild<QWidget*>("userSourceRow_catalog_gone")->findChild<QLabel*>("userSourceDetail");
  EXPECT_EQ(withdrawn->text(), "This data source has been withdrawn.");
  snapshot("app_aircraft_sources_error");

  // The receiver button opens the editor for a new receiver.
  dynamic_cast<common::IconPillButton*>(page->findChild<QWidget*>("addReceiver"))->click();
  // The editor is searched for from the root, not within the page, and again after the wait, which
  // may have ended without finding it.
  settleUntil([this] {
    auto* editor = orvane::testing::childOfType<aerospace::AircraftUserSourceEditor>(root);
    return editor != nullptr && editor->isVisible();
  });
  auto* editor = orvane::testing::childOfType<aerospace::AircraftUserSourceEditor>(root);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->type(), aerospace::AirplaneUserSourceType::receiver);
  snapshot("app_aircraft_source_editor_receiver");
  // Closes the editor but must leave the sources page alive, since the page pointer is used again
  // for the next button.
  root->navigator().pop();
  settle();

  // The paid sources button lists the catalogue (the built-in providers until
  // the backend's catalogue arrives).
  dynamic_cast<common::IconPillButton*>(page->findChild<QWidget*>("addCatalogSource"))->click();
  settleUntil([this] {
    auto* picker = orvane::testing::childOfType<aerospace::AircraftCataloguePicker>(root);
    return picker != nullptr && picker->isVisible();
  });
  auto* picker = orvane::testing::childOfType<aerospace::AircraftCataloguePicker>(root);
  ASSERT_NE(picker, nullptr);
  // Shows that the list has entries even though the test supplies no catalogue of its own.
  EXPECT_NE(picker->findChild<QWidget*>("catalogueEntry_flightaware_aeroapi"), nullptr);
  snapshot("app_aircraft_source_catalogue_picker");
  // A provider that needs a key asks for it; cancelling adds nothing.
  dynamic_cast<QAbstractButton*>(picker->findChild<QWidget*>("catalogueEntry_flightaware_aeroapi"))->click();
  settleUntil([this] {
    auto* key = orvane::testing::childOfType<aerospace::CatalogueKeyDialog>(root);
    return key != nullptr && key->isVisible();
  });
  auto* key = orvane::testing::childOfType<aerospace::CatalogueKeyDialog>(root);
  ASSERT_NE(key, nullptr);
  snapshot("app_aircraft_source_catalogue_key");
  dynamic_cast<QAbstractButton*>(key->findChild<QWidget*>("cancel"))->click();
  settle();
  // The three are roof, sbs and catalog_gone; a fourth would mean the cancelled provider had been
  // saved.
  EXPECT_EQ(aerospace::userAircraftSources().value().size(), 3u);

  root->navigator().pop();
  settle();

  // The legend's source settings button opens the same page.
  const map::MapLegendAerospacePort& legend = map::mapLegendAerospacePort.get();
  // The port's entry is a callable that may be unset, so it is checked before the call.
  ASSERT_TRUE(legend.openAircraftSourcesPage);
  legend.openAircraftSourcesPage(currentPage());
  settleUntil([this] { return sourcesPage() != nullptr && sourcesPage()->isVisible(); });
  EXPECT_NE(sourcesPage(), nullptr);
  aerospace::userAircraftSources().setValue({});

  // The legend's close and stop actions of the live aircraft rows stop every
  // live aircraft display.
  map::setLiveAircraftLayerEnabled(true);
  // Set together with the live layer so that the close action has two separate displays to stop;
  // each is checked on its own below.
  aerospace::transitWatchEnabled().setValue(true);
  map::closeAircraftRows();
  EXPECT_FALSE(map::homeMapLayerFlags().liveAirplanes.value());
  EXPECT_FALSE(aerospace::transitWatchEnabled().value());
  // Switched on again because closing the rows has just cleared it; otherwise the check after the
  // stop action would pass even if that action did nothing.
  aerospace::transitWatchEnabled().setValue(true);
  ASSERT_TRUE(legend.stopLiveAircraftData);
  legend.stopLiveAircraftData();
  EXPECT_FALSE(aerospace::transitWatchEnabled().value());
  // The stop action has to end the feed itself as well as clear the flag.
  EXPECT_FALSE(aerospace::LiveAircraftFeed::instance().active());
}

}  // namespace
}  // namespace orvane::root
