// The aircraft data-source page: its sections with their rows, health lines
// and buttons, the checks and the scan, the selection, and the catalogue
// picker with its key dialog.
#include "aerospace/aircraft/ui/aircraft_source_page.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "aerospace/aircraft/ui/aircraft_catalogue_picker.h"
#include "aerospace/aircraft/ui/aircraft_source_sections.h"
#include "aerospace/aircraft/ui/catalogue_key_dialog.h"
#include "aircraft_source_dialog_fixture.h"
#include "support/typed_children.h"
#include "common/widgets/controls/icon_pill_button.h"
#include "platform/core/preferences.h"
#include "platform/core/value_notifier.h"
#include "user_data/aircraft_catalogue/aircraft_source_catalogue_holder.h"

namespace orvane::aerospace {
namespace {

using enum AirplaneUserSourceType;

// Drives the data-source page through its widgets and checks both what it shows and what it
// stores. The page gets callbacks that only record their calls in the fixture and answer at once,
// so no feed is contacted. User sources and the selection live in process-wide notifiers and
// preferences, which the tests read back after each action. A test sets its sources first, then
// opens the page, and looks widgets up by object name again after each change.
user_data::AircraftSourceCatalogEntry catalogueEntry(std::string id, bool requiresKey) {
  return {.sourceId = std::move(id),
          .name = "Keyed feed",
          .urlTemplate = "https://keyed.example/{lat}/{lon}?key={key}",
          .requiresKey = requiresKey,
          .description = {{"en", "A keyed feed"}, {"de", "Ein Feed mit Schlüssel"}}};
}

class AircraftSourcePageTest : public testing::AircraftSourceDialogTest {
 protected:
  // The catalogue is shared by the whole process, so it is filled before a page can read it and
  // emptied in the destructor; otherwise this entry would be seen by later tests.
  AircraftSourcePageTest() { user_data::aircraftSourceCatalogue().publish({catalogueEntry("keyed", true)}); }
  ~AircraftSourcePageTest() override { user_data::aircraftSourceCatalogue().publish({}); }

  // Has to run before the lookup helpers, which search from page_ and would otherwise start from a
  // null pointer.
  AircraftSourcePage* openPage() {
    page_ = new AircraftSourcePage({
        .checkKind = [this](AircraftSourceKind kind) -> QCoro::Task<AircraftSourceHealth> {
          // Built-in sources get one fixed good answer, so only the order of the calls is of
          // interest.
          checkedKinds_.push_back(kind);
          co_return AircraftSourceHealth{.status = SourceStatus::working, .latencyMs = 120, .aircraftCount = 4};
        },
        .checkSource = [this](AircraftSourceConfig source) -> QCoro::Task<AircraftSourceHealth> {
          // User sources answer with nextHealth_ as it stands at the time of the call, so a test
          // can change it before starting a check.
          checkedSources_.push_back(source.id);
          co_return nextHealth_;
        },
        .reloadFeedSettings = [this] { ++reloads_; },
        .stopLiveData = [this] { ++stops_; },
        .liveDataActive = [this] { return liveData_.value(); },
        .liveDataWatched = {&liveData_},
    });
    navigator_->push(std::make_unique<platform::ui::PageRoute>(page_, platform::ui::RouteSettings{.name = "sources"}));
    EXPECT_TRUE(orvane::testing::runLoopUntil([this] { return page_->isVisible(); }));
    return page_;
  }

  UserAircraftSourcesSection* section() const { return orvane::testing::childOfType<UserAircraftSourcesSection>(page_); }
  // Gives null when the source has no row, which the tests use to show that a source is not
  // listed.
  UserAircraftSourceRow* row(const char* id) const {
    return dynamic_cast<UserAircraftSourceRow*>(page_->findChild<QWidget*>(QStringLiteral("userSourceRow_") + id));
  }
  // The lookup goes through QWidget and a cast, so the result is null both for a missing name and
  // for a widget of another class.
  static common::IconPillButton* pill(const QWidget* in, const char* name) {
    return dynamic_cast<common::IconPillButton*>(in->findChild<QWidget*>(name));
  }
  // The label must exist; to test that one is absent, call findChild directly.
  static QString text(const QWidget* in, const char* name) { return in->findChild<QLabel*>(name)->text(); }

  AircraftSourcePage* page_ = nullptr;
  std::vector<AircraftSourceKind> checkedKinds_;
  std::vector<std::string> checkedSources_;
  AircraftSourceHealth nextHealth_{.status = SourceStatus::blocked, .message = "403"};
  // The page both watches this notifier and reads it through liveDataActive, so setting it is
  // enough to move the stop button.
  platform::ValueNotifier<bool> liveData_{false};
  int reloads_ = 0;
  int stops_ = 0;
};

TEST_F(AircraftSourcePageTest, EmptyListShowsItsTextAndTheAddButtons) {
  openPage();
  EXPECT_EQ(text(section(), "userSourcesEmpty"), "No user aircraft sources yet.");
  for (const char* add : {"addReceiver", "addCatalogSource", "addAggregate", "addTcpSbs"}) {
    EXPECT_NE(pill(section(), add), nullptr) << add;
  }
  // The automatic choice and the two extra options, without the radio dongle.
  EXPECT_NE(page_->findChild<QPushButton*>("builtInSource_auto"), nullptr);
  EXPECT_NE(page_->findChild<QPushButton*>("builtInSource_adsbNetwork"), nullptr);
  EXPECT_NE(page_->findChild<QPushButton*>("builtInSource_fr24"), nullptr);
  EXPECT_EQ(page_->findChild<QPushButton*>("builtInSource_rtlSdr"), nullptr);
}

TEST_F(AircraftSourcePageTest, RowsShowTypeDetailPositionAndWithdrawnCatalogueSources) {
  // One source of each case: a receiver with a position, a dongle, a catalogue source whose entry
  // is published, and one whose catalogue id is not.
  userAircraftSources().setValue({
      {.id = "r", .name = "Roof", .type = receiver, .url = "http://r", .latitude = 47.123456, .longitude = 8.5},
      {.id = "d", .name = "Dongle", .type = usbRtlSdr, .url = "", .latitude = 1, .longitude = 2},
      {.id = "catalog_keyed", .name = "Keyed feed", .type = catalog, .url = "u", .catalogId = "keyed"},
      {.id = "catalog_gone", .name = "Gone", .type = catalog, .url = "u", .catalogId = "gone"},
  });
  openPage();
  EXPECT_EQ(section()->rows().size(), 3u);  // the dongle stays stored but is not listed
  EXPECT_EQ(row("d"), nullptr);
  EXPECT_EQ(text(row("r"), "userSourceType"), "Personal receiver");
  EXPECT_EQ(text(row("r"), "userSourceDetail"), "http://r");
  // Positions are shown with five decimals: 47.123456 is rounded to 47.12346 and 8.5 is padded to
  // 8.50000.
  EXPECT_EQ(text(row("r"), "userSourcePosition"), "47.12346, 8.50000");
  EXPECT_EQ(text(row("catalog_keyed"), "userSourceType"), "Data source");
  // The detail is the English description from the catalogue entry, not the stored URL, because
  // the fixture provides English messages.
  EXPECT_EQ(text(row("catalog_keyed"), "userSourceDetail"), "A keyed feed");
  EXPECT_EQ(text(row("catalog_gone"), "userSourceDetail"), "This data source has been withdrawn.");
  // A withdrawn source keeps both buttons, so the user can still change or remove it.
  EXPECT_TRUE(pill(row("catalog_gone"), "editSource")->hasAction());
  EXPECT_TRUE(pill(row("catalog_gone"), "deleteSource")->hasAction());
  EXPECT_EQ(row("r")->findChild<QLabel*>("userSourceHealth"), nullptr);  // not checked yet
}

TEST_F(AircraftSourcePageTest, CheckStoresTheResultAndRelabelsTheCheckButton) {
  userAircraftSources().setValue({{.id = "r", .name = "Roof", .type = receiver, .url = "http://r"}});
  openPage();
  dynamic_cast<common::IconPillButton*>(row("r")->findChild<QWidget*>("checkSource"))->click();
  // The row is looked up on each pass and may be null, since a new result can cause the rows to be
  // built again.
  ASSERT_TRUE(orvane::testing::runLoopUntil([this] { return row("r") && row("r")->findChild<QLabel*>("userSourceHealth"); }));
  EXPECT_EQ(checkedSources_, std::vector<std::string>{"r"});
  // The line joins the status with the message from nextHealth_, which is blocked with 403 unless
  // a test changes it.
  EXPECT_EQ(text(row("r"), "userSourceHealth"), "Blocked · 403");
  EXPECT_EQ(pill(row("r"), "checkSource")->text(), "Open Check");
  // The id of the source being checked must be cleared at the end, or the page would still count
  // the check as running.
  EXPECT_EQ(page_->state().checks.value().checkingUserSourceId, std::nullopt);
}

TEST_F(AircraftSourcePageTest, ScanChecksEverySourceAndShowsScanningMeanwhile) {
  userAircraftSources().setValue({{.id = "c", .name = "Feed", .type = custom, .url = "http://c"}});
  openPage();
  // The scanning state is set by hand, because the callbacks answer at once and a real scan would
  // leave no dependable moment to look at it.
  AircraftSourceCheckState scanning = page_->state().checks.value();
  scanning.scanning = true;
  page_->state().checks.setValue(scanning);
  QCoreApplication::processEvents();
  auto* busy = dynamic_cast<common::IconPillButton*>(page_->findChild<QWidget*>("scanSources"));
  EXPECT_EQ(busy->text(), "Scanning");
  EXPECT_FALSE(busy->hasAction());
  // Cleared again so that the flag found after the real scan is the scan's own doing.
  scanning.scanning = false;
  page_->state().checks.setValue(scanning);
  QCoreApplication::processEvents();

  nextHealth_ = {.status = SourceStatus::working, .latencyMs = 80, .aircraftCount = 1};
  orvane::testing::runTask(page_->scanSources());
  QCoreApplication::processEvents();
  // The scan asks for the two extra built-in sources in this order, with no check for the
  // automatic choice.
  EXPECT_EQ(checkedKinds_, (std::vector<AircraftSourceKind>{AircraftSourceKind::adsbNetwork, AircraftSourceKind::fr24}));
  EXPECT_EQ(checkedSources_, std::vector<std::string>{"c"});
  EXPECT_FALSE(page_->state().checks.value().scanning);
  // 80 ms comes from nextHealth_, while the built-in sources answer 120 ms, so the row shows the
  // result of its own source.
  EXPECT_EQ(text(row("c"), "userSourceHealth"), "Working · 1 aircraft · 80 ms");
  EXPECT_EQ(pill(page_, "scanSources")->text(), "Scan sources");
}

TEST_F(AircraftSourcePageTest, StopButtonFollowsTheLiveDataAndStops) {
  openPage();
  // A fresh lookup on each call, as the button may be replaced when the live state changes.
  const auto stop = [this] { return dynamic_cast<common::IconPillButton*>(page_->findChild<QWidget*>("stopLiveData")); };
  EXPECT_FALSE(stop()->hasAction());
  liveData_.setValue(true);
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return stop() && stop()->hasAction(); }));
  stop()->click();
  EXPECT_EQ(stops_, 1);
}

TEST_F(AircraftSourcePageTest, TappingARowSelectsItAndTappingAgainGoesBackToAutomatic) {
  const AircraftSourceConfig sbs{.id = "s", .name = "SBS", .type = tcpSbs, .url = "10.0.0.2:30003"};
  userAircraftSources().setValue({sbs});
  openPage();
  // A point near the corner lands on the card itself; one further in could hit one of the row's
  // buttons.
  QTest::mouseClick(row("s"), Qt::LeftButton, {}, QPoint(12, 12));  // a tap on the card
  QCoreApplication::processEvents();
  EXPECT_EQ(selectedUserSourceId().value(), "s");
  EXPECT_EQ(platform::Preferences::instance().getString(kSelectedAircraftUserSourceKey), "s");
  // Selecting also copies the source's address into the preference for its type, here the TCP one.
  EXPECT_EQ(platform::Preferences::instance().getString("apt_tcp_sbs_url"), "10.0.0.2:30003");
  EXPECT_TRUE(row("s")->findChild<QLabel*>("userSourceMarks")->property("selectedMark").toBool());
  // The same source a second time clears the selection, removes the stored id and sets the feed
  // back to auto.
  page_->toggleUserAircraftSourceSelection(sbs);
  EXPECT_EQ(selectedUserSourceId().value(), std::nullopt);
  EXPECT_EQ(platform::Preferences::instance().getString(kSelectedAircraftUserSourceKey), std::nullopt);
  EXPECT_EQ(platform::Preferences::instance().getString("apt_source"), "auto");
  // One reload for each of the two changes, so the feed is told about the return to automatic as
  // well.
  EXPECT_EQ(reloads_, 2);
}

TEST_F(AircraftSourcePageTest, DeletingTheSelectedSourceClearsTheSelection) {
  const AircraftSourceConfig feed{.id = "c", .name = "Feed", .type = custom, .url = "http://c"};
  userAircraftSources().setValue({feed});
  openPage();
  page_->toggleUserAircraftSourceSelection(feed);
  // The selection must go along with the source, or it would point to an id that is no longer in
  // the list.
  page_->deleteUserAircraftSource(feed);
  QCoreApplication::processEvents();
  EXPECT_TRUE(userAircraftSources().value().empty());
  EXPECT_EQ(selectedUserSourceId().value(), std::nullopt);
  EXPECT_EQ(text(section(), "userSourcesEmpty"), "No user aircraft sources yet.");
}

TEST_F(AircraftSourcePageTest, PaidSourceIsPickedKeyedAddedAndActivated) {
  openPage();
  // Adding the source does not finish until both dialogs are answered, so the user's steps are
  // queued first and run inside the event loop that runTask starts.
  QTimer::singleShot(0, navigator_, [this] {
    ASSERT_TRUE(orvane::testing::runLoopUntil([this] { return orvane::testing::childOfType<AircraftCataloguePicker>(navigator_); }));
    auto* picker = orvane::testing::childOfType<AircraftCataloguePicker>(navigator_);
    ASSERT_TRUE(orvane::testing::runLoopUntil([picker] { return picker->isVisible(); }));
    dynamic_cast<QAbstractButton*>(picker->findChild<QWidget*>("catalogueEntry_keyed"))->click();
    // The key dialog comes up only after an entry that requires a key is picked, so it needs a
    // wait of its own.
    ASSERT_TRUE(orvane::testing::runLoopUntil([this] {
      auto* key = orvane::testing::childOfType<CatalogueKeyDialog>(navigator_);
      return key != nullptr && key->isVisible();
    }));
    auto* key = orvane::testing::childOfType<CatalogueKeyDialog>(navigator_);
    QTest::keyClicks(key->findChild<QLineEdit*>(), " secret ");
    key->findChild<QPushButton*>("save")->click();
  });
  orvane::testing::runTask(page_->addCatalogAircraftSource());
  ASSERT_EQ(userAircraftSources().value().size(), 1u);
  const AircraftSourceConfig& added = userAircraftSources().value().front();
  // The id is the catalogue id with a prefix. The URL keeps its placeholders and the key is stored
  // beside it, with the typed spaces trimmed.
  EXPECT_EQ(added, (AircraftSourceConfig{.id = "catalog_keyed", .name = "Keyed feed", .type = catalog,
                                         .url = "https://keyed.example/{lat}/{lon}?key={key}",
                                         .catalogId = "keyed", .apiKey = "secret"}));
  // A newly added source becomes the selected one without a further tap.
  EXPECT_EQ(selectedUserSourceId().value(), "catalog_keyed");
  EXPECT_EQ(platform::Preferences::instance().getString("apt_custom_url"), added.url);
}

}  // namespace
}  // namespace orvane::aerospace
