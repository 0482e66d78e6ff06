/*
 * Puts history lists into a localized English window and checks the rows, labels and buttons they
 * build from their parameters. A test fills a MeasureHistoryListParams, hands it to the fixture's
 * show() and looks children up by object name, so those names are part of what is tested; a row is
 * named "history." plus the session id. Clicks come back through callbacks that write to local
 * variables, which must outlive the clicks.
 */
#include "planning/measure/ui/measure_history_list.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>

#include "base/date_time.h"
#include "common/l10n/message_lookup.h"
#include "root/locales/message_classes.h"

namespace orvane::planning {
namespace {

using nlohmann::json;

// The window has to hold the messages before a list is built under it, so the constructor provides
// them and show() comes later. show() passes the window as parent, which then deletes a list that
// a test leaves alive.
struct ListFixture {
  ListFixture() {
    const auto locale = common::parseLocaleName("en");
    common::LocalizationScope::provide(&window, root::lookupCardMessages(locale),
                                       root::lookupAppLocalizations(locale));
    window.resize(420, 360);
  }
  MeasureHistoryList* show(MeasureHistoryListParams params) {
    auto* list = new MeasureHistoryList(std::move(params), &window);
    list->resize(420, 360);
    window.show();
    // Runs the queued show and layout events, so sizes are settled before a test reads them.
    QCoreApplication::processEvents();
    return list;
  }
  void snapshot(QWidget* list, const char* name) {
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/measure_snapshots");
    QDir().mkpath(dir);
    EXPECT_TRUE(list->grab().save(dir + "/" + name + ".png"));
  }
  QWidget window;
};

// The row and a label of that name must exist, since the lookup result is dereferenced directly.
QString labelText(QWidget* row, const char* name) { return row->findChild<QLabel*>(name)->text(); }

TEST(MeasureHistoryListTest, RowTitlesAndCountsFollowTheSession) {
  ListFixture fixture;
  const base::DateTime at = base::DateTime::local(2026, 3, 5, 21, 30);
  // One session for each title source: a filled name wins over the label, an empty name falls back
  // to the label, and with neither a fixed text is shown. Of the three lines in "named" the
  // reference line is not counted, so its subtitle says 2.
  const std::vector<MeasureSession> sessions{
      {.id = "named", .label = "IMG_1", .timeMs = at.millisecondsSinceEpoch(), .name = "Spire",
       .lines = {json{{"role", "reference"}}, json{{"role", "height"}}, json{{"role", "free"}}}},
      {.id = "emptyName", .label = "IMG_2", .name = ""},
      {.id = "bare"},
  };
  std::vector<std::string> opened;
  std::vector<std::string> removed;
  MeasureHistoryList* list = fixture.show({.sessions = sessions,
                                           .open = [&](const MeasureSession& s) { opened.push_back(s.id); },
                                           .remove = [&](const MeasureSession& s) { removed.push_back(s.id); },
                                           .loadPhoto = [] {},
                                           .needsPhoto = true,
                                           .photoPickerAvailable = true});
  const struct {
    const char* id;
    QString title;
  } cases[] = {{"named", "Spire"}, {"emptyName", "IMG_2"}, {"bare", "Untitled measurement"}};
  for (const auto& c : cases) {
    QWidget* row = list->findChild<QWidget*>(QString("history.") + c.id);
    ASSERT_NE(row, nullptr) << c.id;
    EXPECT_EQ(labelText(row, "historyTitle"), c.title) << c.id;
  }
  QWidget* named = list->findChild<QWidget*>("history.named");
  const QString subtitle = labelText(named, "historySubtitle");
  EXPECT_TRUE(subtitle.startsWith("2 measurements  ·  ")) << subtitle.toStdString() << ": the reference line is left out";
  EXPECT_TRUE(subtitle.endsWith(MeasureHistoryRow::dateTimeOf(list, sessions[0]))) << subtitle.toStdString();
  EXPECT_EQ(list->findChild<QLabel*>("historyEmpty"), nullptr);
  ASSERT_NE(list->findChild<QPushButton*>("loadPhoto"), nullptr);
  fixture.snapshot(list, "measure_history_list");

  QWidget* bare = list->findChild<QWidget*>("history.bare");
  const QPointF middle(bare->width() / 4.0, bare->height() / 2.0);
  // On a press the held buttons already include the left one; on the release below they are empty.
  // sendEvent delivers both synchronously to the row itself.
  QMouseEvent down(QEvent::MouseButtonPress, middle, bare->mapToGlobal(middle), Qt::LeftButton, Qt::LeftButton,
                   Qt::NoModifier);
  QMouseEvent up(QEvent::MouseButtonRelease, middle, bare->mapToGlobal(middle), Qt::LeftButton, Qt::NoButton,
                 Qt::NoModifier);
  QCoreApplication::sendEvent(bare, &down);
  QCoreApplication::sendEvent(bare, &up);
  auto* remove = list->findChild<QWidget*>("history.emptyName")->findChild<QToolButton*>("deleteSession");
  EXPECT_EQ(remove->toolTip(), "Delete");
  remove->click();
  // Exactly one id in each list shows that neither action triggers the other.
  EXPECT_EQ(opened, std::vector<std::string>{"bare"});
  EXPECT_EQ(removed, std::vector<std::string>{"emptyName"}) << "the delete button does not open";
}

TEST(MeasureHistoryListTest, EmptyAndUnavailableStates) {
  ListFixture fixture;
  int loads = 0;
  MeasureHistoryList* empty =
      fixture.show({.loadPhoto = [&] { ++loads; }, .needsPhoto = true, .photoPickerAvailable = true});
  ASSERT_NE(empty->findChild<QLabel*>("historyEmpty"), nullptr);
  EXPECT_EQ(empty->findChild<QLabel*>("historyEmpty")->text(), "Nothing measured yet.");
  empty->findChild<QPushButton*>("loadPhoto")->click();
  EXPECT_EQ(loads, 1);
  fixture.snapshot(empty, "measure_history_list_empty");
  // Deleting the list also takes it out of the window's children, so the fixture does not delete
  // it again.
  delete empty;

  // A session is passed as well: with a photo needed and no picker, its row gives way to the
  // unavailable label.
  MeasureHistoryList* noPicker =
      fixture.show({.sessions = {{.id = "a"}}, .loadPhoto = [] {}, .needsPhoto = true, .photoPickerAvailable = false});
  EXPECT_NE(noPicker->findChild<QLabel*>("photoUnavailable"), nullptr);
  EXPECT_EQ(noPicker->findChild<QWidget*>("history.a"), nullptr) << "only the unavailable line";
  EXPECT_EQ(noPicker->findChild<QPushButton*>("loadPhoto"), nullptr);
  delete noPicker;

  // The two-station page needs no photo: the picker does not matter.
  MeasureHistoryList* stations = fixture.show(
      {.sessions = {{.id = "a", .timeMs = 5}},
       .subtitle = [](const MeasureSession&, const QString& dateTime) { return std::optional<QString>(dateTime); }});
  QWidget* row = stations->findChild<QWidget*>("history.a");
  ASSERT_NE(row, nullptr);
  // The callback returns the date text alone, so the subtitle must equal it with no count in
  // front.
  EXPECT_EQ(labelText(row, "historySubtitle"), MeasureHistoryRow::dateTimeOf(stations, {.id = "a", .timeMs = 5}));
  EXPECT_EQ(stations->findChild<QPushButton*>("loadPhoto"), nullptr);
}

}  // namespace
}  // namespace orvane::planning
