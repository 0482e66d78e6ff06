/*
 * Checks how a RoundIconButton moves its fill, border and foreground when its look changes:
 * linearly over 200 ms, starting from what is on screen, and at once while it is hidden. shown()
 * reads the colours painted at the moment and target() those the button is heading for, and the
 * tests compare the two as Look values. The fixture's clock is advanced by hand, so a test can
 * stop at an exact point of the animation. The button finds its theme through the host, which
 * therefore gets its scope before a button is created.
 */
#include <gtest/gtest.h>

#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "common/widgets/controls/shared_controls.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"

namespace orvane::common {
namespace {

using namespace std::chrono_literals;

// The colours a change of look moves.
struct Look {
  QColor fill;
  QColor border;
  QColor foreground;
};

std::ostream& operator<<(std::ostream& out, const Look& look) {
  // Written with alpha, so a failure message also shows two colours that differ only in opacity.
  auto hex = [](const QColor& c) { return c.name(QColor::HexArgb).toStdString(); };
  return out << hex(look.fill) << " / " << hex(look.border) << " / " << hex(look.foreground);
}

bool sameLook(const Look& a, const Look& b) {
  // Compares the 8-bit values, because QColor's own equality also looks at the colour model and at
  // 16-bit channels and could tell apart two colours that paint the same.
  return a.fill.rgba() == b.fill.rgba() && a.border.rgba() == b.border.rgba() &&
         a.foreground.rgba() == b.foreground.rgba();
}

// Every channel of every colour within one step of `expected`.
bool nearLook(const Look& a, const Look& expected) {
  // One step of slack per channel, because halfway() cuts off fractions where an animation may
  // round them.
  auto near = [](const QColor& x, const QColor& y) {
    return std::abs(x.red() - y.red()) <= 1 && std::abs(x.green() - y.green()) <= 1 &&
           std::abs(x.blue() - y.blue()) <= 1 && std::abs(x.alpha() - y.alpha()) <= 1;
  };
  return near(a.fill, expected.fill) && near(a.border, expected.border) && near(a.foreground, expected.foreground);
}

Look halfway(const Look& a, const Look& b) {
  auto mid = [](const QColor& x, const QColor& y) {
    // Integer division drops the half: channels 20 and 41 give 30, and nearLook() then accepts 29
    // to 31.
    return QColor((x.red() + y.red()) / 2, (x.green() + y.green()) / 2, (x.blue() + y.blue()) / 2,
                  (x.alpha() + y.alpha()) / 2);
  };
  return {mid(a.fill, b.fill), mid(a.border, b.border), mid(a.foreground, b.foreground)};
}

// What is painted now. During a change this lies between the old look and target().
Look shown(const RoundIconButton& button) {
  return {button.shownDecoration().color, button.shownDecoration().borderColor, button.shownForeground()};
}

// Where the button is heading. It takes the new value as soon as the look is changed, before the
// clock moves.
Look target(const RoundIconButton& button) {
  return {button.bodyDecoration().color, button.bodyDecoration().borderColor, button.foregroundColor()};
}

// A host with its own theme, and the animation clock moved by hand.
class RoundIconButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host.resize(200, 100);
    // The scope gets a pointer to the fixture's theme, so a later theme.setColors() reaches
    // buttons that already exist.
    platform::ui::provideScope(&host, &theme);
    host.show();
  }

  std::unique_ptr<RoundIconButton> shownButton() {
    auto button = std::make_unique<RoundIconButton>("layers", std::function<void()>{}, RoundIconButton::Style{}, &host);
    // A child created after its parent was shown stays hidden until it is shown itself, and a
    // hidden button would not animate. The returned pointer ends with the test, before the host
    // that is also the button's parent.
    button->show();
    return button;
  }

  static platform::ui::ThemeColors lightColors() {
    platform::ui::ThemeColors light;
    light.brightness = platform::ui::Brightness::light;
    light.surface = QColor(250, 250, 252);
    light.surfaceAlt = QColor(236, 238, 244);
    light.border = QColor(214, 218, 226);
    light.text = QColor(20, 24, 36);
    return light;
  }

  // Declared first, so it exists before the theme, the host and the buttons and is destroyed after
  // them.
  platform::ui::ManualAnimationClock clock;
  platform::ui::Theme theme;
  QWidget host;
};

TEST_F(RoundIconButtonTest, EachChangeOfLookMovesLinearlyOverTwoHundredMilliseconds) {
  struct Case {
    const char* name;
    std::function<void(RoundIconButton&)> change;
  };
  const std::vector<Case> cases = {
      {"selection", [](RoundIconButton& b) { b.setSelected(true); }},
      {"colours", [](RoundIconButton& b) { b.setColors(QColor(200, 40, 40), QColor(Qt::white)); }},
      {"theme", [this](RoundIconButton&) { theme.setColors(lightColors()); }},
  };
  for (const Case& c : cases) {
    // Undoes what an earlier case did to the shared theme. It happens before the button is
    // created, so the reset itself animates nothing.
    theme.setColors({});
    auto button = shownButton();
    const Look before = shown(*button);
    c.change(*button);
    const Look after = target(*button);
    // With equal looks before and after, the checks below would pass without any movement.
    ASSERT_FALSE(sameLook(before, after)) << c.name << ": the change must alter the look";
    EXPECT_TRUE(sameLook(shown(*button), before)) << c.name << " at 0 ms: " << shown(*button);
    clock.advance(100ms);
    EXPECT_TRUE(nearLook(shown(*button), halfway(before, after)))
        << c.name << " at 100 ms: " << shown(*button) << ", expected " << halfway(before, after);
    clock.advance(100ms);
    EXPECT_TRUE(sameLook(shown(*button), after)) << c.name << " at 200 ms: " << shown(*button);
    // The button must leave the clock when it is finished, or it would go on being ticked for
    // nothing.
    EXPECT_FALSE(clock.hasTickers()) << c.name << ": done at 200 ms";
  }
}

// Selecting for 100 ms leaves the button halfway. Deselecting then starts a new run of 200 ms from
// there, so after another 100 ms it is a quarter of the way from plain to selected, and after 200
// ms it is plain again.
TEST_F(RoundIconButtonTest, AChangeMidwayStartsFromTheLookOnScreen) {
  auto button = shownButton();
  const Look plain = shown(*button);
  button->setSelected(true);
  clock.advance(100ms);
  const Look midway = shown(*button);
  button->setSelected(false);
  EXPECT_TRUE(sameLook(shown(*button), midway)) << "no jump back: " << shown(*button);
  clock.advance(100ms);
  EXPECT_TRUE(nearLook(shown(*button), halfway(midway, plain))) << shown(*button);
  EXPECT_TRUE(clock.hasTickers()) << "the second change takes its full time";
  clock.advance(100ms);
  EXPECT_TRUE(sameLook(shown(*button), plain));
}

TEST_F(RoundIconButtonTest, NoAnimationAtCreationOrWhileHidden) {
  auto button = shownButton();
  EXPECT_FALSE(clock.hasTickers());
  EXPECT_TRUE(sameLook(shown(*button), target(*button)));

  button->hide();
  button->setSelected(true);
  EXPECT_FALSE(clock.hasTickers()) << "nobody sees a hidden button change";
  EXPECT_TRUE(sameLook(shown(*button), target(*button)));
  // Showing the button again must not replay the change made while it was hidden: it appears in
  // its final look.
  button->show();
  EXPECT_TRUE(sameLook(shown(*button), target(*button)));
}

}  // namespace
}  // namespace orvane::common
