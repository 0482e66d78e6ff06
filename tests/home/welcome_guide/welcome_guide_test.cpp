// The welcome guide over a page of stand-in controls: its steps, texts,
// targets, card, barrier, close button and fade.

#include "home/welcome_guide/ui/welcome_guide.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QTest>
#include <map>
#include <memory>

#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_support.h"
#include "home/welcome_guide/ui/welcome_guide_card.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/manual_animation_clock.h"
#include "root/locales/message_classes.h"

namespace orvane::home {
namespace {

using namespace std::chrono_literals;
using Step = CoachMarkStep;

// Call open() first, then control() for the anchors a test needs, then guide(): controls and guide
// are built on the current window, and the first layout asks for the anchors and the panel level.
class WelcomeGuideTest : public ::testing::Test {
 protected:
  // A second call destroys the former window together with its children, so widget pointers
  // obtained before it must not be used afterwards.
  void open(QSize size) {
    window = std::make_unique<QWidget>();
    window->resize(size);
    const auto locale = common::parseLocaleName("en");
    common::LocalizationScope::provide(window.get(), root::lookupCardMessages(locale),
                                       root::lookupAppLocalizations(locale));
    // A map-like backdrop, and stand-in controls drawn lighter.
    QPalette palette = window->palette();
    // The colours serve the saved snapshots; no check reads them.
    palette.setColor(QPalette::Window, QColor(0x3a, 0x5a, 0x40));
    window->setPalette(palette);
    window->setAutoFillBackground(true);
    window->show();
  }
  // A stand-in control at `rect` under the window.
  QWidget* control(WelcomeGuideAnchor anchor, QRect rect) {
    auto* widget = new QWidget(window.get());
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, QColor(0xd8, 0xe2, 0xdc));
    widget->setPalette(palette);
    // A plain child widget paints no background of its own; without this the palette colour would
    // not appear.
    widget->setAutoFillBackground(true);
    widget->setGeometry(rect);
    // A child added to a window that is already shown stays hidden until it is shown itself, and a
    // hidden control counts as not laid out.
    widget->show();
    controls[anchor] = widget;
    return widget;
  }
  // The lambdas capture the fixture and are called for as long as the guide lives; TearDown()
  // destroys the window while the fixture's members still exist.
  WelcomeGuide* guide(std::vector<Step> steps) {
    WelcomeGuideInputs inputs{
        .steps = std::move(steps),
        .anchor = [this](WelcomeGuideAnchor anchor) -> QWidget* {
          // Looked up at each call, so a control added after the guide was made is found at the
          // next layout. Null stands for an anchor that is not on the page.
          const auto found = controls.find(anchor);
          return found == controls.end() ? nullptr : found->second;
        },
        .panelLevel = [this] { return panelLevel; },
        .onFinish = [this] { ++finished; },
    };
    auto* shown = new WelcomeGuide(std::move(inputs), window.get());
    shown->show();
    // Runs the first card's fade to its end, so tests start from a fully opaque card.
    clock.settle();
    return shown;
  }
  // The window goes first, while the members its callbacks read are alive. Then queued microtasks
  // run, and last the pending deleteLater() calls are delivered, including ones the two earlier
  // steps caused; otherwise they would linger into the next test.
  void TearDown() override {
    window.reset();
    platform::drainMicrotasks();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // The label is found by its object name. If the card renames it, findChild() gives null and this
  // line dereferences it, so the names here and in titleText() must follow the card's.
  QString bodyText(const WelcomeGuide& shown) const {
    return shown.card()->findChild<QLabel*>(QStringLiteral("welcomeGuideBody"))->text();
  }
  QString titleText(const WelcomeGuide& shown) const {
    return shown.card()->findChild<QLabel*>(QStringLiteral("welcomeGuideTitle"))->text();
  }
  // Ends running animations, then delivers pending deleteLater() calls, which would otherwise wait
  // for an event loop, so that widgets given up that way are gone before the next lookup.
  void settle() {
    clock.settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Declared before `window`, so it is constructed earlier and destroyed later than the widgets
  // that animate by it.
  platform::ui::ManualAnimationClock clock;
  std::unique_ptr<QWidget> window;
  // Not owned: the window deletes the widgets as its children.
  std::map<WelcomeGuideAnchor, QWidget*> controls;
  // Set it before guide() when the first layout is to see it.
  double panelLevel = 0;
  // A count rather than a flag, so that finishing twice would show.
  int finished = 0;
};

TEST_F(WelcomeGuideTest, WalksTheStepsWithTheirTextsAndFinishesOnTheLast) {
  open({1000, 800});
  control(WelcomeGuideAnchor::marker, {930, 300, 42, 42});
  control(WelcomeGuideAnchor::layers, {930, 360, 42, 42});
  WelcomeGuide* shown = guide({Step::map, Step::marker, Step::mapLayers});
  EXPECT_EQ(titleText(*shown), "Explore the Map");
  ASSERT_NE(shown->card()->dots(), nullptr);
  EXPECT_EQ(shown->card()->backButton(), nullptr);
  EXPECT_EQ(shown->card()->nextButton()->text(), "Next");

  // Back on the first step does nothing.
  shown->back();
  EXPECT_EQ(shown->stepIndex(), 0);

  // Card and buttons are fetched anew after each step instead of being kept, since the Back button
  // is absent on the first step and present later.
  QTest::mouseClick(shown->card()->nextButton(), Qt::LeftButton);
  settle();
  EXPECT_EQ(shown->stepIndex(), 1);
  EXPECT_EQ(titleText(*shown), "Add Your Own Markers");
  ASSERT_NE(shown->card()->backButton(), nullptr);
  EXPECT_EQ(shown->card()->backButton()->text(), "Back");
  // The 42 px control at (930, 300) grown by 8 on each side: 930 - 8 = 922, 300 - 8 = 292, 42 + 16
  // = 58.
  EXPECT_EQ(shown->target(), QRectF(922, 292, 58, 58));

  shown->next();
  settle();
  EXPECT_EQ(titleText(*shown), "Map Layers");
  EXPECT_EQ(bodyText(*shown).contains("switch map providers"), true);
  EXPECT_EQ(shown->card()->nextButton()->text(), "Done");
  // Only the saving is checked; the picture itself is for looking at.
  EXPECT_TRUE(window->grab().save(common::testing::snapshotDir() + "/welcome_guide_layers.png"));
  EXPECT_EQ(finished, 0);
  QTest::mouseClick(shown->card()->nextButton(), Qt::LeftButton);
  EXPECT_EQ(finished, 1);
  // Finishing only reports through onFinish. The guide stays on its last step and remains usable,
  // as the click on Back below relies on.
  EXPECT_EQ(shown->stepIndex(), 2);

  QTest::mouseClick(shown->card()->backButton(), Qt::LeftButton);
  settle();
  EXPECT_EQ(shown->stepIndex(), 1);
}

TEST_F(WelcomeGuideTest, OneStepShowsNoDotsNoBackAndADoneThatFinishes) {
  open({1000, 800});
  WelcomeGuide* shown = guide({Step::map});
  EXPECT_EQ(shown->card()->dots(), nullptr);
  EXPECT_EQ(shown->card()->backButton(), nullptr);
  EXPECT_EQ(shown->card()->nextButton()->text(), "Done");
  shown->next();
  EXPECT_EQ(finished, 1);
}

TEST_F(WelcomeGuideTest, MapStepOnANarrowWindowHasNoTargetAndACentredCard) {
  // At 100 px the right edge would be 100 - 88 = 12, left of the left edge at 24, so the map step
  // has no target.
  open({100, 600});
  WelcomeGuide* shown = guide({Step::map});
  EXPECT_EQ(shown->target(), std::nullopt);
  EXPECT_EQ(shown->spotlight().target, std::nullopt);
  const QRect card = shown->card()->geometry();
  // The 1 px of play is for QRect, whose integer centre rounds and can lie half a pixel off.
  EXPECT_NEAR(card.center().x(), 50, 1);
  EXPECT_NEAR(card.center().y(), 300, 1);

  // This replaces the first window, so `shown` is not to be used from here on.
  open({1000, 800});
  WelcomeGuide* wide = guide({Step::map});
  ASSERT_TRUE(wide->target());
  EXPECT_NEAR(wide->target()->left(), 24, 1e-9);
  EXPECT_NEAR(wide->target()->right(), 912, 1e-9);
  EXPECT_NEAR(wide->target()->top(), 96, 1e-9);
  EXPECT_NEAR(wide->target()->bottom(), 464, 1e-9);
  // The target's centre is in the upper half: the card goes 16 below it.
  EXPECT_EQ(wide->card()->geometry().top(), 480);
  EXPECT_EQ(wide->card()->width(), WelcomeGuideCard::kMaxWidth);
}

TEST_F(WelcomeGuideTest, PinsStepHighlightsBothPinsOrTheOneLaidOut) {
  open({1000, 800});
  control(WelcomeGuideAnchor::scenePin, {930, 500, 42, 42});
  // Only the scene pin exists yet; the camera pin's lookup gives null and the target is the one
  // pin grown by 8.
  WelcomeGuide* alone = guide({Step::pins});
  EXPECT_EQ(alone->target(), QRectF(922, 492, 58, 58));

  QWidget* camera = control(WelcomeGuideAnchor::cameraPin, {930, 440, 42, 42});
  // A control that appears later is not announced to the guide, so the test asks for a new layout.
  // The pins now span y 440 to 542, which is 102, and 118 with the margins.
  alone->relayout();
  EXPECT_EQ(alone->target(), QRectF(922, 432, 58, 118));
  // A hidden pin button is not laid out: it drops out, and the guide follows.
  camera->hide();
  // No relayout() this time: the guide has to notice the hiding of a control it already points at.
  EXPECT_EQ(alone->target(), QRectF(922, 492, 58, 58));
}

TEST_F(WelcomeGuideTest, FirstStepAddsTheDragHintOnlyWhileThePanelIsPartlyOpen) {
  open({1000, 800});
  control(WelcomeGuideAnchor::dateTimePanel, {200, 600, 600, 200});
  for (const auto& [level, hint] : std::vector<std::pair<double, bool>>{{0, false}, {2, true}, {4, false}}) {
    SCOPED_TRACE(level);
    // Set before guide(), because the body text is read right after the guide is built.
    panelLevel = level;
    WelcomeGuide* shown = guide({Step::dateTimeOpen, Step::dateTimeScrub});
    EXPECT_TRUE(bodyText(*shown).contains("Drag this panel up"));
    EXPECT_EQ(bodyText(*shown).contains("Not fully open yet — drag up more."), hint);
    // Deleted by hand so that the next row's guide does not lie over this one in the same window.
    delete shown;
  }
}

TEST_F(WelcomeGuideTest, BarrierLeavesTheDateTimeTargetFreeAndCloseFinishes) {
  open({1000, 800});
  control(WelcomeGuideAnchor::dateTimePanel, {200, 600, 600, 200});
  control(WelcomeGuideAnchor::marker, {930, 300, 42, 42});
  WelcomeGuide* shown = guide({Step::dateTimeOpen, Step::marker});
  // The panel's top at 600 less the margin of 8 gives 592, where the barrier ends.
  EXPECT_EQ(shown->barrier()->geometry(), QRect(0, 0, 1000, 592));
  // Below the target's top the pointer reaches the panel; above it, the barrier.
  EXPECT_EQ(window->childAt(QPoint(500, 700)), controls[WelcomeGuideAnchor::dateTimePanel]);
  // childAt() returns the topmost child that would get the pointer, so these two checks cover the
  // actual routing and not just the barrier's geometry.
  EXPECT_EQ(window->childAt(QPoint(500, 100)), shown->barrier());
  // The target's centre lies in the lower half: the card's bottom is 16 above it.
  EXPECT_EQ(shown->card()->geometry().bottom() + 1, 592 - 16);
  EXPECT_TRUE(window->grab().save(common::testing::snapshotDir() + "/welcome_guide_date_time.png"));
  shown->next();
  settle();
  // The marker step is no date-time step, so the barrier covers the whole window again.
  EXPECT_EQ(shown->barrier()->geometry(), QRect(0, 0, 1000, 800));

  // The close button stands 8 below the top, 12 from the right.
  const QRect close = shown->closeButton()->geometry();
  EXPECT_EQ(close.top(), 8);
  // QRect::right() is the last column inside the rectangle, one less than the edge; hence the
  // extra 1, as with bottom() above.
  EXPECT_EQ(1000 - close.right() - 1, 12);
  EXPECT_EQ(shown->closeButton()->toolTip(), "Close");
  QTest::mouseClick(static_cast<QAbstractButton*>(shown->closeButton()), Qt::LeftButton);
  EXPECT_EQ(finished, 1);
}

// The clock is moved by hand and settle() is left out, since it would run the fade to its end. The
// card starts at 0, is strictly between at 110 ms and full at 220 ms; the shape of the curve is
// left open.
TEST_F(WelcomeGuideTest, CardFadesInOverItsTimeWhenTheStepChanges) {
  open({1000, 800});
  WelcomeGuide* shown = guide({Step::map, Step::pins});
  EXPECT_DOUBLE_EQ(shown->cardOpacity(), 1.0);
  shown->next();
  EXPECT_DOUBLE_EQ(shown->cardOpacity(), 0.0);
  clock.advance(110ms);
  EXPECT_GT(shown->cardOpacity(), 0.0);
  EXPECT_LT(shown->cardOpacity(), 1.0);
  clock.advance(110ms);
  EXPECT_DOUBLE_EQ(shown->cardOpacity(), 1.0);
}

// Two painters without a target count as equal, and a shift of 2 px is enough for a repaint.
TEST(SpotlightPainterTest, RepaintsOnlyForAnotherTarget) {
  const SpotlightPainter none{};
  const SpotlightPainter at{QRectF(10, 10, 50, 50)};
  EXPECT_FALSE(SpotlightPainter{}.shouldRepaint(none));
  EXPECT_TRUE(at.shouldRepaint(none));
  EXPECT_FALSE((SpotlightPainter{QRectF(10, 10, 50, 50), 8, 0.3}).shouldRepaint(at));
  EXPECT_TRUE((SpotlightPainter{QRectF(12, 10, 50, 50)}).shouldRepaint(at));
}

}  // namespace
}  // namespace orvane::home
