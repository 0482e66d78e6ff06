// The small shared controls: the middle-ellipsis label, the tinted badge and
// the two section chevrons, with a picture of them side by side.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QTextBoundaryFinder>
#include <QVBoxLayout>
#include <cmath>
#include <memory>

#include "common/widgets/controls/chevron_toggle_button.h"
#include "common/widgets/controls/middle_ellipsis_text.h"
#include "common/widgets/controls/star_rating.h"
#include "common/widgets/controls/tinted_badge.h"
#include "common/widgets/device/device_panels.h"
#include "common/widgets/test_messages.h"
#include "platform/ui/theme.h"

namespace orvane::common {
namespace {

using platform::ui::Theme;

const QString kEllipsis = QString::fromUtf8("…");

// The head (before "…") and the tail (after it) of a shortened text.
std::pair<QString, QString> partsOf(const QString& cut) {
  // The text must contain an ellipsis, which both callers check first; without one, indexOf gives
  // -1 and the parts are meaningless.
  const qsizetype at = cut.indexOf(kEllipsis);
  return {cut.left(at), cut.mid(at + kEllipsis.size())};
}

// Position 0 and the end of the text count as boundaries, so an empty head or tail passes.
bool isGraphemeBoundary(const QString& text, qsizetype at) {
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  finder.setPosition(at);
  return finder.isAtBoundary();
}

QImage render(QWidget& view) {
  // The view may never have been shown, so its style is applied here. The transparent fill and the
  // lack of DrawWindowBackground leave just what the view paints itself, so alpha values can be
  // read as its ink.
  view.ensurePolished();
  QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  view.render(&image, {}, {}, QWidget::DrawChildren);
  return image;
}

// Bounding box of the pixels that carry ink.
QRect inkBox(const QImage& image) {
  QRect box;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      // The threshold drops faint antialiased edges. Uniting with a null rectangle gives the other
      // one, so the first inked pixel starts the box, and an image without ink returns an empty
      // box.
      if (qAlpha(image.pixel(x, y)) > 100) box |= QRect(x, y, 1, 1);
    }
  }
  return box;
}

TEST(MiddleEllipsisText, AFileNameInANarrowLabelKeepsBothEndsAndTheTextThatFitsIsKept) {
  const QString name = "IMG_20260301_193045_milky_way_over_the_lake.jpg";
  MiddleEllipsisText label(name);
  const QFontMetricsF metrics(label.font());
  const double full = metrics.horizontalAdvance(name);
  EXPECT_EQ(label.shownTextFor(std::nextafter(full, 1e9)), name);
  EXPECT_EQ(label.shownTextFor(full), name) << "exactly as wide as the room still fits";
  for (const double width : {full - 1, full / 2, full / 4}) {
    const QString cut = label.shownTextFor(width);
    ASSERT_TRUE(cut.contains(kEllipsis)) << width;
    EXPECT_LE(metrics.horizontalAdvance(cut), width);
    const auto [head, tail] = partsOf(cut);
    EXPECT_TRUE(name.startsWith(head));
    EXPECT_TRUE(name.endsWith(tail));
    // The whole extension has to survive at full - 1 and at full / 2; only the quarter width is
    // let off.
    EXPECT_TRUE(tail.endsWith(".jpg") || width < full / 2) << cut.toStdString();
    // The room is measured in pixels and letters differ in width, so the two ends needn't have the
    // same number of characters.
    EXPECT_LE(std::abs(head.size() - tail.size()), 2) << "about as many from each end: " << cut.toStdString();
  }
  EXPECT_EQ(label.shownTextFor(1), kEllipsis) << "no character fits";
  EXPECT_EQ(label.shownTextFor(std::numeric_limits<double>::infinity()), name);
  EXPECT_EQ(label.shownText(), name) << "before the first layout the whole text shows";
  label.resize(static_cast<int>(full / 2), 20);
  // The cast drops the fraction of full / 2, so the expected text is worked out from the label's
  // actual width.
  EXPECT_EQ(label.shownText(), label.shownTextFor(label.width()));
}

TEST(MiddleEllipsisText, EmojiAndCombinedLettersAreNeverSplit) {
  // A family emoji (one cluster of seven code units), flags, and an e with a
  // combining acute accent, between plain letters.
  const QString text = QString::fromUtf8("ab👩‍👩‍👧‍👦cde\u0301f🇩🇪🇫🇷gh👍🏽ije\u0301\u0323kl");
  // Here "fits" counts code units instead of pixels, so each possible length is tried and cuts are
  // pushed towards the inside of every cluster, whatever the font.
  for (int limit = 0; limit <= text.size(); ++limit) {
    const QString cut = middleEllipsis(text, [&](const QString& s) { return s.size() <= limit; });
    if (!cut.contains(kEllipsis)) {
      EXPECT_EQ(cut, text);
      continue;
    }
    const auto [head, tail] = partsOf(cut);
    EXPECT_TRUE(isGraphemeBoundary(text, head.size())) << limit << " " << cut.toStdString();
    // The tail is a suffix, so it starts at the text's length minus its own; that position must
    // not fall inside a cluster either.
    EXPECT_TRUE(isGraphemeBoundary(text, text.size() - tail.size())) << limit << " " << cut.toStdString();
  }
}

TEST(TintedBadge, IsEighteenHighWhateverItsChildAndTintsFillAndBorder) {
  const QColor colour(0x3F, 0xB9, 0x50);
  // A child lower than the badge, one of equal height and one that is taller: none of them may
  // change the height of 18.
  for (const int childHeight : {8, 18, 40}) {
    auto* child = new QWidget;
    child->setFixedSize(30, childHeight);
    TintedBadge badge(colour, child);
    badge.resize(badge.sizeHint());
    EXPECT_EQ(badge.height(), TintedBadge::kHeight) << childHeight;
    // The 12 is 6 px of padding on each side of the 30 px child, which is why the child's left
    // edge is at 6.
    EXPECT_EQ(badge.sizeHint(), QSize(30 + 12, 18));
    EXPECT_EQ(child->geometry().left(), 6);
    // QRect::center() rounds down to whole pixels. An 18 px child at the top spans 0 to 17 and
    // reports 8, so adding 0.5 gives 8.5, within 1 of the true middle, 9.
    EXPECT_NEAR(child->geometry().center().y() + 0.5, 9, 1) << "centred on the middle";
  }
  TintedBadge empty(colour, nullptr);
  empty.resize(60, 18);
  const QImage image = render(empty);
  // The middle of an empty 60 by 18 badge is away from the border and corners, so it shows the
  // fill alone.
  const QColor fill = image.pixelColor(30, 9);
  EXPECT_NEAR(fill.alphaF(), 0.16, 0.02);
  // The image stores premultiplied colour, and at such a low alpha the way back to the plain
  // colour loses a few levels, hence the tolerance.
  EXPECT_NEAR(fill.green(), colour.green(), 3);
  EXPECT_NEAR(image.pixelColor(30, 0).alphaF(), 0.55, 0.06) << "the border at the top edge";
  EXPECT_LT(image.pixelColor(0, 0).alphaF(), 0.2) << "the rounded corner leaves the corner pixel clear";

  const ThreeStarRating rating(2, colour);
  EXPECT_EQ(rating.height(), 18);
  EXPECT_EQ(rating.accessibleName(), "2/3");
  EXPECT_EQ(rating.color(), colour);
}

TEST(ChevronToggleButton, PointsDownWhenExpandedAndLeftWhenCollapsedAndTakesTheTap) {
  const QFont font = Theme::application().font(1.0, 600);
  for (const bool expanded : {false, true}) {
    // Captured by reference in the callback, so it is declared before the host that owns the
    // button and outlives it.
    int taps = 0;
    QWidget host;
    auto* chevron = new ChevronToggleButton(expanded, [&] { ++taps; }, font, &host);
    EXPECT_EQ(chevron->width(), 48);
    EXPECT_EQ(chevronIconName(expanded), expanded ? "expand_more_rounded" : "chevron_left_rounded");
    // The button is rendered without showing its host. Ink proportions tell the two icons apart,
    // so the check doesn't depend on exact pixels.
    const QRect ink = inkBox(render(*chevron));
    ASSERT_FALSE(ink.isEmpty());
    // A down chevron is wider than tall, a left one taller than wide.
    if (expanded) {
      EXPECT_GT(ink.width(), ink.height());
    } else {
      EXPECT_GT(ink.height(), ink.width());
    }
    EXPECT_NEAR(ink.center().x(), 24, 2) << "centred in the 48 px area";
    // Only a release is sent, with no press before it, so the button has to act on the release
    // alone. The point (2, 2) lies far from the icon in the middle.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(chevron, &release);
    EXPECT_EQ(taps, 1) << "the corner of the area takes the tap too";
  }
}

TEST(ChevronToggleButton, IconSitsOnTheTextMiddleAndLiftsWhenExpanded) {
  for (const int pixels : {10, 14, 24}) {
    QFont font = Theme::application().font();
    font.setPixelSize(pixels);
    const QFontMetricsF metrics(font);
    const double collapsed = chevronIconOffset(font, false);
    // The distance from the middle of the line box to the middle of a band that rises 0.705 of the
    // font's pixel size above the baseline. For 14 px that band is 9.87 high, so its middle is
    // 4.935 above the baseline.
    EXPECT_DOUBLE_EQ(collapsed, metrics.ascent() - pixels * 0.705 / 2 - metrics.height() / 2);
    // The lift when expanded is about 0.246 px and is the same for the three font sizes; smaller y
    // values are higher up.
    EXPECT_DOUBLE_EQ(chevronIconOffset(font, true), collapsed - 59.0 / 240.0);
    EXPECT_LT(std::abs(collapsed), pixels * 0.25) << "a small nudge, not a jump";
  }
}

TEST(ExpansionChevron, FollowsTheEnclosingSectionAndShowsClosedOutsideOne) {
  ExpansionChevron alone;
  EXPECT_FALSE(alone.showsOpen());

  QWidget host;
  testing::provideTestMessages(&host, testing::MissingKey::kEchoKey);
  auto* body = new QWidget;
  // The chevron is built before any section exists, so it can't find its section until body has
  // been placed in one.
  auto* chevron = new ExpansionChevron(body);
  // The section has both a parent and a unique_ptr. This works because it is destroyed before the
  // host, and a destroyed QWidget removes itself from its parent's children.
  auto section = std::make_unique<ExpandableSection>(ExpandableSectionParams{.expanded = true, .body = body}, &host);
  host.show();
  QCoreApplication::sendPostedEvents();
  EXPECT_TRUE(chevron->showsOpen());
  // No events are run between the change and the check, so the chevron has to follow the section
  // at once.
  section->setExpanded(false);
  EXPECT_FALSE(chevron->showsOpen());
  section->setExpanded(true);
  EXPECT_TRUE(chevron->showsOpen());
  section.reset();  // the chevron goes with its section without touching a dead state
}

TEST(CompactControls, Snapshot) {
  QWidget page;
  page.resize(420, 220);
  page.setAutoFillBackground(true);
  QPalette palette = page.palette();
  palette.setColor(QPalette::Window, Theme::application().colors().background);
  page.setPalette(palette);
  auto* column = new QVBoxLayout(&page);
  // The same name at four widths, down to 30 px, puts increasingly severe shortening side by side
  // in the picture.
  for (const int width : {400, 200, 120, 30}) {
    auto* label = new MiddleEllipsisText("Observatory Road Car Park North Entrance.kml", {.weight = 600});
    label->setFixedWidth(width);
    column->addWidget(label);
  }
  auto* row = new QHBoxLayout;
  auto* text = new QLabel("METEORS");
  text->setFont(Theme::application().font(0.6, 800));
  text->setStyleSheet("color: #E3B341");
  row->addWidget(new TintedBadge(QColor(0xE3, 0xB3, 0x41), text));
  row->addWidget(new ThreeStarRating(2, QColor(0x3F, 0xB9, 0x50)));
  row->addWidget(new ChevronToggleButton(false, [] {}, Theme::application().font()));
  row->addWidget(new ChevronToggleButton(true, [] {}, Theme::application().font()));
  row->addStretch();
  column->addLayout(row);
  page.show();
  // Delivers pending layout and polish events before the page is grabbed.
  QCoreApplication::sendPostedEvents();
  const QString folder = QCoreApplication::applicationDirPath() + "/common_view_snapshots";
  QDir().mkpath(folder);
  const QImage image = page.grab().toImage();
  EXPECT_TRUE(image.save(folder + "/compact_controls.png"));
  // A grabbed pixmap is measured in device pixels and the page in logical ones, so this equality
  // holds at a device pixel ratio of 1.
  EXPECT_EQ(image.size(), page.size());
}

}  // namespace
}  // namespace orvane::common
