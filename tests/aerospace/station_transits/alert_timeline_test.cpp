/*
 * Clicks through the alert timeline widget on a 300 × 170 host and checks where its chips and
 * pointer sit, which lead picker is open and which callbacks fire. The fixture gives the host a
 * theme and English texts, builds the view as its child and collects reported markers and leads in
 * vectors. One test uses an editable timeline without an engine, the other a locked timeline whose
 * pointer follows a running capture engine. The engine's time comes from a process-wide clock
 * function that the second test sets and TearDown clears.
 */
#include "aerospace/station_transits/ui/alert_timeline.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QPushButton>
#include <QTest>

#include "aerospace/station_transits/transit_capture_engine.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/value_wheel.h"
#include "common/widgets/sheets/value_picker.h"
#include "common/widgets/view_test_support.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"

namespace orvane::aerospace {
namespace {

using base::Duration;
using M = TransitAlertMarker;

class AlertTimelineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::provideScope(&host, std::make_shared<platform::ui::Theme>());
    common::LocalizationScope::provide(&host, orvane::l10n::cards::makeLocaleMessages("en"),
                                       orvane::l10n::viviz::makeLocaleMessages("en"));
    QPalette palette = host.palette();
    // The theme background is filled in on the host itself, so a grabbed picture shows the view on
    // its real ground.
    palette.setColor(QPalette::Window, platform::ui::Theme::of(&host).colors().background);
    host.setPalette(palette);
    host.setAutoFillBackground(true);
  }
  // The clock function captures this fixture, so it must not stay installed once the fixture is
  // destroyed.
  void TearDown() override { setTransitCaptureClock(nullptr); }

  // Makes the view with leads of 120 s and 30 s and a 30 s capture. The host owns it through the
  // Qt parent link, so tests do not delete it.
  AlertTimeline* timeline(bool editable, std::shared_ptr<TransitCaptureEngine> engine = nullptr) {
    AlertTimelineParams p;
    p.readyLead = Duration::seconds(120);
    p.warmupLead = Duration::seconds(30);
    p.captureDuration = Duration::seconds(30);
    p.selectedMarker = M::press;
    p.editable = editable;
    p.onMarker = [this](M m) { markers.push_back(m); };
    if (editable) p.onLeads = [this](Duration r, Duration w) { leads.emplace_back(r.inSeconds(), w.inSeconds()); };
    p.engine = std::move(engine);
    auto* view = new AlertTimeline(std::move(p), &host);
    host.resize(300, 170);
    view->resize(300, 170);
    // Shown after the view is made: Qt shows existing children together with their parent, while a
    // child added to a visible parent stays hidden.
    host.show();
    return view;
  }
  // Processes pending events first so that layout changes reach the picture. Only the saving is
  // checked; the image is not compared with anything.
  void snapshot(QWidget&, const char* name) {
    QCoreApplication::processEvents();
    EXPECT_TRUE(host.grab().save(common::testing::snapshotDir() + "/" + name + ".png"));
  }

  platform::ui::ManualAnimationClock clock;
  QWidget host;
  std::vector<M> markers;
  std::vector<std::pair<std::int64_t, std::int64_t>> leads;
};

TEST_F(AlertTimelineTest, ChipsSitWhereTheirMomentsAreAndOpenTheLeadPickers) {
  auto view = timeline(true);
  // The press chip ends flush with the right edge, 300 − 60 = 240, and the warmup chip keeps a gap
  // of 4 before it: 240 − 74 − 4 = 162.
  EXPECT_EQ(view->chip(M::ready)->x(), 0);
  EXPECT_EQ(view->chip(M::warmup)->x(), 162);
  EXPECT_EQ(view->chip(M::press)->x(), 240);
  EXPECT_FALSE(view->pointerLeft()) << "no engine, no pointer";
  snapshot(*view, "alert_timeline_editable");

  QTest::mouseClick(view->chip(M::ready), Qt::LeftButton);
  EXPECT_EQ(markers, (std::vector<M>{M::ready}));
  EXPECT_EQ(view->openMarker(), M::ready);
  ASSERT_TRUE(view->leadPicker());
  snapshot(*view, "alert_timeline_ready_picker");
  auto* ready = dynamic_cast<common::ValuePicker<int>*>(view->leadPicker());
  ASSERT_NE(ready, nullptr);
  EXPECT_EQ(ready->effectiveValues().size(), 13u);
  EXPECT_EQ(ready->params().value, 120);
  EXPECT_EQ(ready->params().labelOf(90), "1m 30s");
  // Calls the settle callback directly instead of scrolling. The 13 choices run from 60 to 180 s,
  // 10 s apart, so index 3 is 60 + 3 × 10 = 90.
  ready->wheel()->onSettled(3);  // 90 s
  EXPECT_EQ(leads, (std::vector<std::pair<std::int64_t, std::int64_t>>{{90, 30}}));
  QTest::mouseClick(view->chip(M::press), Qt::LeftButton);
  EXPECT_EQ(view->openMarker(), std::nullopt) << "press has no lead and closes the picker";
  EXPECT_FALSE(view->leadPicker());
  QTest::mouseClick(view->chip(M::warmup), Qt::LeftButton);
  EXPECT_EQ(view->openMarker(), M::warmup);
  auto* warmup = dynamic_cast<common::ValuePicker<int>*>(view->leadPicker());
  ASSERT_NE(warmup, nullptr);
  EXPECT_EQ(warmup->effectiveValues().size(), 21u);
  EXPECT_EQ(warmup->params().labelOf(25), "25s");
  // The 21 choices start at 20 s and go up by 1 s, so index 5 is 25.
  warmup->wheel()->onSettled(5);  // 25 s
  // The ready lead is 120 again, not the 90 reported earlier: the view reports a change but keeps
  // the leads it was built with.
  EXPECT_EQ(leads.back(), (std::pair<std::int64_t, std::int64_t>{120, 25}));
  QTest::mouseClick(view->chip(M::warmup), Qt::LeftButton);
  EXPECT_EQ(view->openMarker(), std::nullopt);
  QTest::mouseClick(view->chip(M::ready), Qt::LeftButton);
  auto* close = view->findChild<QPushButton*>("leadPickerClose");
  ASSERT_NE(close, nullptr);
  close->click();
  EXPECT_EQ(view->openMarker(), std::nullopt) << "the close button";
  EXPECT_FALSE(view->leadPicker());
}

TEST_F(AlertTimelineTest, WhileArmedTheChipsAreDimmedAndThePointerFollowsTheEngine) {
  const auto transit = base::DateTime::utc(2026, 7, 1, 21, 30);
  // The capture is centred on the transit: 30 s long, it starts 15 s before it, which is the 15 in
  // the start time below.
  const TransitCaptureSettings settings{AirplaneCaptureMode::off, 600, 40, false, Duration::seconds(30),
                                        Duration::seconds(30)};
  // 45 s before the capture start.
  const auto start = transit.subtract(Duration::seconds(15 + 45));
  setTransitCaptureClock([this, start] { return start.add(Duration::microseconds(clock.now().count())); });
  auto engine = std::make_shared<TransitCaptureEngine>(TransitCaptureTarget{transit, "ISS (TLE)", "sun"}, nullptr,
                                                       settings);
  auto view = timeline(false, engine);
  EXPECT_FALSE(view->pointerLeft()) << "an idle engine shows no pointer";
  startTransitCaptureEngine(engine);
  ASSERT_TRUE(view->pointerLeft());
  // The strip covers 120 s of lead and 30 s of capture. With 45 s to go the pointer is at (120 −
  // 45) / 150 = 0.5, and the 14 centres it on that point.
  EXPECT_DOUBLE_EQ(*view->pointerLeft(), 0.5 * 300 - 14);
  // The chip is disabled while the timeline is not editable, and Qt delivers no clicks to a
  // disabled widget.
  QTest::mouseClick(view->chip(M::ready), Qt::LeftButton);
  EXPECT_TRUE(markers.empty());
  EXPECT_FALSE(view->openMarker());
  EXPECT_FALSE(view->chip(M::ready)->isEnabled());
  snapshot(*view, "alert_timeline_armed_countdown");
  disposeTransitCaptureEngine(*engine);
}

}  // namespace
}  // namespace orvane::aerospace
