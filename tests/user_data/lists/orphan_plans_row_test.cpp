/*
 * Checks the row that reports plans without a folder: its text for different counts in two
 * languages, and its tap callback. A test must call provide first, because the row takes its theme
 * and messages from the page it is built under.
 */
#include "user_data/lists/ui/orphan_plans_row.h"

#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

#include "common/l10n/message_lookup.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"

namespace orvane::user_data {
namespace {

class OrphanPlansRowTest : public ::testing::Test {
 protected:
  void provide(const char* locale) {
    platform::ui::provideScope(&page_, std::make_shared<platform::ui::Theme>());
    common::LocalizationScope::provide(&page_, l10n::cards::makeLocaleMessages(locale),
                                       l10n::viviz::makeLocaleMessages(locale));
  }
  QString textFor(int count) {
    // The row lives only for this call, so the text is returned by value; the empty callback is
    // enough because nothing taps it.
    const OrphanPlansRow row(&page_, count, {});
    return row.findChild<QLabel*>("orphanPlansText")->text();
  }
  QWidget page_;
};

TEST_F(OrphanPlansRowTest, CountTextsAndTap) {
  provide("en");
  EXPECT_EQ(textFor(1), "1 plan has no folder");
  EXPECT_EQ(textFor(3), "3 plans have no folder");
  EXPECT_TRUE(platform::ui::materialIconCodepoint("link_off"));
  EXPECT_TRUE(platform::ui::materialIconCodepoint("chevron_right"));
  int taps = 0;
  OrphanPlansRow row(&page_, 2, [&taps] { ++taps; });
  row.resize(320, 44);
  QTest::mouseClick(&row, Qt::LeftButton, {}, QPoint(300, 20));
  EXPECT_EQ(taps, 1);
}

TEST_F(OrphanPlansRowTest, TranslatedPlurals) {
  provide("ru");
  // Russian has separate plural forms for 2 and 5, which English does not, so both counts are
  // needed here.
  EXPECT_EQ(textFor(5), "5 планов без папки");
  EXPECT_EQ(textFor(2), "2 плана без папки");
}

}  // namespace
}  // namespace orvane::user_data
