// The usage views and the usage sheet of one provider: tiles, meters, the
// devices note, the billing month start day and the links.
#include <QComboBox>
#include <QLabel>
#include <QTest>

#include "map/engines/providers/provider_credentials_store.h"
#include "map/engines/providers/ui/credential_form_pieces.h"
#include "map/engines/providers/ui/provider_credential_card.h"
#include "map/engines/providers/ui/provider_credentials_page.h"
#include "map/engines/providers/ui/provider_usage_sheet.h"
#include "map/engines/providers/ui/usage_display_views.h"
#include "map/engines/providers/ui/provider_card_header.h"
#include "map/engines/providers/ui/credentials_view_fixture.h"
#include "platform/core/preferences.h"
#include "platform/ui/theme.h"
#include "support/recording_url_launcher.h"
#include "support/task_runner.h"

namespace orvane::map {
namespace {

using namespace std::chrono_literals;
using orvane::testing::runLoopUntil;
using orvane::testing::runTask;

// Builds sheets straight on the fixture's store and window, so a test can change the store while a
// sheet is open and see whether the sheet follows.
class ProviderUsageSheetTest : public testing::CredentialsViewTest {
 protected:
  // The window is the sheet's parent and deletes it, so tests keep a plain pointer and may open
  // several sheets. Settling before the return lets the sheet finish its first refresh, so later
  // changes are not mixed up with it.
  ProviderUsageSheet* sheetFor(const char* id) {
    auto* sheet = new ProviderUsageSheet(*findProviderDefinition(id), store, window.get());
    sheet->resize(480, 900);
    sheet->show();
    settle();
    return sheet;
  }
  // A missing label and a hidden one both give an empty string, so an emptiness check covers
  // either way of leaving a text out. isVisibleTo asks about visibility relative to the parent, so
  // the result does not depend on the parent itself being on screen.
  static QString labelText(QWidget* parent, const char* name) {
    auto* label = parent->findChild<QLabel*>(QString::fromLatin1(name));
    return label != nullptr && label->isVisibleTo(parent) ? label->text() : QString();
  }
};

TEST_F(ProviderUsageSheetTest, MetersColourTheFreeTierAndCountCallsPastIt) {
  struct Case {
    std::int64_t used, cap;
    QColor expected;
    double fraction;
    bool overCap;
  };
  // The colour changes at 80% and again only once the cap is passed: 100 of 100 is still caution,
  // 101 is bad. The bar stops at 1.0, although 101 / 100 would be 1.01. A cap of 0 allows no
  // division, so the bar counts as full even with nothing used, and the first call is already past
  // the cap.
  const Case cases[] = {{79, 100, colors().statusGood, 0.79, false},
                        {80, 100, colors().statusCaution, 0.8, false},
                        {100, 100, colors().statusCaution, 1.0, false},
                        {101, 100, colors().statusBad, 1.0, true},
                        {0, 0, colors().statusCaution, 1.0, false},
                        {1, 0, colors().statusBad, 1.0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.used);
    // Without a figure for this device there is nothing to split, which is why splitLine() is null
    // in each of these cases.
    auto* meter = new UsageMeter("Free tier", c.used, c.cap, std::nullopt, window.get());
    EXPECT_EQ(meter->level().color, c.expected);
    EXPECT_DOUBLE_EQ(meter->bar()->fraction(), c.fraction);
    EXPECT_EQ(meter->overCapLine() != nullptr, c.overCap);
    EXPECT_EQ(meter->splitLine(), nullptr);
    delete meter;
  }
  // The fourth argument is this device's share of the total. The other devices get the rest, 101 -
  // 30 = 71, and the line past the cap counts 101 - 100 = 1.
  UsageMeter over("Free tier", 101, 100, 30, window.get());
  ASSERT_NE(over.overCapLine(), nullptr);
  EXPECT_EQ(over.overCapLine()->text(), "1 calls past the free tier.");
  ASSERT_NE(over.splitLine(), nullptr);
  EXPECT_EQ(over.splitLine()->text(), "This device 30 · Other devices 71");
}

TEST_F(ProviderUsageSheetTest, TheDevicesNoteSaysWhichDevicesAreCounted) {
  struct Case {
    int others;
    bool signedIn;
    const char* text;
  };
  // The first number leaves out this device, so the text adds one: 1 other gives 2 devices, 2
  // others give 3. Counts from other devices bring the totals text even when signed out; the
  // sign-in hint needs both no others and no account. Signed in with no other device, there is
  // nothing to say.
  const Case cases[] = {
      {1, false, "Totals for all 2 devices on your account, as of each one's last sync."},
      {2, true, "Totals for all 3 devices on your account, as of each one's last sync."},
      {0, false, "This device only. Sign in to add up usage from all your devices."},
      {0, true, ""},
  };
  for (const Case& c : cases) {
    UsageDevicesNote note(c.others, c.signedIn, window.get());
    EXPECT_EQ(note.text(), c.text) << c.others << c.signedIn;
    if (QString(c.text).isEmpty()) EXPECT_TRUE(note.isHidden());
  }
}

TEST_F(ProviderUsageSheetTest, UnitNotesAndPriceNotesBelongToTheirGoogleServices) {
  // A null key means that the service has no note. Geocoding is the contrast here: it has a price
  // note in the next table but no unit note.
  const std::pair<const char*, const char*> units[] = {{"google_3d_tiles", "cred_usage_unit_google_3d_tiles"},
                                                       {"google_streetview", "cred_usage_unit_google_streetview"},
                                                       {"google_maps_js", "cred_usage_unit_google_maps_js"},
                                                       {"google_geocoding", nullptr}};
  for (const auto& [id, key] : units) {
    EXPECT_EQ(usageUnitNoteKey(id), key ? std::optional<std::string_view>(key) : std::nullopt) << id;
  }
  // The two tile services share one price note, while the other Google services each have their
  // own. Providers that are not from Google get none.
  const std::pair<const char*, const char*> prices[] = {
      {"google_official_tiles", "cred_price_google_keyless_tiles"},
      {"google_china_tiles", "cred_price_google_keyless_tiles"},
      {"google_elevation", "cred_price_google_elevation"},
      {"google_geocoding", "cred_price_google_geocoding"},
      {"google_streetview", "cred_price_google_streetview"},
      {"google_maps_js", "cred_price_google_maps_js"},
      {"google_3d_tiles", "cred_price_google_3d_tiles"},
      {"google_timezone", "cred_price_google_timezone"},
      {"gpxz", nullptr},
      {"mapbox", nullptr}};
  for (const auto& [id, key] : prices) {
    EXPECT_EQ(googlePriceNoteKey(id), key ? std::optional<std::string_view>(key) : std::nullopt) << id;
  }
}

TEST_F(ProviderUsageSheetTest, OneDeviceSignedOutSeesItsOwnFiguresAndTheSignInNote) {
  // Nothing is recorded for this provider yet, so the sheet opens in its empty state.
  ProviderUsageSheet* sheet = sheetFor("opentopodata");
  EXPECT_EQ(labelText(sheet, "usageSheetTitle"), "OpenTopoData usage");
  EXPECT_EQ(labelText(sheetFor("amap_tiles"), "usageSheetTitle"), "AMap Map Tiles usage")
      << "the provider's name in the interface language, not the catalogue's \"AMap\"";
  EXPECT_EQ(labelText(sheet, "usageSheetSubtitle"), "Counts calls Orvane Zuzur made to this service.");
  // With a single device the total and this device's figures are the same, so neither the group
  // label nor the separate row is built.
  EXPECT_EQ(sheet->findChild<UsageGroupLabel*>("usageGroupLabel"), nullptr);
  EXPECT_EQ(sheet->findChild<ThisDeviceUsageRow*>("thisDeviceUsageRow"), nullptr);
  EXPECT_EQ(labelText(sheet, "usageDevicesText"),
            "This device only. Sign in to add up usage from all your devices.");
  EXPECT_TRUE(labelText(sheet, "usageNone").startsWith("No usage recorded yet."));
  auto* console = sheet->findChild<LabeledLinkRow*>("consoleLink");
  ASSERT_NE(console, nullptr);
  // The link's wording depends on the provider: Learn More here, Get a key for Google Geocoding in
  // the next test.
  EXPECT_TRUE(console->findChild<QLabel*>()->text().contains("Learn More"));
  EXPECT_EQ(sheet->findChild<PricingNoteCard*>("pricingNoteCard"), nullptr);
  EXPECT_TRUE(sheet->grab().save(snapshotPath("provider_usage_sheet_empty")));

  // The count goes into the store while the sheet is open, with no call to the sheet, so the tiles
  // appear only if the sheet follows the store.
  store.recordProviderUsage("opentopodata", 1);
  settle();
  EXPECT_TRUE(labelText(sheet, "usageNone").isEmpty()) << "one call removes the empty text";
  const auto tiles = sheet->findChildren<UsagePeriodTile*>("usagePeriodTile");
  ASSERT_EQ(tiles.size(), 4);
  QStringList captions;
  for (UsagePeriodTile* tile : tiles) {
    captions << tile->captionLabel()->text();
    // A call made now falls into all four periods at once, so each tile reads 1.
    EXPECT_EQ(tile->countLabel()->text(), "1");
  }
  EXPECT_EQ(captions, (QStringList{"Today", "This month", "This year", "All time"}));
}

TEST_F(ProviderUsageSheetTest, OtherDevicesAddAGroupLabelThisDevicesRowAndTheirCount) {
  // These 30 calls are this device's own; those of the other devices come in later through the
  // remote usage.
  store.recordProviderUsage("google_geocoding", 30);
  ProviderUsageSheet* sheet = sheetFor("google_geocoding");
  EXPECT_EQ(sheet->findChild<UsageGroupLabel*>("usageGroupLabel"), nullptr);
  // Signed out, the sheet's refresh finds no other device; a later pull does.
  store.setRemoteProviderUsage({{"laptop", {{"google_geocoding", {{store.usageDayKeyNow("google_geocoding"), 50}}}}},
                                {"tablet", {{"google_geocoding", {{"2020-01-01", 20}}}}},
                                {"phone", {{"gpxz", {{"2020-01-01", 5}}}}}});
  // The laptop's 50 calls are dated today and the tablet's 20 in 2020, so the two land in
  // different periods.
  settle();
  EXPECT_EQ(sheet->otherDeviceCount(), 2) << "the phone has no count of this provider";
  EXPECT_EQ(labelText(sheet, "usageGroupText"), "Total (all devices)");
  ASSERT_NE(sheet->findChild<ThisDeviceUsageRow*>("thisDeviceUsageRow"), nullptr);
  const auto cells = sheet->findChild<ThisDeviceUsageRow*>("thisDeviceUsageRow")->findChildren<UsageNumberCell*>("usageNumberCell");
  ASSERT_EQ(cells.size(), 4);
  // The last column is All time, as in the caption order checked above. This device's row holds
  // its own 30 and nothing from the others.
  EXPECT_EQ(cells.back()->label()->text(), "30");
  // All time adds every device: 30 + 50 + 20 = 100. The phone's 5 calls belong to gpxz and stay
  // out.
  EXPECT_EQ(sheet->findChildren<UsagePeriodTile*>("usagePeriodTile").back()->countLabel()->text(), "100");
  EXPECT_EQ(labelText(sheet, "usageDevicesText"),
            "Totals for all 3 devices on your account, as of each one's last sync.");
  EXPECT_EQ(labelText(sheet, "usageSheetSubtitle"), "Counts calls Orvane Zuzur made with your key.");
  auto* monthly = sheet->findChild<UsageMeter*>("monthlyFreeTierMeter");
  ASSERT_NE(monthly, nullptr);
  // The month leaves out the tablet's calls from 2020, so the others stand at 50 here and not at
  // 70.
  EXPECT_EQ(monthly->splitLine()->text(), "This device 30 · Other devices 50");
  // The 29 characters are exactly the length of the expected opening, so the rest of the note may
  // change without breaking this.
  EXPECT_EQ(labelText(sheet, "pricingNote").left(29), "Geocoding API, Essentials SKU");
  auto* console = sheet->findChild<LabeledLinkRow*>("consoleLink");
  ASSERT_NE(console, nullptr);
  EXPECT_TRUE(console->findChild<QLabel*>()->text().contains("Get a key"));
  // Has to exist before the click, since it records the opened address in place of a real launch.
  orvane::testing::RecordingUrlLauncher launcher;
  QTest::mouseClick(console, Qt::LeftButton);
  ASSERT_EQ(launcher.opened().size(), 1u);
  EXPECT_EQ(launcher.opened()[0].url, console->address().toStdString());
  EXPECT_TRUE(sheet->grab().save(snapshotPath("provider_usage_sheet_devices")));
}

TEST_F(ProviderUsageSheetTest, ADailyFreeTierShowsOnlyTheTodayMeterAndWhatWentPastIt) {
  // 130 calls against a daily allowance of 100 leave 30 past it. The allowance is per day, so no
  // monthly meter is built.
  store.recordProviderUsage("gpxz", 130);
  ProviderUsageSheet* sheet = sheetFor("gpxz");
  EXPECT_EQ(sheet->findChild<UsageMeter*>("monthlyFreeTierMeter"), nullptr);
  auto* daily = sheet->findChild<UsageMeter*>("dailyFreeTierMeter");
  ASSERT_NE(daily, nullptr);
  EXPECT_EQ(daily->level().color, colors().statusBad);
  ASSERT_NE(daily->overCapLine(), nullptr);
  EXPECT_EQ(daily->overCapLine()->text(), "30 calls past the free tier.");
  EXPECT_EQ(daily->findChild<QLabel*>("usageMeterFigures")->text(), "130 / 100");
  EXPECT_TRUE(sheet->grab().save(snapshotPath("provider_usage_sheet_over_cap")));
}

TEST_F(ProviderUsageSheetTest, TheBillingMonthStartDayIsClampedStoredAndShown) {
  ProviderUsageSheet* sheet = sheetFor("gpxz");
  // The day is kept within 1 to 28, and 28 is the last day that each month has. So 31 becomes 28,
  // 0 becomes 1, and 12 passes unchanged.
  for (const auto& [asked, stored] : {std::pair{31, 28}, std::pair{0, 1}, std::pair{12, 12}}) {
    runTask(setBillingMonthStartDay(store, asked));
    settle();
    EXPECT_EQ(store.monthStartDay(), stored) << asked;
    // The preference is checked beside the store's own value, because the clamped day has to be
    // what is saved, not the day asked for.
    EXPECT_EQ(platform::Preferences::instance().getInt("cred_month_start_day"), stored);
    EXPECT_EQ(sheet->findChild<MonthStartDayPicker*>("monthStartDayPicker")->day(), stored) << "the sheet follows the store";
  }
  // Choosing a day in the sheet stores it.
  QComboBox* days = sheet->findChild<MonthStartDayPicker*>("monthStartDayPicker")->comboBox();
  // The list begins with day 1, so index 4 is day 5. Setting the current index from code would not
  // emit activated, which Qt keeps for a choice by the user, so the signal is emitted directly.
  emit days->activated(4);
  // The day is stored asynchronously after the choice, hence the wait instead of an immediate
  // check.
  ASSERT_TRUE(runLoopUntil([&] { return store.monthStartDay() == 5; }, 5s));
}

TEST_F(ProviderUsageSheetTest, TheCardsUseCountOpensTheUsageSheet) {
  auto* page = new ProviderCredentialsPage(std::nullopt, std::string("elevation"));
  navigator->push(std::make_unique<platform::ui::PageRoute>(page));
  settle();
  ASSERT_NE(page->usageHeader(), nullptr) << "the page's usage header holds the month start day";
  // Set through the store and not through the header, so the picker shows 9 only if the page
  // follows the store too.
  runTask(setBillingMonthStartDay(store, 9));
  settle();
  EXPECT_EQ(page->usageHeader()->picker()->day(), 9);
  ProviderCredentialCard* card = page->card("gpxz");
  ASSERT_NE(card, nullptr);
  QTest::mouseClick(card->findChild<UsageCountChip*>("usageCount"), Qt::LeftButton);
  ProviderUsageSheet* sheet = nullptr;
  // The click does not hand back the sheet, so the loop runs until one with this object name is in
  // the window. The condition also fills the pointer used below.
  ASSERT_TRUE(runLoopUntil([&] { return (sheet = window->findChild<ProviderUsageSheet*>("providerUsageSheet")) != nullptr; }, 5s));
  // The height is compared only after the sheet has come to rest.
  settle();
  EXPECT_EQ(sheet->provider().id, "gpxz");
  EXPECT_GE(sheet->height(), sheet->findChild<QWidget*>("usageSheetBody")->sizeHint().height())
      << "the sheet opens as tall as its content";
  EXPECT_TRUE(window->grab().save(snapshotPath("provider_usage_sheet_open")));
}

}  // namespace
}  // namespace orvane::map
