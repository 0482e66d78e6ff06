/*
 * Drives the map settings page and the locate button inside a started application, with mouse
 * clicks as input. The settings rows are checked against both the stored switches and the map
 * engine's capabilities, so a row can show off while its stored value is on. The locate tests
 * replace the port's action to hold it open, remove it or count its calls. Preferences and the
 * location permission are process-wide state, which the fixture resets around each test.
 */
#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QLabel>
#include <QTest>
#include <QUrl>

#include "common/context/location_service.h"
#include "common/widgets/device/device_panels.h"
#include "common/widgets/messages/toast_card.h"
#include "map/settings/ports.h"
#include "map/settings/ui/locate_button.h"
#include "map/settings/ui/map_settings_page.h"
#include "map/settings/ui/routes.h"
#include "map/settings/ui/settings_row_group.h"
#include "map/settings/ui/settings_row_text.h"
#include "map/settings/ui/settings_switch_row.h"
#include "map/state/map_preferences.h"
#include "platform/core/completer.h"
#include "platform/core/preferences.h"
#include "platform/ui/theme.h"
#include "support/app_start_fixture.h"
#include "support/scoped_port_fill.h"

// Receives the URLs the application asks the desktop to open.
class UrlCatcher : public QObject {
  Q_OBJECT

 public:
  QList<QUrl> urls;

 public slots:
  // Has to remain a slot with this name, since the desktop services call it by the name "open"
  // through Qt's meta-object system.
  void open(const QUrl& url) { urls.push_back(url); }
};

namespace orvane::map {
namespace {

using orvane::testing::ScopedPortFill;

class MapSettingsTest : public orvane::testing::AppStartTest {
 protected:
  // The switches and the permission are reset before the base class starts the application, so
  // that start-up already sees the defaults.
  void SetUp() override {
    map::resetMapPreferencesForTesting();
    common::LocationService::instance().permissionDenied = false;
    orvane::testing::AppStartTest::SetUp();
  }
  // The application goes down first, so its widgets no longer observe the preferences when these
  // are reset.
  void TearDown() override {
    orvane::testing::AppStartTest::TearDown();
    map::resetMapPreferencesForTesting();
    common::LocationService::instance().permissionDenied = false;
  }
  // A row's object name is its preference key. The result is null when no widget has that name or
  // the widget is of another type.
  SettingsSwitchRow* row(const char* key) const {
    return dynamic_cast<SettingsSwitchRow*>(view->findChild<QWidget*>(key));
  }
  // A failed assertion here returns from this helper alone; the calling test carries on with its
  // next statement.
  void click(QWidget* target) {
    ASSERT_NE(target, nullptr);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
    settle();
  }
  // The route's task is kept in the fixture so that it outlives this call. Returns null when there
  // is no current page or it holds no locate button, so callers assert the result first.
  LocateButton* openLocate() {
    opened = root->navigator().pushNamed(kLocateButtonRoute);
    settle();
    return currentPage() ? dynamic_cast<LocateButton*>(currentPage()->findChild<QWidget*>("home.rail.locate"))
                         : nullptr;
  }
  // Hidden cards are skipped, so a toast that has already gone does not count; with no visible
  // card the text is empty.
  QString toastText() const {
    for (QWidget* child : view->findChildren<QWidget*>()) {
      auto* card = dynamic_cast<common::ToastCard*>(child);
      if (card != nullptr && card->isVisible()) return card->text();
    }
    return {};
  }

  QCoro::Task<nlohmann::json> opened;
};

TEST_F(MapSettingsTest, RowsFollowTheirSwitchesAndTheEnginesCapabilities) {
  // Stored as on before the page opens, to tell the stored value apart from what a disabled row
  // shows.
  platform::Preferences::instance().setBool("PREF_MAP_TILT_GESTURE", true);
  opened = root->navigator().pushNamed(kMapSettingsRoute);
  settle();
  auto* page = dynamic_cast<MapSettingsPage*>(currentPage());
  ASSERT_NE(page, nullptr);
  const char* keys[] = {"PREF_MAP_QUICK_ZOOM_BUTTONS", "PREF_MAP_SCALE_BAR", "PREF_MAP_ROTATE_GESTURE",
                        "PREF_MAP_TILT_GESTURE", "PREF_MAP_LONG_PRESS_DRAG_MARKER"};
  const char* labels[] = {"Quick Zoom Controls", "Scale Controls", "Map Rotate Gesture", "Map Tilt Gesture",
                          "Long Press to Move the Marker"};
  // The tilt entry is false although its preference was just set to true: without engine support
  // the row shows off.
  const bool on[] = {true, false, false, false, true};
  for (int i = 0; i < 5; ++i) {
    ASSERT_NE(row(keys[i]), nullptr) << keys[i];
    EXPECT_EQ(row(keys[i])->text()->title()->label()->text(), QString::fromUtf8(labels[i]));
    EXPECT_EQ(row(keys[i])->isOnShown(), on[i]) << keys[i];
  }
  ASSERT_NE(row("PREF_MAP_TILT_GESTURE")->text()->unavailable(), nullptr) << "a disabled row says why";
  EXPECT_EQ(row("PREF_MAP_TILT_GESTURE")->text()->unavailable()->text(),
            QStringLiteral("Not available with the current map"));
  EXPECT_EQ(row("PREF_MAP_TILT_GESTURE")->text()->unavailable()->palette().color(QPalette::WindowText),
            platform::ui::Theme::of(page).colors().dimText);
  EXPECT_EQ(row("PREF_MAP_SCALE_BAR")->text()->unavailable(), nullptr);
  auto* group = dynamic_cast<SettingsRowGroup*>(page->findChild<QWidget*>("settingsRowGroup"));
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->rows().size(), 5u);
  // Five rows have four gaps between them.
  EXPECT_EQ(group->dividerCount(), 4) << "between rows only";
  snapshot("map_settings");

  // Without tilt support the tilt row shows off and cannot be changed.
  click(row("PREF_MAP_TILT_GESTURE"));
  // Both the row and the switch inside it take clicks, so each is tried; neither may change the
  // stored value while the row is disabled.
  click(row("PREF_MAP_TILT_GESTURE")->switchView());
  EXPECT_TRUE(map::mapPreferences().tiltGesture.value()) << "the stored switch stays";
  EXPECT_FALSE(row("PREF_MAP_TILT_GESTURE")->isOnShown());

  // A tap on an enabled row inverts and stores it.
  click(row("PREF_MAP_SCALE_BAR"));
  EXPECT_TRUE(row("PREF_MAP_SCALE_BAR")->isOnShown());
  EXPECT_EQ(platform::Preferences::instance().getBool("PREF_MAP_SCALE_BAR"), true);
  // This second click lands on the switch itself and inverts the value back from true to false,
  // which shows that it is not handled twice.
  click(row("PREF_MAP_SCALE_BAR")->switchView());
  EXPECT_EQ(platform::Preferences::instance().getBool("PREF_MAP_SCALE_BAR"), false);

  // An engine that tilts and rotates enables both rows.
  map::mapEngineCapabilities().setValue({true, true});
  // The open page has to react to the new capabilities by itself; it is not pushed again.
  settle();
  ASSERT_TRUE(row("PREF_MAP_TILT_GESTURE")->isRowEnabled());
  EXPECT_EQ(row("PREF_MAP_TILT_GESTURE")->text()->unavailable(), nullptr);
  // The value stored at the start shows again now, since the disabled row never overwrote it.
  EXPECT_TRUE(row("PREF_MAP_TILT_GESTURE")->isOnShown());
  // The rotate switch is on by default but showed off while unsupported, so one click on the
  // enabled row stores false.
  click(row("PREF_MAP_ROTATE_GESTURE"));
  EXPECT_FALSE(map::mapPreferences().rotateGesture.value());
  snapshot("map_settings_all_engines");
}

TEST_F(MapSettingsTest, AGroupOfOneRowHasNoDivider) {
  SettingsRowGroup group({new SettingsSwitchRow(true, QStringLiteral("Only"), map::mapPreferences().scaleBar)});
  EXPECT_EQ(group.dividerCount(), 0);
  // With no rows the count stays at 0 rather than becoming 0 - 1.
  SettingsRowGroup none({});
  EXPECT_EQ(none.dividerCount(), 0);
}

TEST_F(MapSettingsTest, LocatingIsBusyUntilItEndsAndASecondTapIsIgnored) {
  int calls = 0;
  // Locating stays suspended on this completer until the test completes it. It is declared before
  // the port fill, whose closure refers to it and to the counter.
  platform::Completer<void> done;
  ScopedPortFill<LocateMapPort> fill(locateMapPort, [&](LocateMapPort& port) {
    port.goToMyLocation = [&](const QWidget*) -> QCoro::Task<> {
      ++calls;
      co_await done;
    };
  });
  LocateButton* button = openLocate();
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->toolTip(), QStringLiteral("Current location"));
  EXPECT_STREQ(button->shownIcon(), "my_location");
  // The progress ring turns for as long as locating runs: time is moved by hand.
  const auto tapWhileBusy = [&] {
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    // A fixed step of 250 ms, followed by one pass over microtasks and events, lets the tap take
    // effect without waiting for the ring to come to rest.
    clock.advance(std::chrono::milliseconds(250));
    platform::drainMicrotasks();
    QCoreApplication::processEvents();
  };
  tapWhileBusy();
  EXPECT_TRUE(button->isBusy());
  // The icon name is empty while busy, as the progress ring takes its place.
  EXPECT_STREQ(button->shownIcon(), "");
  snapshot("locate_button_busy");
  tapWhileBusy();
  EXPECT_EQ(calls, 1) << "a second tap while locating";
  done.complete();
  // Settling works again here because the ring stops once locating has ended.
  settle();
  EXPECT_FALSE(button->isBusy());
}

TEST_F(MapSettingsTest, AFailedLocateClearsBusyAndSaysWhy) {
  // Start-up gives the button its action; without one locating fails.
  ScopedPortFill<LocateMapPort> fill(locateMapPort, [](LocateMapPort& port) { port.goToMyLocation = {}; });
  LocateButton* button = openLocate();
  ASSERT_NE(button, nullptr);
  snapshot("locate_button");
  click(button);
  EXPECT_FALSE(button->isBusy());
  EXPECT_EQ(toastText(), QStringLiteral("Moving the map to your location is not available"));
}

TEST_F(MapSettingsTest, DeniedAccessExplainsAndOpensTheSystemSettingsOnRequest) {
  UrlCatcher catcher;
  // URLs of this scheme now go to the catcher instead of opening the real system settings.
  QDesktopServices::setUrlHandler(QStringLiteral("x-apple.systempreferences"), &catcher, "open");
  int calls = 0;
  ScopedPortFill<LocateMapPort> fill(locateMapPort, [&](LocateMapPort& port) {
    port.goToMyLocation = [&](const QWidget*) -> QCoro::Task<> {
      ++calls;
      co_return;
    };
  });
  // Set before the page opens, because the button is expected to show the disabled icon from the
  // start.
  common::LocationService::instance().permissionDenied = true;
  LocateButton* button = openLocate();
  ASSERT_NE(button, nullptr);
  EXPECT_STREQ(button->shownIcon(), "location_disabled");
  snapshot("locate_button_denied");

  click(button);
  auto* dialog = dynamic_cast<LocationPermissionDialog*>(view->findChild<QWidget*>("locationPermissionDialog"));
  ASSERT_NE(dialog, nullptr);
  snapshot("location_permission_dialog");
  click(dialog->cancelButton());
  EXPECT_EQ(calls, 0) << "denied access never locates";
  EXPECT_FALSE(button->isBusy());
  EXPECT_TRUE(catcher.urls.isEmpty());

  // Cancelling must leave the button usable, so the same tap has to bring the dialog up again.
  click(button);
  dialog = nullptr;
  // The cancelled dialog may still be among the children, and a search by name could find it
  // first; visibility picks out the one now open.
  for (QWidget* child : view->findChildren<QWidget*>()) {
    if (auto* d = dynamic_cast<LocationPermissionDialog*>(child); d != nullptr && d->isVisible()) dialog = d;
  }
  ASSERT_NE(dialog, nullptr);
  click(dialog->settingsButton());
  // Asserted rather than expected, because front() needs a non-empty list.
  ASSERT_EQ(catcher.urls.size(), 1);
  EXPECT_EQ(catcher.urls.front().toString(), QString::fromLatin1(kLocationSettingsUrl));
  EXPECT_EQ(calls, 0);
  // URL handlers are registered for the whole process, so this one is removed for the tests that
  // follow.
  QDesktopServices::unsetUrlHandler(QStringLiteral("x-apple.systempreferences"));
}

}  // namespace
}  // namespace orvane::map

#include "map_settings_test.moc"
