#include "common/widgets/dialogs/hover_tooltip.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QPointingDevice>
#include <memory>

#include "common/widgets/dialogs/app_tooltip.h"
#include "common/widgets/dialogs/tooltip_bubble.h"
#include "common/widgets/view_test_support.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/overlay_host.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"

namespace orvane::common {
namespace {

using namespace std::chrono_literals;

class HoverTooltipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.resize(400, 300);
    overlay = new platform::ui::OverlayHost(&window);
    overlay->setGeometry(0, 0, 400, 300);
    content = new QWidget;
    overlay->setContent(content);
    platform::ui::provideScope(content, std::make_shared<TooltipHost>());
    first = addChild(QRect(20, 20, 80, 30), "First");
    second = addChild(QRect(200, 20, 80, 30), "Second");
    window.show();
  }

  QWidget* addChild(QRect geometry, const QString& message) {
    auto* child = new QWidget(content);
    child->setGeometry(geometry);
    child->show();
    setAppTooltip(child, message);
    return child;
  }

  static HoverTooltip* tooltipOf(QWidget* child) {
    for (QObject* object : child->children()) {
      if (auto* tooltip = dynamic_cast<HoverTooltip*>(object)) return tooltip;
    }
    return nullptr;
  }

  void hover(QWidget* child) {
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(child, &enter);
    clock.advance(1ms);
  }

  void press(QWidget* child, const QPointingDevice* device, QEvent::Type type = QEvent::MouseButtonPress) {
    const QPointF at(5, 5);
    QMouseEvent event(type, at, child->mapTo(&window, at), child->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier, device);
    QApplication::sendEvent(child, &event);
  }

  platform::ui::ManualAnimationClock clock;
  QWidget window;
  platform::ui::OverlayHost* overlay = nullptr;
  QWidget* content = nullptr;
  QWidget* first = nullptr;
  QWidget* second = nullptr;
  QPointingDevice finger{"finger", 9001, QInputDevice::DeviceType::TouchScreen, QPointingDevice::PointerType::Finger,
                         QInputDevice::Capability::Position, 1, 0};
};

TEST_F(HoverTooltipTest, HoverShowsOnTheNextTurnAndASecondHoverHidesTheFirst) {
  QEvent enter(QEvent::Enter);
  QApplication::sendEvent(first, &enter);
  EXPECT_FALSE(tooltipOf(first)->isShowing()) << "not within the enter event itself";
  clock.advance(1ms);
  EXPECT_TRUE(tooltipOf(first)->isShowing());
  EXPECT_EQ(HoverTooltip::current(), tooltipOf(first));

  hover(second);
  EXPECT_FALSE(tooltipOf(first)->isShowing());
  EXPECT_TRUE(tooltipOf(second)->isShowing());
  EXPECT_EQ(HoverTooltip::current(), tooltipOf(second));

  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(second, &leave);
  EXPECT_FALSE(tooltipOf(second)->isShowing());
  EXPECT_EQ(HoverTooltip::current(), nullptr);
}

TEST_F(HoverTooltipTest, AStyledWaitHoldsTheBubbleBackAndAnUndecoratedOneIsTheTextAlone) {
  setAppTooltip(first, "First", {.wait = 200ms, .decorated = false});
  QEvent enter(QEvent::Enter);
  QApplication::sendEvent(first, &enter);
  clock.advance(199ms);
  EXPECT_FALSE(tooltipOf(first)->isShowing());
  clock.advance(1ms);
  ASSERT_TRUE(tooltipOf(first)->isShowing());
  auto* layer = dynamic_cast<TooltipBubbleLayer*>(tooltipOf(first)->bubbleLayer());
  ASSERT_NE(layer, nullptr);
  EXPECT_FALSE(layer->bubble()->decorated());
  EXPECT_EQ(layer->bubble()->textColor(), platform::ui::Theme::of(first).colors().text);

  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(first, &leave);
  QApplication::sendEvent(first, &enter);
  clock.advance(100ms);
  QApplication::sendEvent(first, &leave);
  clock.advance(200ms);
  EXPECT_FALSE(tooltipOf(first)->isShowing()) << "leaving within the wait shows nothing";
  EXPECT_TRUE(tooltipOf(second)->style().decorated) << "the default style is decorated and without a wait";
}

TEST_F(HoverTooltipTest, AMouseClickHidesAHoverTooltip) {
  hover(first);
  ASSERT_TRUE(tooltipOf(first)->isShowing());
  press(first, QPointingDevice::primaryPointingDevice());
  EXPECT_FALSE(tooltipOf(first)->isShowing());
}

TEST_F(HoverTooltipTest, LongPressShowsLiftHidesAfterOneAndAHalfSecondsASecondPressCancelsTheHide) {
  HoverTooltip* tooltip = tooltipOf(first);
  press(first, &finger);
  clock.advance(499ms);
  EXPECT_FALSE(tooltip->isShowing());
  clock.advance(1ms);
  EXPECT_TRUE(tooltip->isShowing());
  EXPECT_TRUE(tooltip->shownByLongPress());

  press(first, &finger, QEvent::MouseButtonRelease);
  clock.advance(1000ms);
  EXPECT_TRUE(tooltip->isShowing()) << "still within 1.5 s of lifting";
  press(first, &finger);
  clock.advance(500ms);  // recognised again: the pending hide is cancelled
  clock.advance(600ms);
  EXPECT_TRUE(tooltip->isShowing());
  press(first, &finger, QEvent::MouseButtonRelease);
  clock.advance(1499ms);
  EXPECT_TRUE(tooltip->isShowing());
  clock.advance(1ms);
  EXPECT_FALSE(tooltip->isShowing());
  EXPECT_FALSE(tooltip->shownByLongPress());
}

// Closing a tooltip releases its timers and recogniser and empties the
// current-tooltip slot only when the slot holds it.
TEST_F(HoverTooltipTest, ClosingATooltipFreesTheSlotOnlyWhenItHoldsIt) {
  hover(first);
  ASSERT_EQ(HoverTooltip::current(), tooltipOf(first));
  // Never hovered or touched: nothing to release, and the shown one stays.
  delete second;
  EXPECT_EQ(HoverTooltip::current(), tooltipOf(first));
  EXPECT_TRUE(tooltipOf(first)->isShowing());

  // Closed while shown: the slot empties and its bubble goes.
  const QPointer<QWidget> bubble = tooltipOf(first)->bubbleLayer();
  ASSERT_NE(bubble, nullptr);
  delete first;
  EXPECT_EQ(HoverTooltip::current(), nullptr);
  EXPECT_TRUE(bubble == nullptr || bubble->isHidden()) << "the bubble went with it";
  QWidget* third = addChild(QRect(20, 100, 80, 30), "Third");
  hover(third);
  EXPECT_EQ(HoverTooltip::current(), tooltipOf(third));

  // Closed with its show timer, its long press and its hide timer pending:
  // none of them fires afterwards.
  QWidget* fourth = addChild(QRect(200, 100, 80, 30), "Fourth");
  QEvent enter(QEvent::Enter);
  QApplication::sendEvent(fourth, &enter);
  press(fourth, &finger);
  delete fourth;
  clock.advance(2s);
  EXPECT_EQ(HoverTooltip::current(), tooltipOf(third));

  QWidget* fifth = addChild(QRect(200, 200, 80, 30), "Fifth");
  press(fifth, &finger);
  clock.advance(500ms);
  ASSERT_EQ(HoverTooltip::current(), tooltipOf(fifth));
  press(fifth, &finger, QEvent::MouseButtonRelease);
  delete fifth;
  EXPECT_EQ(HoverTooltip::current(), nullptr);
  clock.advance(2s);
  EXPECT_EQ(HoverTooltip::current(), nullptr);
}

TEST_F(HoverTooltipTest, AShortTapShowsNothing) {
  press(first, &finger);
  clock.advance(200ms);
  press(first, &finger, QEvent::MouseButtonRelease);
  clock.advance(2s);
  EXPECT_FALSE(tooltipOf(first)->isShowing());
}

TEST_F(HoverTooltipTest, TheBubbleSitsUnderTheViewAndATargetWithoutSizeGivesAnEmptyBox) {
  hover(first);
  auto* layer = static_cast<TooltipBubbleLayer*>(tooltipOf(first)->bubbleLayer());
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->size(), overlay->size()) << "the layer fills the overlay";
  clock.advance(200ms);
  EXPECT_TRUE(window.grab().save(testing::snapshotDir() + "/hover_tooltip.png"));
  EXPECT_TRUE(layer->testAttribute(Qt::WA_TransparentForMouseEvents));
  const QRect bubble = layer->bubble()->geometry();
  EXPECT_EQ(bubble.center().x(), QRect(20, 20, 80, 30).center().x());
  EXPECT_EQ(bubble.top(), 35 + 24) << "24 px below the view's centre";
  first->setGeometry(20, 100, 80, 30);
  EXPECT_EQ(layer->bubble()->geometry().top(), 115 + 24) << "follows the view";

  TooltipBubbleLayer unlaid(nullptr, "x");
  EXPECT_EQ(unlaid.bubble()->geometry(), QRect(0, 0, 0, 0));
  QWidget noSize(content);
  noSize.setGeometry(0, 0, 0, 0);
  TooltipBubbleLayer empty(&noSize, "x", overlay);
  EXPECT_EQ(empty.bubble()->geometry(), QRect(0, 0, 0, 0));
}

TEST(TooltipBubbleLayout, BelowWhenItFitsElseAboveAndInsideTheSides) {
  const QSize bubble(100, 24);
  EXPECT_EQ(tooltipBubbleLayout({400, 300}, QRect(150, 50, 100, 20), bubble), QPoint(150, 84));
  EXPECT_EQ(tooltipBubbleLayout({400, 300}, QRect(150, 260, 100, 20), bubble), QPoint(150, 270 - 24 - 24))
      << "no room below: above";
  EXPECT_EQ(tooltipBubbleLayout({400, 300}, QRect(0, 50, 20, 20), bubble).x(), 10) << "kept 10 px from the side";
  EXPECT_EQ(tooltipBubbleLayout({400, 300}, QRect(390, 50, 10, 20), bubble).x(), 290);
}

TEST(TooltipBubble, ColoursFollowTheThemeBrightnessAndItFadesIn) {
  platform::ui::ManualAnimationClock clock;
  for (const auto& [brightness, background, text] :
       {std::tuple{platform::ui::Brightness::dark, QColor(255, 255, 255), QColor(Qt::black)},
        std::tuple{platform::ui::Brightness::light, QColor(0x61, 0x61, 0x61), QColor(Qt::white)}}) {
    QWidget host;
    platform::ui::ThemeColors colors;
    colors.brightness = brightness;
    auto theme = std::make_shared<platform::ui::Theme>();
    theme->setColors(colors);
    platform::ui::provideScope(&host, theme);
    auto* bubble = new TooltipBubble("Hint", &host);
    QColor expected = background;
    expected.setAlphaF(0.9);
    EXPECT_EQ(bubble->backgroundColor(), expected);
    EXPECT_EQ(bubble->textColor(), text);
    EXPECT_GE(bubble->sizeHint().height(), 24);
    bubble->setDecorated(false);
    EXPECT_EQ(bubble->textColor(), colors.text) << "undecorated: the palette's text colour";
    bubble->setDecorated(true);
    host.show();
    EXPECT_EQ(bubble->opacity(), 0.0);
    clock.advance(150ms);
    EXPECT_EQ(bubble->opacity(), 1.0);
  }
}

}  // namespace
}  // namespace orvane::common
