/*
 * Checks the header above the step table and the height of the table's rows, both of which take
 * their sizes from the theme's base font size. The fixture provides a window with English texts,
 * from which the header gets its labels and the theme is looked up.
 */
#include "planning/sequencer/ui/sequence_table_header.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBoxLayout>
#include <QDir>
#include <QLabel>
#include <memory>

#include "common/l10n/message_lookup.h"
#include "platform/ui/theme.h"
#include "root/locales/message_classes.h"

namespace orvane::planning {
namespace {

using platform::ui::Theme;

class SequenceTableHeaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto locale = common::parseLocaleName("en");
    common::LocalizationScope::provide(&window, root::lookupCardMessages(locale), root::lookupAppLocalizations(locale));
    window.resize(360, 40);
  }
  QWidget window;
};

TEST_F(SequenceTableHeaderTest, SplitsTheWidthFourThreeThreeWithTheAnglesOnTheRight) {
  QWidget* header = buildSequenceTableHeader(&window);
  header->setGeometry(0, 0, 360, 30);
  auto* row = qobject_cast<QBoxLayout*>(header->layout());
  ASSERT_NE(row, nullptr);
  ASSERT_EQ(row->count(), 3);
  // The stretch factors add up to 10, so the time column gets four tenths of the width and each
  // angle three. The factors are checked, not the resulting pixel widths.
  const struct {
    const char* text;
    int stretch;
    Qt::Alignment horizontal;
  } columns[] = {{"Time", 4, Qt::AlignLeft}, {"Azimuth", 3, Qt::AlignRight}, {"Altitude", 3, Qt::AlignRight}};
  const QColor dim = Theme::of(&window).colors().dimText;
  for (int i = 0; i < 3; ++i) {
    auto* label = qobject_cast<QLabel*>(row->itemAt(i)->widget());
    ASSERT_NE(label, nullptr) << i;
    EXPECT_EQ(label->text(), columns[i].text);
    EXPECT_EQ(row->stretch(i), columns[i].stretch) << columns[i].text;
    // The mask removes the vertical flags, so only the horizontal side is compared.
    EXPECT_EQ(label->alignment() & Qt::AlignHorizontal_Mask, columns[i].horizontal) << columns[i].text;
    EXPECT_EQ(label->palette().color(QPalette::WindowText), dim) << columns[i].text;
    // Font pixel sizes are whole numbers, hence the tolerance of one. Qt reports -1 for a font
    // sized in points, so this also requires a size set in pixels.
    EXPECT_NEAR(label->font().pixelSize(), Theme::of(&window).baseFontSize() * 0.72, 1.0) << columns[i].text;
  }
  EXPECT_EQ(row->contentsMargins(), QMargins(0, 0, 0, 4));
  const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/sequencer_snapshots");
  QDir().mkpath(dir);
  EXPECT_TRUE(header->grab().save(dir + QStringLiteral("/sequence_table_header.png")));
}

TEST_F(SequenceTableHeaderTest, RowHeightFollowsTheBaseFontSize) {
  Theme& theme = Theme::of(&window);
  const double base = theme.baseFontSize();
  const double normal = sequenceRowHeight(&window);
  // A line is at least as tall as its font's size: 1.7 × 0.85 × the base.
  EXPECT_GE(normal, 1.7 * 0.85 * base);
  // The upper bound leaves room for fonts whose lines are up to 1.6 times their size. With a base
  // of 16 the height must lie between 23.12 and about 37.
  EXPECT_LT(normal, 1.7 * 0.85 * base * 1.6);
  theme.setBaseFontSize(base * 2);
  const double doubled = sequenceRowHeight(&window);
  // The base size is put back as soon as the second height is stored, and the check works on the
  // two stored values. The ratio may miss 2 slightly, because font metrics do not scale exactly.
  theme.setBaseFontSize(base);
  EXPECT_NEAR(doubled / normal, 2.0, 0.15);
}

}  // namespace
}  // namespace orvane::planning
