/*
 * Checks the section label rows and the notice banners of the planner by building them directly on
 * the fixture's home widget. Some tests read what a widget reports, such as its chevron, title
 * lines or height for a width. Others send it a mouse click or render it into an image and sample
 * pixels. The last test puts both kinds in one column and saves a picture, which no code here
 * compares with anything.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <QVBoxLayout>

#include "common/widgets/view_test_fixture.h"
#include "common/widgets/view_test_support.h"
#include "planning/eclipse_planner/ui/notice_banners.h"
#include "planning/eclipse_planner/ui/section_label_row.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

// grab() renders the widget with its children into a pixmap, which is saved as a PNG in the
// snapshot folder under the given name.
void keepLook(QWidget* widget, const char* name) {
  widget->grab().save((::orvane::common::testing::snapshotDir() + QStringLiteral("/%1.png")).arg(QLatin1String(name)));
}

class SectionLabelsTest : public common::testing::ViewTest {};

TEST_F(SectionLabelsTest, TheChevronFollowsCollapsed) {
  // The third argument has three states: no value means the section cannot fold and has no
  // chevron, true means folded and false means open.
  const SectionLabelRow plain("list", QStringLiteral("Exposure reference"), std::nullopt, {}, home);
  const SectionLabelRow folded("tune", QStringLiteral("Settings"), true, {}, home);
  const SectionLabelRow open("tune", QStringLiteral("Settings"), false, {}, home);
  EXPECT_EQ(plain.chevron(), QString());
  EXPECT_EQ(folded.chevron(), QStringLiteral("chevron_left"));
  EXPECT_EQ(open.chevron(), QStringLiteral("expand_more"));
}

TEST_F(SectionLabelsTest, ATapRunsTheHandlerOnlyWhenThereIsOne) {
  int taps = 0;
  SectionLabelRow tappable("tune", QStringLiteral("Settings"), true, [&] { ++taps; }, home);
  // The row is in no layout, so it is given a size by hand; the click at (150, 16) then lands in
  // its centre.
  tappable.resize(300, 32);
  QTest::mouseClick(&tappable, Qt::LeftButton, {}, QPoint(150, 16));
  EXPECT_EQ(taps, 1);
  SectionLabelRow still("list", QStringLiteral("Exposure reference"), std::nullopt, {}, home);
  still.resize(300, 32);
  QTest::mouseClick(&still, Qt::LeftButton, {}, QPoint(150, 16));  // nothing to run, nothing breaks
  EXPECT_EQ(taps, 1);
}

TEST_F(SectionLabelsTest, ALongTitleStopsAtTwoLinesWithAnEllipsis) {
  const QString longTitle = QStringLiteral(
      "Exposure notes & atmospheric extinction for every phase of the eclipse from first contact to the last");
  const SectionLabelRow row("menu_book", longTitle, false, {}, home);
  const QStringList lines = row.titleLines(220);
  ASSERT_EQ(lines.size(), 2);
  EXPECT_TRUE(lines[1].endsWith(QChar(0x2026))) << lines[1].toStdString();
  // The first line is an unchanged start of the title, so the cut falls on the second line alone.
  EXPECT_TRUE(longTitle.startsWith(lines[0]));
  const QStringList wide = row.titleLines(2000);
  ASSERT_EQ(wide.size(), 1);
  EXPECT_EQ(wide[0], longTitle);
  // Two lines are taller than one.
  EXPECT_GT(row.heightForWidth(220), row.heightForWidth(2000));
}

TEST_F(SectionLabelsTest, BannersTakeTheirNoticeColourAndIcon) {
  const auto& colors = platform::ui::Theme::of(home).colors();
  HorizonNoticeBanner horizon(
      QStringLiteral("Sun is below the horizon at maximum — the eclipse is not visible from here."), home);
  FilterWarningBanner filter(QStringLiteral("Keep a solar filter on for every partial phase of a solar eclipse."),
                             home);
  EXPECT_EQ(horizon.noticeColour(), colors.statusBad);
  EXPECT_EQ(horizon.icon(), "visibility_off");
  EXPECT_EQ(filter.noticeColour(), colors.statusCaution);
  EXPECT_EQ(filter.icon(), "shield");
  // The box is filled with the colour at 12 % and outlined at 50 %.
  horizon.resize(320, horizon.heightForWidth(320) > 0 ? horizon.heightForWidth(320) : 60);
  // An image with an alpha channel, cleared to transparent, keeps the opacity of the banner's own
  // painting. On an opaque ground the alpha checks below would read 1 everywhere.
  QImage image(horizon.size(), QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  // Passing DrawChildren alone leaves out the window background, which render() would otherwise
  // paint beneath the banner and so spoil the alpha values.
  horizon.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  // Six pixels in from the right edge at half height is clear of both the outline and the rounded
  // corners.
  const QColor inside = image.pixelColor(image.width() - 6, image.height() / 2);
  // At 12 % the channels are rounded to a few units.
  EXPECT_NEAR(inside.red(), colors.statusBad.red(), 6);
  EXPECT_NEAR(inside.green(), colors.statusBad.green(), 6);
  EXPECT_NEAR(inside.blue(), colors.statusBad.blue(), 6);
  // 12 % of 255 is about 31, and the tolerance of 0.02 allows about 5 steps either way.
  EXPECT_NEAR(inside.alphaF(), 0.12, 0.02);
  // The middle of the top row lies on the outline. A half-opaque line over the 12 % fill gives 0.5
  // + 0.5 × 0.12 = 0.56, which is inside the accepted range of 0.35 to 0.65.
  const QColor edge = image.pixelColor(image.width() / 2, 0);
  EXPECT_NEAR(edge.alphaF(), 0.5, 0.15);
  EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);  // the rounded corner
}

TEST_F(SectionLabelsTest, ABannerWrapsOverAsManyLinesAsItNeeds) {
  QString text;
  for (int i = 0; i < 12; ++i) text += QStringLiteral("Keep a solar filter on for every partial phase. ");
  FilterWarningBanner banner(text, home);
  const int narrow = banner.heightForWidth(240);
  const int wide = banner.heightForWidth(1200);
  // The narrow width is a fifth of the wide one. Asking for just over twice the height leaves room
  // for parts that do not grow with the text, yet fails if the banner stops at a fixed small
  // number of lines.
  EXPECT_GT(narrow, 2 * wide);
}

TEST_F(SectionLabelsTest, TheLook) {
  auto* column = new QWidget(home);
  column->setObjectName(QStringLiteral("lookColumn"));
  // Lets the style sheet paint the background of this plain widget. The rule below selects by
  // object name, so the rows and banners inside do not take it over; the name and the selector
  // must stay the same.
  column->setAttribute(Qt::WA_StyledBackground);
  column->setStyleSheet(QStringLiteral("#lookColumn { background: %1; }")
                            .arg(platform::ui::Theme::of(home).colors().background.name()));
  auto* layout = new QVBoxLayout(column);
  layout->addWidget(new SectionLabelRow("tune", QStringLiteral("Settings"), false, [] {}, column));
  layout->addWidget(new SectionLabelRow("tune", QStringLiteral("Settings"), true, [] {}, column));
  layout->addWidget(new SectionLabelRow("photo_camera", QStringLiteral("Camera Settings"), std::nullopt, {}, column));
  layout->addWidget(new SectionLabelRow(
      "menu_book",
      QStringLiteral("Exposure notes & atmospheric extinction, with a title long enough to be cut on its second line"),
      std::nullopt, {}, column));
  layout->addWidget(new HorizonNoticeBanner(
      QStringLiteral("Sun is below the horizon at maximum — the eclipse is not visible from here."), column));
  layout->addWidget(new FilterWarningBanner(
      QStringLiteral("Keep a solar filter on for every partial phase of a solar eclipse."), column));
  column->resize(360, column->sizeHint().height());
  column->show();
  keepLook(column, "section_labels_and_banners");
}

}  // namespace
}  // namespace orvane::planning
