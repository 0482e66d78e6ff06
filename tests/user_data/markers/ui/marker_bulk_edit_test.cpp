/*
 * Tests bulk editing of markers at three levels: the state functions alone, the sheet on a store
 * double, and the sheet on the application's own store. initialBulkEditState merges the markers
 * into one state with common or mixed values, the form marks what the user touches, and
 * applyBulkEdits writes only those fields into a marker's JSON. The sheet loads and saves through
 * markerBulkEditPort, which most sheet tests replace or wrap before opening it. The route's result
 * is kept, so a test can wait for the sheet to close.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <optional>
#include <string>
#include <vector>

#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/settings/display_settings.h"
#include "common/widgets/controls/tool_page_title.h"
#include "common/widgets/device/device_panels.h"
#include "common/widgets/messages/centered_message.h"
#include "common/widgets/messages/toast_card.h"
#include "platform/ui/page_route.h"
#include "support/app_start_fixture.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"
#include "user_data/markers/marker_bulk_edit_state.h"
#include "user_data/markers/marker_records.h"
#include "user_data/markers/ports.h"
#include "user_data/markers/ui/marker_bulk_edit_form.h"
#include "user_data/markers/ui/marker_bulk_edit_sheet.h"
#include "user_data/markers/ui/marker_icon_row.h"
#include "user_data/markers/ui/routes.h"
#include "user_data/markers/ui/tri_state_row.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::user_data {
namespace {

using nlohmann::json;
using orvane::testing::ScopedPortFill;

BulkEditMarker marker(std::string sid, json data) { return {std::move(sid), std::move(data)}; }

TEST(MarkerBulkEditState, FieldsStartWithTheCommonValueOrEmptyAndMixed) {
  // The two differ where the checks expect a mixed field: the trailing space in the title,
  // fromSeaLevel, and the viewfinder flag, which the first gives as the text "true" under
  // showMarker and the second as false under showInViewfinder.
  const std::vector<BulkEditMarker> markers{
      marker("a", {{"title", "Tower"}, {"description", "N"}, {"height", 12.5}, {"bottomHeight", 10}, {"icon", 300},
                   {"fromSeaLevel", true}, {"showNameOnMap", true}, {"showMarker", "true"}, {"tags", {"x", "y"}}}),
      marker("b", {{"title", "Tower "}, {"description", "N"}, {"height", 12.5}, {"bottomHeight", 10}, {"icon", 300},
                   {"fromSeaLevel", false}, {"showNameOnMap", true}, {"showInViewfinder", false}, {"tags", {"x", "y"}}}),
  };
  // The last argument selects feet for the number fields; false keeps metres, so 12.5 shows as
  // stored.
  const MarkerBulkEditState state = initialBulkEditState(markers, false);
  EXPECT_TRUE(state.name.mixed) << "values compare as stored";
  EXPECT_EQ(state.name.text, "");
  EXPECT_FALSE(state.notes.mixed);
  EXPECT_EQ(state.notes.text, "N");
  EXPECT_EQ(state.height.text, "12.5");
  EXPECT_EQ(state.baseHeight.text, "10");
  EXPECT_TRUE(state.width.text.empty());
  EXPECT_FALSE(state.width.mixed) << "both without a width";
  EXPECT_EQ(state.icon.value, 300);
  EXPECT_TRUE(state.aboveSeaLevel.mixed);
  EXPECT_EQ(state.aboveSeaLevel.value, std::nullopt);
  EXPECT_EQ(state.showNameOnMap.value, true);
  EXPECT_TRUE(state.showMarkerInViewfinder.mixed) << "the older key reads as shown for the first";
  EXPECT_FALSE(state.tagsMixed);
  EXPECT_EQ(state.commonTags, (std::vector<std::string>{"x", "y"}));
  EXPECT_FALSE(state.anythingEdited());

  // The tags are the same but in another order, which counts as mixed and leaves the common list
  // empty.
  const MarkerBulkEditState reordered =
      initialBulkEditState({marker("a", {{"tags", {"x", "y"}}}), marker("b", {{"tags", {"y", "x"}}})}, false);
  EXPECT_TRUE(reordered.tagsMixed);
  EXPECT_TRUE(reordered.commonTags.empty());
  EXPECT_FALSE(initialBulkEditState({marker("a", {{"tags", {"x"}}})}, false).tagsMixed) << "one marker";
}

TEST(MarkerBulkEditState, NumbersShowInTheUsersUnitWithoutTrailingZeros) {
  // Texts have at most three decimals: 1 m is about 3.28084 feet and shows as 3.281, and 0.0004
  // rounds to 0. 1e308 m overflows when turned into feet and gives an empty text.
  const struct {
    std::optional<double> metres;
    bool us;
    const char* text;
  } cases[] = {
      {12.5, false, "12.5"}, {10, false, "10"}, {1, true, "3.281"}, {0, false, "0"},
      {-2.25, false, "-2.25"}, {std::nullopt, false, ""}, {100, false, "100"}, {0.0004, false, "0"},
      {1e308, true, ""},  // beyond a double in feet
  };
  for (const auto& c : cases) EXPECT_EQ(bulkNumberText(c.metres, c.us), c.text) << c.metres.value_or(-1);
  EXPECT_EQ(parseBulkNumber("10", true).value(), 10 / kFeetPerMetre);
  EXPECT_NEAR(*parseBulkNumber("10", true), 3.048, 1e-9);
  // Some of these, such as "1.2.3", consist of allowed characters only, so the character filter
  // cannot replace the parse check.
  for (const char* bad : {"", "  ", "-", ".", "1.2.3", "1-2"}) EXPECT_EQ(parseBulkNumber(bad, false), std::nullopt) << bad;
  EXPECT_EQ(parseBulkNumber("-3.5", false), -3.5);
  for (char32_t c : {U'0', U'9', U'-', U'.'}) EXPECT_TRUE(isBulkNumberCharacter(c));
  for (char32_t c : {U'e', U'+', U',', U' '}) EXPECT_FALSE(isBulkNumberCharacter(c));
}

TEST(MarkerBulkEditState, OnlyTouchedFieldsAreWritten) {
  const json original{{"title", "Old"}, {"height", 5},        {"bottomHeight", 2}, {"width", 3},
                      {"icon", 7},      {"model", "cube 1"}, {"showInViewfinder", true}};
  MarkerBulkEditState state = initialBulkEditState({marker("a", original)}, false);
  EXPECT_EQ(applyBulkEdits(state, original, false), original) << "nothing edited";

  // These values list the content, then mixed, then the mark that the user touched the field; only
  // that mark makes applyBulkEdits look at it. The name is trimmed when written.
  state.name = {"  New  ", false, true};
  state.height = {"", false, true};
  state.baseHeight = {"", false, true};
  // Text that is no number acts like a cleared field and removes the width.
  state.width = {"abc", false, true};
  state.icon = {std::nullopt, true, true};                  // chosen but none: unchanged
  state.showMarkerInViewfinder = {false, false, true};
  state.tagsEdited = true;
  state.commonTags = {"ridge"};
  const json written = applyBulkEdits(state, original, false);
  EXPECT_EQ(written["title"], "New");
  EXPECT_FALSE(written.contains("height")) << "a cleared height is none";
  EXPECT_FALSE(written.contains("width"));
  EXPECT_EQ(written["bottomHeight"], 0.0) << "a cleared base height is 0";
  EXPECT_EQ(written["icon"], 7);
  EXPECT_EQ(written["showInViewfinder"], false);
  EXPECT_EQ(written["tags"], json::array({"ridge"}));
  EXPECT_EQ(written["model"], "cube 1") << "other keys stay";

  MarkerBulkEditState feet = initialBulkEditState({marker("a", original)}, true);
  // The state and applyBulkEdits must be given the same unit; here 10 is feet and is stored as
  // 3.048 m.
  feet.height = {"10", false, true};
  EXPECT_NEAR(applyBulkEdits(feet, original, true)["height"].get<double>(), 3.048, 1e-9);
}

// The marker records as a test double: stored markers by sid and the saves.
struct MarkerStoreDouble {
  std::vector<BulkEditMarker> stored;
  // Saves are only collected here and do not change stored, so loading still returns the unedited
  // markers.
  std::vector<BulkEditMarker> saved;
  std::optional<std::string> failOnSid;

  // The port functions keep a pointer to the double, so it must live longer than the port fill;
  // the tests declare it first.
  void fill(MarkerBulkEditPort& port) {
    // The sid comes by value because a coroutine may go on after the caller's string is gone.
    port.loadMarkerBySid = [this](std::string sid) -> QCoro::Task<std::optional<BulkEditMarker>> {
      for (const auto& m : stored) {
        if (m.sid == sid) co_return m;
      }
      co_return std::nullopt;
    };
    port.saveMarker = [this](BulkEditMarker m) -> QCoro::Task<> {
      // The exception is kept in the task and reaches whoever awaits it; the marker is not added
      // to saved.
      if (failOnSid && m.sid == *failOnSid) throw std::runtime_error("The disk is full");
      saved.push_back(std::move(m));
      co_return;
    };
  }
};

class MarkerBulkEditTest : public orvane::testing::AppStartTest {
 protected:
  // Opens the sheet for the given sids and returns it, or null when the current page is another
  // one. The task in opened finishes with the route's result when the sheet closes.
  MarkerBulkEditSheet* open(std::vector<std::string> sids) {
    opened = root->navigator().pushNamed(kMarkerBulkEditRoute, {{"sids", sids}});
    settle();
    return dynamic_cast<MarkerBulkEditSheet*>(currentPage());
  }
  void click(QWidget* target) {
    // ASSERT_NE returns from this helper only; the test itself goes on after a null target.
    ASSERT_NE(target, nullptr);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
    settle();
  }
  QString toastText() const {
    for (QWidget* child : view->findChildren<QWidget*>()) {
      // Cards are found by type among all widgets of the view, and hidden ones are skipped; an
      // empty string means that no toast is showing.
      auto* card = dynamic_cast<common::ToastCard*>(child);
      if (card != nullptr && card->isVisible()) return card->text();
    }
    return {};
  }
  QString messageText(const MarkerBulkEditSheet& sheet) const {
    for (QWidget* child : sheet.findChildren<QWidget*>()) {
      if (auto* message = dynamic_cast<common::CenteredMessage*>(child)) return message->text();
    }
    return {};
  }

  QCoro::Task<json> opened;
};

TEST_F(MarkerBulkEditTest, WithoutMarkerRecordsTheSheetSaysLoadingIsNotAvailable) {
  // An empty port has no loading function, which is the case the sheet must turn into a message
  // instead of a call.
  ScopedPortFill<MarkerBulkEditPort> none(markerBulkEditPort, [](MarkerBulkEditPort& port) { port = {}; });
  MarkerBulkEditSheet* sheet = open({"a", "b"});
  ASSERT_NE(sheet, nullptr);
  auto* title = dynamic_cast<common::ToolPageTitle*>(sheet->findChild<QWidget*>(QStringLiteral("toolPageTitle")));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->title(), QStringLiteral("Edit markers")) << "the title shown";
  // The language changes while the sheet is open, so the title has to follow without the page
  // being opened again.
  common::chosenLocaleNotifier().setValue(common::parseLocaleName("de"));
  settle();
  EXPECT_EQ(title->title(), common::viewMessage(sheet, "marker_bulk_edit_title")) << "the new language's title";
  EXPECT_NE(title->title(), QStringLiteral("Edit markers"));
  // Back to the default language, since the message below is compared in English.
  common::chosenLocaleNotifier().setValue(std::nullopt);
  settle();
  EXPECT_EQ(sheet->phase(), MarkerBulkEditSheet::Phase::failed);
  EXPECT_EQ(messageText(*sheet), QStringLiteral("Loading markers is not available"));
  snapshot("marker_bulk_edit_unavailable");
}

TEST_F(MarkerBulkEditTest, MissingMarkersAreSkippedAndNoneLeftSaysSo) {
  MarkerStoreDouble store;
  store.stored = {marker("b", {{"title", "Only"}})};
  ScopedPortFill<MarkerBulkEditPort> fill(markerBulkEditPort, [&](MarkerBulkEditPort& port) { store.fill(port); });
  EXPECT_EQ(orvane::testing::runTask(loadMarkersForBulkEdit({"gone", "b", "also gone"})).size(), 1u);

  MarkerBulkEditSheet* sheet = open({"gone"});
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->phase(), MarkerBulkEditSheet::Phase::empty);
  EXPECT_EQ(messageText(*sheet), QStringLiteral("No markers to share"));
  snapshot("marker_bulk_edit_empty");
}

TEST_F(MarkerBulkEditTest, EditsReachEveryMarkerAndTheSheetClosesWithTrue) {
  MarkerStoreDouble store;
  // The titles differ by a trailing space and the icons differ, while height and tags agree. The
  // r1 key is there to show that untouched keys survive the save.
  store.stored = {marker("a", {{"title", "Tower"}, {"height", 12.5}, {"icon", 300}, {"tags", {"x"}}, {"r1", 3}}),
                  marker("b", {{"title", "Tower "}, {"height", 12.5}, {"icon", 301}, {"tags", {"x"}}})};
  ScopedPortFill<MarkerBulkEditPort> fill(markerBulkEditPort, [&](MarkerBulkEditPort& port) { store.fill(port); });
  MarkerBulkEditSheet* sheet = open({"a", "b"});
  ASSERT_NE(sheet, nullptr);
  ASSERT_EQ(sheet->phase(), MarkerBulkEditSheet::Phase::form);
  MarkerBulkEditForm* form = sheet->form();
  EXPECT_EQ(form->findChild<QLabel*>("count")->text(), QStringLiteral("2 markers selected"));
  EXPECT_EQ(form->nameField()->placeholderText(), QStringLiteral("<Multiple values>"));
  EXPECT_TRUE(form->nameField()->text().isEmpty());
  EXPECT_EQ(form->heightField()->text(), QStringLiteral("12.5"));
  EXPECT_TRUE(form->heightField()->placeholderText().isEmpty());
  EXPECT_FALSE(form->saveButton()->isEnabled()) << "nothing edited";
  snapshot("marker_bulk_edit_form");

  // The flags' first segment keeps the markers' values: choosing it unmarks the field.
  TriStateRow* nameOnMap = form->showNameOnMapRow();
  // Neither marker has the key, and a missing flag reads as off, so the field is off rather than
  // mixed.
  EXPECT_EQ(nameOnMap->selected(), TriStateRow::off) << "both markers read as off";
  EXPECT_EQ(nameOnMap->segment(TriStateRow::keep)->text(), QStringLiteral("Keep"));
  EXPECT_EQ(nameOnMap->segment(TriStateRow::on)->text(), QStringLiteral("On"));
  EXPECT_EQ(nameOnMap->segment(TriStateRow::off)->text(), QStringLiteral("Off"));
  click(nameOnMap->segment(TriStateRow::on));
  EXPECT_TRUE(form->state().showNameOnMap.changed);
  EXPECT_TRUE(form->saveButton()->isEnabled());
  // Choosing keep clears both the value and its mark, so the form again has nothing to save.
  click(nameOnMap->segment(TriStateRow::keep));
  EXPECT_FALSE(form->state().showNameOnMap.changed);
  EXPECT_FALSE(form->state().showNameOnMap.value.has_value());
  EXPECT_FALSE(form->saveButton()->isEnabled()) << "keeping is no change";
  click(nameOnMap->segment(TriStateRow::off));
  EXPECT_EQ(nameOnMap->selected(), TriStateRow::off);
  EXPECT_TRUE(form->saveButton()->isEnabled());

  // Only digits, "-" and "." reach a number field.
  form->baseHeightField()->setFocus();
  // The e and the comma are dropped as they are typed: "-1e2,5" leaves "-125", which is saved as
  // -125.0.
  QTest::keyClicks(form->baseHeightField(), QStringLiteral("-1e2,5"));
  EXPECT_EQ(form->baseHeightField()->text(), QStringLiteral("-125"));
  QTest::keyClicks(form->nameField(), QStringLiteral("  Ridge "));
  click(form->saveButton());
  ASSERT_EQ(store.saved.size(), 2u);
  EXPECT_EQ(store.saved[0].sid, "a");
  EXPECT_EQ(store.saved[0].data["title"], "Ridge");
  EXPECT_EQ(store.saved[0].data["bottomHeight"], -125.0);
  EXPECT_EQ(store.saved[0].data["showNameOnMap"], false);
  EXPECT_EQ(store.saved[0].data["icon"], 300) << "the icon was not chosen";
  EXPECT_EQ(store.saved[0].data["r1"], 3);
  EXPECT_EQ(store.saved[1].data["icon"], 301);
  EXPECT_EQ(orvane::testing::runTask(std::move(opened)), true);
}

TEST_F(MarkerBulkEditTest, AFailedSaveKeepsTheEarlierMarkersAndLetsTheUserTryAgain) {
  common::DisplaySettings::instance().setUnitSystem(common::UnitSystem::us);
  MarkerStoreDouble store;
  store.stored = {marker("a", {{"height", 1}}), marker("b", {{"height", 1}}), marker("c", {{"height", 1}})};
  // Saves run in the order of the sids: a is stored, b throws, and c is no longer tried, so one
  // marker has been saved.
  store.failOnSid = "b";
  ScopedPortFill<MarkerBulkEditPort> fill(markerBulkEditPort, [&](MarkerBulkEditPort& port) { store.fill(port); });
  MarkerBulkEditSheet* sheet = open({"a", "b", "c"});
  ASSERT_NE(sheet, nullptr);
  MarkerBulkEditForm* form = sheet->form();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->heightField()->text(), QStringLiteral("3.281"));
  // The field starts with 3.281 (1 m in feet); without the selection, the typed 10 would be added
  // to that text instead of replacing it.
  form->heightField()->selectAll();
  QTest::keyClicks(form->heightField(), QStringLiteral("10"));
  form->pickIcon(402);
  click(form->saveButton());
  ASSERT_EQ(store.saved.size(), 1u);
  EXPECT_NEAR(store.saved[0].data["height"].get<double>(), 3.048, 1e-9);
  EXPECT_EQ(store.saved[0].data["icon"], 402);
  EXPECT_EQ(toastText(), QStringLiteral("Could not save marker: The disk is full"));
  EXPECT_FALSE(form->state().saving);
  EXPECT_TRUE(form->saveButton()->isEnabled());
  EXPECT_EQ(currentPage(), sheet) << "the sheet stays open";
  snapshot("marker_bulk_edit_save_failed");
}

TEST_F(MarkerBulkEditTest, TheIconPickerListsTheCategoriesAndItsPickBecomesTheChoice) {
  MarkerStoreDouble store;
  store.stored = {marker("a", {{"icon", 3}}), marker("b", {{"icon", 4}})};
  ScopedPortFill<MarkerBulkEditPort> fill(markerBulkEditPort, [&](MarkerBulkEditPort& port) { store.fill(port); });
  MarkerBulkEditSheet* sheet = open({"a", "b"});
  ASSERT_NE(sheet, nullptr);
  MarkerBulkEditForm* form = sheet->form();
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->state().icon.mixed);
  click(form->iconRow());
  // The picker is searched for in the whole view, not inside the form. Its category and icon
  // entries are found by object names such as "icon/205".
  QWidget* picker = view->findChild<QWidget*>("markerIconPicker");
  ASSERT_NE(picker, nullptr);
  EXPECT_NE(picker->findChild<QWidget*>("category/nature"), nullptr);
  snapshot("marker_icon_picker");
  click(picker->findChild<QAbstractButton*>("icon/205"));
  EXPECT_EQ(form->state().icon.value, 205);
  EXPECT_TRUE(form->state().icon.changed);
  EXPECT_TRUE(form->saveButton()->isEnabled());
}

}  // namespace
}  // namespace orvane::user_data

namespace orvane::user_data {
namespace {

// The editor on the application's own store, as start-up connects it.
class StoredMarkerBulkEditTest : public MarkerBulkEditTest {
 protected:
  // Writes straight to the store, past the port, so the sheet meets the marker as an already saved
  // one.
  void store(const std::string& sid, json data) {
    orvane::testing::runTask(user_data::userDataSyncService().saveUserDataItem(
        data.dump(), user_data::OrvaneUserDataKind::marker, sid));
  }
  json stored(const std::string& sid) {
    auto loading = user_data::loadMarkerBySid(user_data::userDataSyncService(), sid);
    // A marker that does not load becomes JSON null, so the comparison with the expected object
    // fails instead of the access to an empty optional.
    return orvane::testing::runTask(std::move(loading)).value_or(json());
  }
};

TEST_F(StoredMarkerBulkEditTest, OnlyTheNameReachesEveryStoredMarker) {
  store("bulkstored01", {{"title", "A"}, {"lat", 46.1}, {"lng", 8.1}, {"height", 12}, {"icon", 300}});
  store("bulkstored02", {{"title", "B"}, {"lat", 46.2}, {"lng", 8.2}, {"description", "keep"}});
  MarkerBulkEditSheet* sheet = open({"bulkstored01", "bulkstored02"});
  ASSERT_NE(sheet, nullptr);
  ASSERT_EQ(sheet->phase(), MarkerBulkEditSheet::Phase::form);
  MarkerBulkEditForm* form = sheet->form();
  // The names A and B differ, so the field starts empty and the typed text is the whole new name.
  QTest::keyClicks(form->nameField(), QStringLiteral("Ridge"));
  click(form->saveButton());
  // Comparing whole objects also shows that no key was added, such as a height for the second
  // marker, which has none.
  EXPECT_EQ(stored("bulkstored01"),
            (json{{"title", "Ridge"}, {"lat", 46.1}, {"lng", 8.1}, {"height", 12}, {"icon", 300}}));
  EXPECT_EQ(stored("bulkstored02"), (json{{"title", "Ridge"}, {"lat", 46.2}, {"lng", 8.2}, {"description", "keep"}}));
  EXPECT_EQ(orvane::testing::runTask(std::move(opened)), true);
}

TEST_F(StoredMarkerBulkEditTest, AHundredFeetIsStoredInMetresAndASecondPressSavesOnce) {
  common::DisplaySettings::instance().setUnitSystem(common::UnitSystem::us);
  store("bulkstored03", {{"title", "Mast"}, {"lat", 46.3}, {"lng", 8.3}});
  int saves = 0;
  // Counts the saves that reach the store while the first one is still running.
  ScopedPortFill<MarkerBulkEditPort> counting(markerBulkEditPort, [&saves](MarkerBulkEditPort& port) {
    // The capture copies the function connected before this fill; looking up port.saveMarker at
    // call time would find the wrapper itself.
    port.saveMarker = [&saves, save = port.saveMarker](BulkEditMarker marker) -> QCoro::Task<> {
      // Counting comes before the wait, so a second save shows up even while the first is
      // unfinished.
      ++saves;
      auto saving = save(std::move(marker));
      co_await std::move(saving);
    };
  });
  MarkerBulkEditSheet* sheet = open({"bulkstored03"});
  ASSERT_NE(sheet, nullptr);
  MarkerBulkEditForm* form = sheet->form();
  ASSERT_NE(form, nullptr);
  QTest::keyClicks(form->heightField(), QStringLiteral("100"));
  // Two presses without settle() between them, unlike click(), so that the second can come while
  // the first save is still running.
  QTest::mouseClick(form->saveButton(), Qt::LeftButton);
  QTest::mouseClick(form->saveButton(), Qt::LeftButton);
  settle();
  EXPECT_EQ(saves, 1);
  EXPECT_NEAR(stored("bulkstored03")["height"].get<double>(), 30.48, 1e-9);
}

}  // namespace
}  // namespace orvane::user_data
