/*
 * Checks the row for the custom theme and the notice for features under test, then draws both with
 * a centred message to an image. Colours are tested by grabbing the row and reading single pixels,
 * since the swatch has no getter used here. The palette belongs to the process and not to a test,
 * so the fixture reads it again on both sides of each test; saving a custom palette inside a test
 * is then harmless to the next one.
 */
#include <QImage>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_palette.h"
#include "common/settings/theme_state.h"
#include "common/widgets/messages/centered_message.h"
#include "common/widgets/controls/custom_theme_option_row.h"
#include "common/widgets/cards/feature_testing_notice.h"
#include "platform/ui/theme.h"
#include "common/widgets/view_test_fixture.h"
#include "common/widgets/view_test_support.h"

namespace orvane::common {
namespace {

using namespace testing;

class NoticeElementsTest : public ViewTest {
 protected:
  void SetUp() override {
    // The theme is the process's: read it again from this test's empty
    // preferences, as a first start does, so no earlier custom palette stays.
    loadThemePalette();
    // Comes after the palette is read, so the window is built with the fresh colours.
    ViewTest::SetUp();
  }
  // The reverse of SetUp: first the views go, then the palette is read again, so one saved by the
  // test does not stay in the process.
  void TearDown() override {
    ViewTest::TearDown();
    loadThemePalette();
  }
  template <typename W>
  W* place(W* widget, int width) {
    widget->setParent(home);
    // A widget whose height depends on its width is asked for the height at exactly this width;
    // the others give it through their size hint. This matters for the notice, whose text wraps.
    widget->resize(width, widget->hasHeightForWidth() ? widget->heightForWidth(width) : widget->sizeHint().height());
    widget->show();
    return widget;
  }
};

TEST_F(NoticeElementsTest, TheCustomThemeRowShowsTheSavedPaletteAndReportsTaps) {
  int taps = 0;
  auto* row = place(new CustomThemeOptionRow(false, [&] { ++taps; }), 360);
  // The swatch begins 18 px from the row's left edge, so its centre is half a swatch further on,
  // at half the row's height.
  const QPoint swatchCentre(18 + CustomThemeOptionRow::kSwatch / 2, row->height() / 2);
  // Grabs the row afresh on each call, so a later call shows what the row paints after the palette
  // has changed.
  const auto colorAt = [&](QPoint at) { return row->grab().toImage().pixelColor(at); };
  // No custom palette yet: the current background with a plus sign (not the accent disc).
  EXPECT_FALSE(customPalette().has_value());
  const QColor background = platform::ui::Theme::of(row).colors().background;
  // 18 px left and 18 px up is about 25 px from the centre, clear of the plus sign and the disc,
  // so this pixel shows the plain background of the swatch.
  EXPECT_EQ(colorAt(swatchCentre + QPoint(-18, -18)).rgb(), background.rgb());
  EXPECT_NE(colorAt(swatchCentre).rgb(), background.rgb()) << "the plus sign";

  ThemePalette mine = builtInPalette(ThemePreset::slate);
  // Opaque pure red, set over the preset's own accent, so that the disc can be told from the
  // built-in palette.
  mine.accent = ArgbColor{0xFFFF0000u};
  // The row is not told of the change: saving alone must be enough for the next grab to show the
  // new colours.
  saveCustomPalette(mine);
  EXPECT_EQ(colorAt(swatchCentre).rgb(), QColor(Qt::red).rgb()) << "the disc takes the custom accent";
  EXPECT_EQ(colorAt(swatchCentre + QPoint(-18, -18)).rgb(), toQColor(mine.background).rgb());

  click(row);
  EXPECT_EQ(taps, 1);
}

TEST_F(NoticeElementsTest, TheFeatureNoticeNamesTheFeatureAndWrapsInNarrowSpace) {
  auto* notice = place(new FeatureTestingNotice("Plan reminders"), 600);
  // The fixture's texts show the message key and its argument, which proves that the feature name
  // reaches the message.
  EXPECT_EQ(notice->text(), "feature_testing_notice feature=Plan reminders");
  ASSERT_TRUE(notice->hasHeightForWidth());
  EXPECT_GT(notice->heightForWidth(140), notice->heightForWidth(600)) << "the message wraps instead of clipping";
}

TEST_F(NoticeElementsTest, Snapshot) {
  // Must come before the page is made, since the background is copied into the page's palette
  // once.
  saveCustomPalette(builtInPalette(ThemePreset::nebulaViolet));
  auto* page = new QWidget(home);
  page->setAutoFillBackground(true);
  QPalette palette = page->palette();
  palette.setColor(QPalette::Window, platform::ui::Theme::of(page).colors().background);
  page->setPalette(palette);
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(12, 12, 12, 12);
  column->addWidget(new CustomThemeOptionRow(true));
  column->addWidget(new CustomThemeOptionRow(false));
  column->addWidget(new FeatureTestingNotice("Plan reminders"));
  column->addWidget(new CenteredMessage("No camera is connected. Connect one over USB to start capturing."));
  page->resize(380, page->sizeHint().height());
  // The first resize fixes the width; this one sets the height that the wrapped texts need at 380
  // px. If the layout gives no height for a width, the present height stays.
  page->resize(380, page->heightForWidth(380) > 0 ? page->heightForWidth(380) : page->height());
  page->show();
  settle();
  EXPECT_TRUE(page->grab().toImage().save(snapshotDir() + "/notice_elements.png"));
}

}  // namespace
}  // namespace orvane::common
