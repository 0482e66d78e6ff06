// The views that stand over maps and camera views: the two-part title, the
// symbol box, the readout row with halos that follow the text colour, and the
// text that keeps its size whatever the user's text scale.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QLabel>

#include "common/widgets/controls/fixed_scale_text.h"
#include "common/widgets/controls/overlay_title_label.h"
#include "common/widgets/controls/readout_row.h"
#include "common/widgets/controls/symbol_box.h"
#include "common/widgets/controls/text_scale.h"
#include "common/widgets/view_test_support.h"
#include "platform/ui/scope.h"

namespace orvane::common {
namespace {

// fromTitle splits the title at the line break. The second part joins on the same line behind a
// dot, and without a break there is no separator at all.
TEST(OverlayTitleLabel, AOneLineTitleHasNoSeparatorAndASecondLineJoinsAfterIt) {
  const QColor colour(100, 0, 200);
  std::unique_ptr<OverlayTitleLabel> one(OverlayTitleLabel::fromTitle("Milky Way core", colour, 14));
  EXPECT_FALSE(one->showsSeparator());
  EXPECT_EQ(one->text(), "Milky Way core");
  std::unique_ptr<OverlayTitleLabel> two(OverlayTitleLabel::fromTitle("Moon\n12 % lit", colour, 14));
  EXPECT_TRUE(two->showsSeparator());
  EXPECT_EQ(two->text(), QString::fromUtf8("Moon · 12 % lit"));
  // Each channel goes 18 % of its distance to 255: 100 + 0.18 * 155 = 127.9, 0 + 0.18 * 255 = 45.9
  // and 200 + 0.18 * 55 = 209.9, each rounded.
  EXPECT_EQ(two->textColor(), QColor(128, 46, 210)) << "18 % of the way to white";
  EXPECT_GT(two->sizeHint().width(), one->sizeHint().width() / 2);
}

TEST(ReadoutHalo, LightTextGetsADarkHaloAndDarkTextALightOne) {
  // The two greys pin the limit down. Luminance is taken from linear light, not from the raw
  // channel: 188 / 255 is 0.74 but comes to about 0.503, and 187 to about 0.497. The halo's alpha
  // is 138 (0.54) for the dark one and 179 (0.70) for the light one.
  const struct {
    QColor colour;
    QColor halo;
  } cases[] = {
      {Qt::white, QColor(0, 0, 0, 138)},
      {QColor(0x1A, 0x23, 0x7E), QColor(255, 255, 255, 179)},  // dark navy
      {QColor(188, 188, 188), QColor(0, 0, 0, 138)},           // luminance just above 0.5
      {QColor(187, 187, 187), QColor(255, 255, 255, 179)},     // just below
  };
  for (const auto& c : cases) {
    const TextHalo halo = readoutHalo(c.colour);
    EXPECT_EQ(halo.color, c.halo) << c.colour.name().toStdString();
    EXPECT_EQ(halo.blurRadius, 4);
  }
}

TEST(ReadoutRow, NeighboursStandSixteenApartAndTheTrailingViewFollowsTheValue) {
  // Made without a parent; the row puts it into the second column and thereby owns it.
  auto* badge = new QLabel("AF");
  badge->setFixedSize(14, 10);
  ReadoutRow row({{.value = "24 mm", .caption = "LENS"},
                  {.value = "231°", .caption = "AZ", .valueColor = QColor(0xFF, 0xB8, 0x6B), .trailing = badge},
                  {.value = "-3.1°", .caption = "ALT"}},
                 Qt::white, 18, 8);
  // Shrinks the row to its content. Any spare width would be spread by the layout and upset the
  // edge checks below.
  row.adjustSize();
  row.show();
  // Delivers pending layout requests, so the positions read next are final.
  QCoreApplication::sendPostedEvents();
  ASSERT_EQ(row.columns().size(), 3u);
  for (int i = 1; i < 3; ++i) {
    // QRect::right() is the last pixel inside, left + width - 1, hence the extra 1 to get the true
    // gap.
    EXPECT_EQ(row.columns()[i]->x() - row.columns()[i - 1]->geometry().right() - 1, ReadoutRow::kGap) << i;
  }
  EXPECT_EQ(row.columns().front()->x(), 0) << "no gap before the first";
  EXPECT_EQ(row.width() - 1, row.columns().back()->geometry().right()) << "nor after the last";
  EXPECT_EQ(badge->parentWidget(), row.columns()[1]);
  // x counts from the column's left edge, as the badge is now its child.
  EXPECT_GT(badge->x(), row.columns()[1]->width() / 2) << "right of the value";
  EXPECT_TRUE(row.grab().save(testing::snapshotDir() + "/readout_row.png"));
}

TEST(FixedScaleText, KeepsItsSizeUnderALargerUserTextScale) {
  QFont font;
  font.setPixelSize(11);
  const FixedTextStyle style{font, Qt::white};
  QWidget plain;
  auto* atOne = new FixedScaleText("Layers", style, &plain);
  QWidget scaled;
  // Only this parent gets a scale of 2, and it does so before the text is built, so a text that
  // followed the scale would come out larger than the one under plain.
  platform::ui::provideScope(&scaled, std::make_shared<TextScale>(TextScale{2.0}));
  auto* atTwo = new FixedScaleText("Layers", style, &scaled);
  scaled.show();
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(atTwo->size(), atOne->size());
  const QSizeF laid = layoutFixedScaleText("Layers", style, Qt::LeftToRight);
  // Rounded up, so that the last part of a pixel is not cut off.
  EXPECT_EQ(atOne->size(), QSize(static_cast<int>(std::ceil(laid.width())), static_cast<int>(std::ceil(laid.height()))))
      << "exactly the laid-out size";

  // Each comparison below changes just one of text, colour and direction, so a property left out
  // of shouldRepaint shows up by itself.
  const FixedScaleTextPainter painter{"Layers", style, Qt::LeftToRight};
  EXPECT_FALSE(painter.shouldRepaint(FixedScaleTextPainter{"Layers", style, Qt::LeftToRight}));
  EXPECT_TRUE(painter.shouldRepaint(FixedScaleTextPainter{"Layer", style, Qt::LeftToRight}));
  EXPECT_TRUE(painter.shouldRepaint(FixedScaleTextPainter{"Layers", {font, Qt::black}, Qt::LeftToRight}));
  EXPECT_TRUE(painter.shouldRepaint(FixedScaleTextPainter{"Layers", style, Qt::RightToLeft}));
}

TEST(SymbolBox, PaintsTheCentreDiscAndTheTwoFaintDiscsOnTheRisingDiagonal) {
  const QColor accent(0x3D, 0xDC, 0x97);
  SymbolBox box(22, accent);
  EXPECT_EQ(box.size(), QSize(22, 22));
  // At 100 pixels the half width is 50, which makes the offsets below easy to work out and leaves
  // room to sample inside the discs.
  SymbolBox large(100, accent);
  QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  // DrawChildren without the window background keeps unpainted pixels transparent, so the alpha
  // values read below come from the discs alone.
  large.render(&image, {}, {}, QWidget::DrawChildren);
  EXPECT_EQ(QColor(image.pixel(50, 50)), accent);
  // a = 50: the faint discs at ±38 px along the diagonal up and to the right.
  const int d = static_cast<int>(std::lround(38 / std::sqrt(2.0)));
  // 38 / sqrt(2) = 26.9 rounds to 27, which samples (77, 23) and (23, 77). An alpha of 204 is 0.8
  // of 255; the 3 allows for rounding in the premultiplied image.
  EXPECT_NEAR(qAlpha(image.pixel(50 + d, 50 - d)), 204, 3);
  EXPECT_NEAR(qAlpha(image.pixel(50 - d, 50 + d)), 204, 3);
  EXPECT_EQ(qAlpha(image.pixel(50 + d, 50 + d)), 0) << "not on the falling diagonal";
}

}  // namespace
}  // namespace orvane::common
