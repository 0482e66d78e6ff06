/*
 * Checks the year picker in two layers: its pure helpers for the year list and the sheet's extent,
 * then the sheet opened in a test window. The fixture starts the picker as a coroutine task kept
 * in a member and looks the sheet up again by object name for each query. Outcomes are read from
 * the shared selection, a rebuild counter and the stored extent preference. A test that opens the
 * sheet twice first lets the earlier task finish and then resets it.
 */
#include "planning/meteors/ui/meteor_year_picker.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <cmath>
#include <limits>
#include <memory>

#include "common/l10n/catalogue_messages.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/settings/settings_option.h"
#include "common/widgets/view_test_fixture.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/core/preferences.h"

namespace orvane::planning {
namespace {

TEST(MeteorYearPickerModel, TwentyOneYearsAroundTheReferenceAndTheChosenRow) {
  // Ten years on each side of the reference make 21 rows, so row i stands for 2016 + i and the
  // reference sits at row 10. The widget tests below tap rows by this arithmetic.
  const std::vector<int> years = meteorPickerYears(2026);
  ASSERT_EQ(years.size(), 21u);
  EXPECT_EQ(years.front(), 2016);
  EXPECT_EQ(years.back(), 2036);
  EXPECT_EQ(meteorPickerChosenIndex(years, 2026), 10u);
  EXPECT_EQ(meteorPickerChosenIndex(years, 2016), 0u);
  EXPECT_EQ(meteorPickerChosenIndex(years, 2037), std::nullopt) << "eleven years away is not offered";
  EXPECT_EQ(meteorPickerChosenIndex(years, 2015), std::nullopt);
}

TEST(MeteorYearPickerModel, TheStoredExtentIsClampedToHalfAndNineTenths) {
  const struct {
    std::optional<double> stored;
    double extent;
  } cases[] = {{std::nullopt, 0.5}, {0.3, 0.5}, {0.95, 0.9}, {0.8, 0.8},
               {std::numeric_limits<double>::quiet_NaN(), 0.5}};
  // A missing value and NaN both give 0.5. NaN compares false with either bound, so a bare clamp
  // would let it through.
  for (const auto& c : cases) EXPECT_EQ(meteorYearSheetExtent(c.stored), c.extent);
}

// The picker opened over a page of a 480 x 1000 window with the English messages.
class MeteorYearPickerTest : public common::testing::ViewTest {
 protected:
  void SetUp() override {
    openWindow({480, 1000});
    // Must come before the sheet opens, because the tests compare its labels as English text.
    common::LocalizationScope::provide(
        window.get(),
        std::make_shared<common::CatalogueMessages>(::orvane::l10n::cards::kCatalogue, ::orvane::l10n::cards::kTextsEn,
                                                    ::orvane::l10n::cards::kTextsEn),
        std::make_shared<common::CatalogueMessages>(::orvane::l10n::viviz::kCatalogue, ::orvane::l10n::viviz::kTextsEn,
                                                    ::orvane::l10n::viviz::kTextsEn));
    // Counting the calls lets a test tell one rebuild for each tap from none on a dismiss.
    selection.rebuild = [this] { ++rebuilds; };
  }
  // The QCoro task starts running as soon as it is created and stays pending while the sheet is
  // open. Events are processed between two settles so that work queued by the first is delivered
  // and its effects settle too.
  void open() {
    picker.emplace(showMeteorYearPicker(selection, home, 2026));
    settle();
    QCoreApplication::processEvents();
    settle();
  }
  // Null means that no sheet is open; the tests use this to see that it closed.
  MeteorYearPickerSheet* sheet() {
    return dynamic_cast<MeteorYearPickerSheet*>(window->findChild<QWidget*>(QStringLiteral("meteorYearPicker")));
  }
  // Needs an open sheet, since the pointer is used unchecked; at() throws for an index past the
  // last row.
  common::SettingsOptionRow* row(std::size_t i) { return static_cast<common::SettingsOptionRow*>(sheet()->rows().at(i)); }
  std::optional<std::size_t> markedRow() {
    std::optional<std::size_t> marked;
    for (std::size_t i = 0; i < sheet()->rows().size(); ++i) {
      if (row(i)->isSelected()) marked = i;
    }
    return marked;
  }
  // A tap closes the sheet, so fetch rows and the sheet again afterwards instead of keeping
  // pointers.
  void tapRow(std::size_t i) {
    QTest::mouseClick(row(i), Qt::LeftButton, {}, row(i)->rect().center());
    settle();
    QCoreApplication::processEvents();
    settle();
  }
  std::optional<double> storedExtent() {
    return platform::Preferences::instance().getDouble(kMeteorYearSheetSizePref);
  }
  void snapshot(const char* name) {
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/planning_view_snapshots");
    QDir().mkpath(dir);
    EXPECT_TRUE(window->grab().toImage().save(dir + "/" + name + ".png"));
  }

  MeteorYearSelection selection;
  int rebuilds = 0;
  std::optional<QCoro::Task<>> picker;
};

TEST_F(MeteorYearPickerTest, ItOpensAtHalfHeightWithTheReferenceYearMarkedAndScrolledTo) {
  open();
  ASSERT_NE(sheet(), nullptr);
  snapshot("meteor_year_picker");
  EXPECT_EQ(sheet()->height(), 500);
  ASSERT_EQ(sheet()->rows().size(), 21u);
  EXPECT_EQ(row(10)->label(), "This year (2026)");
  const auto* title = sheet()->findChild<QLabel*>("meteorYearTitle");
  ASSERT_NE(title, nullptr);
  const QFont base = sheet()->font();
  // QFont reports a pixel size of -1 when its size was set in points, so the ratio is checked in
  // whichever unit the font uses.
  if (base.pixelSize() > 0) {
    EXPECT_EQ(title->font().pixelSize(), std::lround(base.pixelSize() * 1.15)) << "the title at 1.15 × the base size";
  } else {
    EXPECT_DOUBLE_EQ(title->font().pointSizeF(), base.pointSizeF() * 1.15);
  }
  EXPECT_TRUE(title->font().bold());
  EXPECT_EQ(row(0)->label(), "2016");
  EXPECT_EQ(markedRow(), 10u);
  QScrollArea* list = sheet()->list();
  // The marked row's top should lie 40 percent down the viewport. With a row at y 480 and a
  // viewport 400 high, the scroll value would be 480 - 160 = 320, then limited to the bar's range.
  const int expected = row(10)->y() - static_cast<int>(std::lround(list->viewport()->height() * 0.4));
  EXPECT_EQ(list->verticalScrollBar()->value(), std::clamp(expected, 0, list->verticalScrollBar()->maximum()));
  // Without this, a list that never scrolled could still pass when the clamped value is 0.
  EXPECT_GT(list->verticalScrollBar()->value(), 0);
}

TEST_F(MeteorYearPickerTest, ATappedYearBecomesTheSelectionAndTheReferenceYearClearsIt) {
  open();
  tapRow(12);
  EXPECT_EQ(sheet(), nullptr) << "the sheet closed";
  ASSERT_TRUE(picker->isReady());
  EXPECT_EQ(selection.selectedYear, 2028);
  EXPECT_EQ(rebuilds, 1);
  // Choosing a year stores the extent as well, even though the sheet was never dragged.
  EXPECT_EQ(storedExtent(), 0.5);

  picker.reset();
  open();
  EXPECT_EQ(markedRow(), 12u) << "the chosen year is marked";
  // Row 10 is the reference year, which is kept as no selection and not as the number 2026.
  tapRow(10);
  EXPECT_EQ(selection.selectedYear, std::nullopt) << "the view follows the reference year again";
  EXPECT_EQ(rebuilds, 2);
}

TEST_F(MeteorYearPickerTest, TheDraggedExtentIsStoredOnDismissAndReopensThere) {
  open();
  sheet()->dragTo(0.8);
  EXPECT_EQ(sheet()->height(), 800);
  navigator->pop();
  settle();
  QCoreApplication::processEvents();
  settle();
  ASSERT_TRUE(picker->isReady());
  EXPECT_EQ(storedExtent(), 0.8);
  EXPECT_EQ(rebuilds, 0) << "a dismiss changes no selection";

  picker.reset();
  open();
  // The new sheet takes its extent from the preference written when the first one was dismissed.
  EXPECT_EQ(sheet()->extent(), 0.8);
  sheet()->dragTo(0.2);
  EXPECT_EQ(sheet()->extent(), 0.5) << "no lower than half the height";
  navigator->pop();
  settle();
}

TEST_F(MeteorYearPickerTest, AChosenYearOutsideTheListMarksNothingAndDoesNotScroll) {
  // 2037 is one past the last row, so there is no index to mark or to scroll to.
  selection.selectedYear = 2037;
  open();
  EXPECT_EQ(markedRow(), std::nullopt);
  EXPECT_EQ(sheet()->list()->verticalScrollBar()->value(), 0);
  navigator->pop();
  settle();
}

}  // namespace
}  // namespace orvane::planning
