/*
 * Drives the date row with simulated mouse clicks and checks its label, text colour and clear
 * button with and without a date. The row reports taps and clear requests through two callbacks,
 * which the fixture counts, while the tests set the shown date from outside through setDate.
 */
#include "user_data/reminders/ui/reminder_date_row.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "common/l10n/message_lookup.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/ui/theme.h"

namespace orvane::user_data {
namespace {

using platform::ui::Theme;

class ReminderDateRowTest : public ::testing::Test {
 protected:
  ReminderDateRowTest() {
    window.resize(380, 60);
    // Provided before the row is built under this window, so that the row can find its English
    // texts from the start.
    common::LocalizationScope::provide(&window, l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    row = new ReminderDateRow([this] { ++picks; }, [this] { ++clears; }, &window);
    row->setGeometry(0, 0, 380, row->height());
    window.show();
  }

  void snapshot(const char* name) {
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/reminder_snapshots");
    QDir().mkpath(dir);
    EXPECT_TRUE(row->grab().save(dir + "/" + name + ".png"));
  }

  QWidget window;
  // Owned by the window as its Qt parent and deleted along with it, so the fixture must not delete
  // it.
  ReminderDateRow* row = nullptr;
  int picks = 0;
  int clears = 0;
};

TEST_F(ReminderDateRowTest, WithoutADateSaysNextOccurrenceInTheMutedColour) {
  EXPECT_EQ(row->height(), 52);
  EXPECT_EQ(row->dateLabel()->text(), "Next occurrence (no date)");
  EXPECT_EQ(row->dateLabel()->palette().color(QPalette::WindowText), Theme::of(row).colors().dimText);
  EXPECT_FALSE(row->clearButton()->isVisible()) << "nothing to clear";
  snapshot("reminder_date_row_none");

  // The click lands half way down the 52-pixel row, at a moment when the clear button is hidden.
  QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(200, 26));
  EXPECT_EQ(picks, 1) << "a tap asks for a date";
}

TEST_F(ReminderDateRowTest, WithADateShowsItsWeekdayAndOffersToClearIt) {
  row->setDate(base::DateTime::local(2031, 6, 15));
  EXPECT_TRUE(row->dateLabel()->text().contains("15")) << row->dateLabel()->text().toStdString();
  EXPECT_TRUE(row->dateLabel()->text().contains("Sun")) << "15 June 2031 is a Sunday";
  EXPECT_EQ(row->dateLabel()->palette().color(QPalette::WindowText), Theme::of(row).colors().text);
  QPushButton* clear = row->clearButton();
  ASSERT_TRUE(clear->isVisible());
  EXPECT_EQ(clear->toolTip(), "Reset");
  EXPECT_GE(clear->width(), 32);
  EXPECT_GE(clear->height(), 32);
  snapshot("reminder_date_row_set");

  // The button lies inside the row, so its click must not reach the row as well; otherwise
  // clearing a date would also ask for a new one.
  QTest::mouseClick(clear, Qt::LeftButton);
  EXPECT_EQ(clears, 1);
  EXPECT_EQ(picks, 0) << "the clear button is not a tap on the row";
  // Taking the date away hides the button again.
  row->setDate(std::nullopt);
  EXPECT_FALSE(clear->isVisible());
}

}  // namespace
}  // namespace orvane::user_data
