// The small controls of the tool and device pages.

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

#include "common/widgets/controls/shared_controls.h"
#include "common/widgets/view_test_support.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/theme.h"

namespace orvane::common {
namespace {

using namespace std::chrono_literals;
using platform::ui::ManualAnimationClock;
using platform::ui::Theme;
using namespace testing;

// The widget's own paint on a transparent image (no window background).
QImage grabbed(QWidget& w) {
  QImage image(w.size(), QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels, so it has to be cleared before anything is read from it.
  image.fill(Qt::transparent);
  // Leaving out the window background keeps unpainted pixels at alpha 0, which the checks for ink
  // rely on.
  w.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  return image;
}

TEST(PresetListButton, IsA44PixelSquareThatCallsItsOwner) {
  int taps = 0;
  PresetListButton button([&] { ++taps; });
  EXPECT_EQ(button.size(), QSize(44, 44));
  button.show();
  click(&button, QPointF(22, 22));
  EXPECT_EQ(taps, 1);
}

// The tap decides: without an action neither a tooltip nor a click has any effect. The rows cover
// the four combinations of action and tooltip.
TEST(TappableValueText, OnlyTheTappableFormCarriesTheTooltipAndTaps) {
  const struct {
    bool tappable;
    std::optional<QString> tooltip;
    QString shownTooltip;
  } cases[] = {
      {false, std::nullopt, {}},
      {false, QStringLiteral("Why"), {}},  // a tooltip without a tap is not shown
      {true, std::nullopt, {}},
      {true, QStringLiteral("Why"), QStringLiteral("Why")},
  };
  for (const auto& c : cases) {
    int taps = 0;
    TappableValueText::Params params{.text = QStringLiteral("1/125 s"), .tooltip = c.tooltip};
    // Left unset in the plain form, since the presence of the action is what makes the text
    // tappable.
    if (c.tappable) params.onTap = [&] { ++taps; };
    TappableValueText text(std::move(params));
    // No layout sizes the widget here, and the click below is aimed at its middle.
    text.resize(text.sizeHint());
    text.show();
    EXPECT_EQ(text.toolTip(), c.shownTooltip) << c.tappable;
    EXPECT_EQ(text.isTappable(), c.tappable);
    click(&text, QPointF(text.width() / 2.0, text.height() / 2.0));
    EXPECT_EQ(taps, c.tappable ? 1 : 0);
  }
  // The tappable form carries an inset on each side for its feedback area.
  TappableValueText bare({.text = QStringLiteral("42")});
  TappableValueText tappable({.text = QStringLiteral("42"), .onTap = [] {}});
  // Four pixels on each of the four sides make 8 more in both directions.
  EXPECT_EQ(tappable.sizeHint() - bare.sizeHint(), QSize(8, 8));
}

TEST(InfoPill, JoinsLabelAndValueAndTapsOnlyWithAnAction) {
  InfoPill bare({.value = QStringLiteral("12 shots"), .icon = "photo_camera"});
  EXPECT_EQ(bare.shownText(), QStringLiteral("12 shots"));
  EXPECT_FALSE(bare.isTappable());
  EXPECT_TRUE(bare.toolTip().isEmpty()) << "no tooltip without a tap";
  EXPECT_EQ(bare.cursor().shape(), Qt::ArrowCursor);
  // No resize comes before this check, so the pill must set its height itself.
  EXPECT_EQ(bare.height(), 33);

  int taps = 0;
  InfoPill labelled({.value = QStringLiteral("2 h"),
                     .label = QStringLiteral("Duration"),
                     .icon = "schedule",
                     .trailingIcon = "edit",
                     .onTap = [&] { ++taps; },
                     .tooltip = QStringLiteral("Change")});
  EXPECT_EQ(labelled.shownText(), QStringLiteral("Duration 2 h"));
  EXPECT_EQ(labelled.toolTip(), QStringLiteral("Change"));
  labelled.resize(labelled.sizeHint());
  labelled.show();
  // Half of the 33 pixels of height, and far enough from the left to be inside the pill.
  click(&labelled, QPointF(20, 16));
  EXPECT_EQ(taps, 1);

  // The trailing icon takes its room and the right inset shrinks from 12 to 6.
  InfoPill plain({.value = QStringLiteral("2 h"), .icon = "schedule"});
  InfoPill trailing({.value = QStringLiteral("2 h"), .icon = "schedule", .trailingIcon = "edit"});
  // The gap of 6 and the icon of 18 are added and the inset gives back 12 - 6 = 6, so the pill
  // grows by 18 in all.
  EXPECT_EQ(trailing.sizeHint().width() - plain.sizeHint().width(), 6 + 18 - 6);
}

TEST(TipChecklist, OneLinePerItemWithItsControl) {
  // Created without a parent. The list takes it in, as isAncestorOf() confirms below, and deletes
  // it together with itself. An item with a null control is a line of text alone.
  auto* control = new QWidget;
  TipChecklist list({{QStringLiteral("Charge the batteries"), nullptr}, {QStringLiteral("Set focus"), control}});
  list.resize(300, 200);
  list.show();
  const auto labels = list.findChildren<QLabel*>();
  ASSERT_EQ(labels.size(), 2);
  EXPECT_EQ(labels[0]->text(), QStringLiteral("Charge the batteries"));
  EXPECT_TRUE(labels[1]->wordWrap());
  EXPECT_TRUE(list.isAncestorOf(control));
  // Both positions are mapped to the list, because the label and the control may have different
  // parents and their own coordinates could not be compared.
  EXPECT_GT(control->mapTo(&list, QPoint(0, 0)).x(), labels[1]->mapTo(&list, QPoint(0, 0)).x());
}

TEST(DragGlow, FadesOverItsTimeAndAtTheLeftEdgeShowsTheRightHalf) {
  ManualAnimationClock clock;
  QWidget host;
  host.resize(200, 40);
  auto* glow = new DragGlow(&host);
  glow->setGeometry(host.rect());
  host.show();
  // The glow lies over the whole host, so it has to let mouse events through to what is beneath
  // it.
  EXPECT_TRUE(glow->testAttribute(Qt::WA_TransparentForMouseEvents));
  glow->setX(0);
  // The strip is 36 wide and centred on x, so at x = 0 it runs from -18 to 18. The widget cuts off
  // its left half.
  EXPECT_EQ(glow->strip(glow->size()), QRectF(-18, 0, 36, 40));
  glow->setVisibleGlow(true);
  // Half the opacity after 80 ms means a fade of about 160 ms. The next 100 ms go past its end,
  // where the opacity must stop at exactly 1.
  clock.advance(80ms);
  EXPECT_NEAR(glow->opacity(), 0.5, 0.05) << "linear";
  clock.advance(100ms);
  EXPECT_DOUBLE_EQ(glow->opacity(), 1.0);
  const QImage shown = grabbed(*glow);
  // Column 2 lies inside the visible part of the strip, 0 to 18, and column 30 outside it.
  EXPECT_GT(qAlpha(shown.pixel(2, 20)), 0) << "the right half of the spot at the left edge";
  EXPECT_EQ(qAlpha(shown.pixel(30, 20)), 0) << "nothing outside the strip";

  glow->setVisibleGlow(false);
  clock.advance(80ms);
  EXPECT_NEAR(glow->opacity(), 0.5, 0.05);
  clock.advance(100ms);
  EXPECT_DOUBLE_EQ(glow->opacity(), 0.0);
  // At zero opacity the glow must paint nothing at all, not just something faint.
  EXPECT_EQ(qAlpha(grabbed(*glow).pixel(2, 20)), 0);
}

// Paints an item centred in a 60 × 80 slot of a wider transparent image.
QImage paintItem(const WheelItem& item) {
  // The slot covers x 120 to 180, which leaves 120 pixels on either side to catch whatever runs
  // past it.
  QImage image(300, 80, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  item.paint(painter, QPointF(150, 40), Theme::application());
  // The painter has to release the image before it is returned, since it would otherwise still be
  // active on it.
  painter.end();
  return image;
}

bool inkIn(const QImage& image, QRect area) {
  // QRect's bottom() and right() are inclusive: an area 120 wide from x 0 ends at 119, just before
  // the slot. The area must lie within the image.
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (qAlpha(image.pixel(x, y)) > 0) return true;
    }
  }
  return false;
}

TEST(WheelItem, LongLabelsRunPastTheSlotAndAnEmptySubtitleAddsNothing) {
  const QImage longLabel = paintItem({.label = QStringLiteral("1/32000 s — very long"), .selected = true});
  EXPECT_TRUE(inkIn(longLabel, QRect(0, 0, 120, 80))) << "not cut at the slot's left edge (x 120)";
  EXPECT_TRUE(inkIn(longLabel, QRect(180, 0, 120, 80)));

  const QImage plain = paintItem({.label = QStringLiteral("100")});
  const QImage withEmpty = paintItem({.label = QStringLiteral("100"), .subtitle = QString()});
  // The whole images must match, so an empty subtitle may not even shift the label. The real
  // subtitle below shows that the comparison notices a difference.
  EXPECT_EQ(plain, withEmpty);
  const QImage withSubtitle = paintItem({.label = QStringLiteral("100"), .subtitle = QStringLiteral("base")});
  EXPECT_NE(plain, withSubtitle);

  const Theme& theme = Theme::application();
  const WheelItem selected{.label = QStringLiteral("8"), .selected = true, .labelScale = 0.8};
  const WheelItem side{.label = QStringLiteral("8"), .labelScale = 0.8};
  // The item's own scale multiplies the factor of its role: 1.85 * 0.8 = 1.48 for the selected
  // item and 1.3 * 0.8 = 1.04 for one at the side, which is also lighter in weight.
  EXPECT_DOUBLE_EQ(selected.labelFont(theme).pointSizeF(), theme.font(1.85 * 0.8, 800).pointSizeF());
  EXPECT_EQ(selected.labelFont(theme).weight(), theme.font(1.0, 800).weight());
  EXPECT_DOUBLE_EQ(side.labelFont(theme).pointSizeF(), theme.font(1.3 * 0.8, 600).pointSizeF());

  // Faded items paint fainter.
  const QImage faded = paintItem({.label = QStringLiteral("100"), .opacity = 0.22});
  int strongest = 0;
  int strongestFaded = 0;
  for (int x = 0; x < 300; ++x) {
    // Row 40 is the middle of the image, where the label's strokes lie. Taking the strongest alpha
    // compares solid strokes instead of blurred edges.
    strongest = std::max(strongest, qAlpha(plain.pixel(x, 40)));
    strongestFaded = std::max(strongestFaded, qAlpha(faded.pixel(x, 40)));
  }
  // With an opacity of 0.22 a stroke of alpha 255 comes down to about 56, well below the limit of
  // 127.
  EXPECT_LT(strongestFaded, strongest / 2);
}

TEST(LinkRemoveActions, HiddenLeavesTheRemoveButtonAloneAndEachButtonCallsItsOwn) {
  int links = 0;
  int removals = 0;
  LinkRemoveActions both({.linked = true,
                          .onLink = [&] { ++links; },
                          .onRemove = [&] { ++removals; },
                          .connectTooltip = QStringLiteral("Connect"),
                          .disconnectTooltip = QStringLiteral("Disconnect"),
                          .removeTooltip = QStringLiteral("Remove")});
  both.show();
  ASSERT_NE(both.linkButton(), nullptr);
  // The tooltip names what a press will do, so a linked item offers to disconnect.
  EXPECT_EQ(both.linkButton()->toolTip(), QStringLiteral("Disconnect"));
  EXPECT_EQ(both.removeButton()->toolTip(), QStringLiteral("Remove"));
  EXPECT_EQ(both.removeButton()->size(), QSize(40, 40));
  click(both.linkButton(), QPointF(20, 20));
  click(both.removeButton(), QPointF(20, 20));
  EXPECT_EQ(links, 1);
  EXPECT_EQ(removals, 1);

  // The linked flag is left at its default here, which must count as not linked.
  LinkRemoveActions unlinked({.onLink = [] {}, .connectTooltip = QStringLiteral("Connect")});
  EXPECT_EQ(unlinked.linkButton()->toolTip(), QStringLiteral("Connect"));

  LinkRemoveActions hidden({.hidden = true, .onRemove = [&] { ++removals; }});
  // Hidden applies to the link button only: it is not created at all, so callers must expect null.
  // The remove button stays, and the width shrinks to its 40 pixels.
  EXPECT_EQ(hidden.linkButton(), nullptr);
  ASSERT_NE(hidden.removeButton(), nullptr);
  hidden.show();
  EXPECT_EQ(hidden.sizeHint().width(), 40);
}

}  // namespace
}  // namespace orvane::common
