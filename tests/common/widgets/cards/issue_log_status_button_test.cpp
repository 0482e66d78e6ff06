// The issue log's status button and its sheet: the dot and count follow the
// log, the sheet lists newest first and follows the log while open, and the
// shared text names each entry's time, level and message.
#include "common/widgets/cards/issue_log_status_button.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>

#include "common/widgets/cards/issue_log_rows.h"
#include "common/widgets/view_test_fixture.h"
#include "common/widgets/view_test_support.h"
#include "platform/core/async.h"
#include "platform/services/share_sheet.h"

namespace orvane::common {
namespace {

// The expected colours are written out here and not read from the button, so a changed shade in
// the widget makes the tests fail.
const QColor kOk = QColor::fromRgb(0x3F, 0xB9, 0x50);
const QColor kWarning = QColor::fromRgb(0xE3, 0xB3, 0x41);
const QColor kError = QColor::fromRgb(0xFF, 0x5D, 0x5D);

// A share sheet that keeps what it was handed.
class RecordingShareSheet final : public platform::services::ShareSheet {
 public:
  // Keeps the request and reports success straight away, so no system dialog opens and the sheet's
  // code runs on as after a completed share.
  QCoro::Task<platform::services::ShareOutcome> share(platform::services::ShareRequest request) override {
    requests.push_back(request);
    co_return platform::services::ShareOutcome{platform::services::ShareOutcome::Status::success, {}};
  }
  std::vector<platform::services::ShareRequest> requests;
};

class IssueLogStatusButtonTest : public testing::ViewTest {
 protected:
  // The base setup comes first because the button needs its home page as parent. The log is still
  // empty here, so the button starts at its smallest size.
  void SetUp() override {
    ViewTest::SetUp();
    button = new IssueLogStatusButton(log, "Cloud sea", home);
    button->setGeometry(QRect(QPoint(20, 20), button->sizeHint()));
    button->show();
    settle();
  }

  // Opens the sheet as a user would, by a click, and then looks it up in the window by object name
  // and type. The result is null when no sheet appeared, so callers assert on it before use.
  IssueLogSheet* openSheet() {
    click(button);
    settle();
    for (QWidget* w : window->findChildren<QWidget*>("issueLogSheet")) {
      if (auto* sheet = dynamic_cast<IssueLogSheet*>(w)) return sheet;
    }
    return nullptr;
  }

  void snapshot(const char* name) {
    // The count changes the button's preferred width, so it is fitted again before the picture is
    // taken.
    button->adjustSize();
    settle();
    EXPECT_TRUE(window->grab().save(testing::snapshotDir() + "/" + name + ".png"));
  }

  // Shared by the button, the sheet and the test: entries are added here directly, and the widgets
  // have to notice by themselves.
  IssueLog log;
  IssueLogStatusButton* button = nullptr;
};

TEST_F(IssueLogStatusButtonTest, DotAndCountFollowTheWorstLevelAndTheNumberOfEntries) {
  EXPECT_EQ(button->countText(), "");
  EXPECT_EQ(button->dotColour(), kOk);
  const int emptyWidth = button->sizeHint().width();
  // A dot 9 px wide with 6 px on either side makes 21.
  EXPECT_EQ(emptyWidth, 9 + 12) << "the dot alone in 6 px of padding";
  log.addIssueWarning("Forecast is 7 hours old");
  log.addIssueWarning("Summit list is from the cache");
  EXPECT_EQ(button->countText(), "2");
  EXPECT_EQ(button->dotColour(), kWarning);
  // The growth must exceed the 4 px gap alone, since the digit takes room too.
  EXPECT_GT(button->sizeHint().width(), emptyWidth + 4) << "the number and its 4 px gap come before the dot";
  // One error outranks the two warnings for the colour, while the count adds up all levels to 3.
  log.addIssueError("Forecast request failed");
  EXPECT_EQ(button->countText(), "3");
  EXPECT_EQ(button->dotColour(), kError);
  // The size hint has grown since setup, but the widget keeps its old geometry until it is
  // resized. Without this the dot would not be where the next lines look for it.
  button->resize(button->sizeHint());
  const QImage image = button->grab().toImage();
  // The middle of the dot: 6 px of padding and then 5 px into the 9 px dot, so 11 px from the
  // right edge. A pixel there is solid colour, away from the smoothed rim.
  const QPoint dot(button->width() - 6 - 5, button->height() / 2);
  EXPECT_EQ(QColor(image.pixel(dot)).rgb(), kError.rgb()) << "the dot sits at the right, inside the padding";
}

TEST_F(IssueLogStatusButtonTest, AnEmptyLogsSheetSaysSoAndOffersNothing) {
  IssueLogSheet* sheet = openSheet();
  ASSERT_NE(sheet, nullptr);
  EXPECT_TRUE(sheet->showsEmptyText());
  EXPECT_TRUE(sheet->listedMessages().isEmpty());
  // With nothing logged there is nothing to clear or share, so both buttons are off and not merely
  // without effect.
  EXPECT_FALSE(sheet->clearButton()->isEnabled());
  EXPECT_FALSE(sheet->shareButton()->isEnabled());
  EXPECT_EQ(sheet->findChild<QLabel*>("issueLogSheetEmpty")->text(), "No issues logged");
  EXPECT_EQ(sheet->findChild<QLabel*>("issueLogSheetTitle")->text(), QString::fromUtf8("Cloud sea · Status"));
  snapshot("issue_log_sheet_empty");
}

TEST_F(IssueLogStatusButtonTest, TheOpenSheetListsNewestFirstTakesNewEntriesAndClears) {
  log.addIssueWarning("first");
  log.addIssueError("second");
  IssueLogSheet* sheet = openSheet();
  ASSERT_NE(sheet, nullptr);
  // The log was filled oldest first, so the list has to turn the order round.
  EXPECT_EQ(sheet->listedMessages(), QStringList({"second", "first"}));
  EXPECT_TRUE(sheet->clearButton()->isEnabled());
  EXPECT_TRUE(sheet->shareButton()->isEnabled());
  snapshot("issue_log_sheet");
  log.addIssueWarning("third");
  // The sheet is given time to take in the new entry before its list is read; it is the same
  // sheet, not one opened again.
  settle();
  EXPECT_EQ(sheet->listedMessages(), QStringList({"third", "second", "first"})) << "entries logged while open";
  sheet->clearButton()->click();
  settle();
  EXPECT_TRUE(sheet->showsEmptyText());
  EXPECT_FALSE(sheet->clearButton()->isEnabled());
  // Clearing empties the log itself and not just the list on screen, which is why the button
  // behind the sheet also loses its count and goes back to green.
  EXPECT_TRUE(log.issueLogEntries().empty());
  EXPECT_EQ(button->countText(), "");
  EXPECT_EQ(button->dotColour(), kOk);
}

TEST_F(IssueLogStatusButtonTest, ShareHandsOnTheTitleLineAndOneLinePerEntryNewestFirst) {
  auto recorder = std::make_shared<RecordingShareSheet>();
  // The share sheet is set for the whole process, so the recorder must be in place before the
  // share button is pressed.
  platform::services::setShareSheet(recorder);
  log.addIssueWarning("Forecast is stale");
  log.addIssueError("Request failed");
  IssueLogSheet* sheet = openSheet();
  ASSERT_NE(sheet, nullptr);
  sheet->shareButton()->click();
  settle();
  // Takes the recorder out again before the checks on what it recorded, because a failing ASSERT
  // leaves the test at once and would skip a later line.
  platform::services::setShareSheet(std::make_shared<platform::services::ClipboardShareSheet>());
  ASSERT_EQ(recorder->requests.size(), 1u);
  const QStringList lines = recorder->requests[0].text.split('\n');
  // The title, two entries and the empty piece that split() yields after the final line break:
  // four in all.
  ASSERT_EQ(lines.size(), 4) << recorder->requests[0].text.toStdString();
  EXPECT_EQ(lines[0], QString::fromUtf8("Cloud sea · Status"));
  // The entries carry the real time of logging, so just the form is checked: date, T, time with
  // three decimals, then a space, as in 2024-05-01T12:00:00.000.
  const QRegularExpression stamp(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3} )");
  EXPECT_TRUE(stamp.match(lines[1]).hasMatch()) << lines[1].toStdString();
  EXPECT_TRUE(lines[1].endsWith(" [error] Request failed")) << lines[1].toStdString();
  EXPECT_TRUE(lines[2].endsWith(" [warning] Forecast is stale")) << lines[2].toStdString();
  EXPECT_EQ(lines[3], "") << "every line ends with a line break";
}

}  // namespace
}  // namespace orvane::common
