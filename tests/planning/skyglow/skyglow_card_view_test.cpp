/*
 * Shows the skyglow card and its smaller parts in a real window and checks the texts, tool tips
 * and child widgets a user would meet. The Bortle readout, the view switch and the panorama's
 * repaint rule are tested alone; the card runs against a local tile server. Its loader waits at a
 * gate, so a test can look at the loading state, then open the gate and poll until the card has
 * changed. Place and brightness live in process-wide objects and have to be set before the card is
 * shown, because showing it starts the load.
 */
#include "planning/skyglow/ui/skyglow_card_view.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <memory>

#include "common/context/planning_context.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/cards/card_elements.h"
#include "common/widgets/cards/source_failure_line.h"
#include "common/widgets/view_test_support.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "planning/milky_way/ui/sky_dome_view.h"
#include "planning/skyglow/ports.h"
#include "planning/skyglow/ui/skyglow_bortle_readout.h"
#include "planning/skyglow/ui/skyglow_dome_card.h"
#include "planning/skyglow/ui/skyglow_panorama_painter.h"
#include "planning/skyglow/ui/skyglow_view_switch.h"
#include "platform/core/async.h"
#include "platform/core/microtask_queue.h"
#include "skyglow_test_fixture.h"
#include "support/async_test_helpers.h"
#include "support/scoped_port_fill.h"

namespace orvane::planning {
namespace {

constexpr double kLatitude = 47.37, kLongitude = 8.54;  // Zurich, night-light tile (67, 44)

// Three rounds, because one step can queue work for another: a microtask may replace widgets,
// whose deletion and layout then wait as events. Deferred deletions are sent by type, since plain
// event processing does not deliver them here.
void settle() {
  for (int i = 0; i < 3; ++i) {
    platform::drainMicrotasks();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
  }
}

// A window that speaks English.
struct EnglishWindow {
  EnglishWindow() {
    window.resize(380, 520);
    // Comes before any child is added, so widgets built inside the window find the English
    // messages.
    common::LocalizationScope::provide(&window, l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    column = new QVBoxLayout(&window);
  }
  // Writes a picture for a person to look at; no check reads it back.
  void snapshot(const char* name) { window.grab().save(common::testing::snapshotDir() + "/" + name + ".png"); }
  QWidget window;
  QVBoxLayout* column = nullptr;
};

class SkyglowBortleReadoutTest : public ::testing::Test {
 protected:
  // The body runs before the members are destroyed, so the readout in the window is still alive
  // when the brightness changes back.
  ~SkyglowBortleReadoutTest() override { SkyglowLayerState::instance().brightness.setValue(before); }
  std::optional<double> before = SkyglowLayerState::instance().brightness.value();
  EnglishWindow english;
};

TEST_F(SkyglowBortleReadoutTest, ShowsTheClassOfTheBrightnessAndFollowsIt) {
  auto* readout = new SkyglowBortleReadout(&english.window);
  english.column->addWidget(readout);
  english.window.show();
  struct Case {
    std::optional<double> brightness;  // mcd/m²
    const char* text;
  };
  // No value and -1 both read as unknown, while 0 is a real brightness and gives class 1.
  const Case cases[] = {
      {std::nullopt, "Bortle Scale: --"}, {-1.0, "Bortle Scale: --"}, {0.0, "Bortle Scale: 1"},
      {0.001, "Bortle Scale: 1"},         {0.01, "Bortle Scale: 2"},  {1.0, "Bortle Scale: 5"},
      {10.0, "Bortle Scale: 9"},
  };
  for (const Case& c : cases) {
    SkyglowLayerState::instance().brightness.setValue(c.brightness);
    // Read straight after setValue with no settling, so the readout has to update within the
    // notifier's own call.
    EXPECT_EQ(readout->toolTip(), QString::fromUtf8(c.text));
  }
}

// A switch started with false has the panorama selected, and clicking that segment still reports
// false. The callback is therefore no sign of a change, and the receiver has to cope with a
// repeated value.
TEST(SkyglowViewSwitchTest, EachSegmentCallsBackWithItsValueTheSelectedOneToo) {
  EnglishWindow english;
  std::vector<bool> calls;
  auto* view = new SkyglowViewSwitch(false, [&](bool showDome) { calls.push_back(showDome); }, &english.window);
  english.column->addWidget(view);
  english.window.show();
  settle();
  EXPECT_EQ(view->height(), 33);
  EXPECT_EQ(view->panoramaSegment()->height(), 29);
  EXPECT_TRUE(view->panoramaSegment()->selected());
  EXPECT_FALSE(view->domeSegment()->selected());
  EXPECT_EQ(view->panoramaSegment()->text(), "Panorama");
  EXPECT_EQ(view->domeSegment()->text(), "Dome");
  view->panoramaSegment()->click();
  view->domeSegment()->click();
  view->domeSegment()->click();
  EXPECT_EQ(calls, (std::vector<bool>{false, true, true}));
  // Sets the selection from outside, the way an owner passes its own state back to the switch.
  view->setShowDome(true);
  EXPECT_TRUE(view->domeSegment()->selected());
  EXPECT_FALSE(view->panoramaSegment()->selected());
}

// Domes are compared by pointer, not by content: an equal copy repaints, the same object does not.
TEST(SkyglowPanoramaPainterTest, RepaintsForAnotherDomeObjectOrTimeOnly) {
  const auto dome = std::make_shared<const SkyglowDome>();
  const base::DateTime eight = base::DateTime::fromMillisecondsSinceEpoch(1'782'590'400'000);
  const SkyglowPanoramaInputs before{.dome = dome, .time = eight, .latitude = 47.0, .longitude = 8.0};
  struct Case {
    const char* change;
    SkyglowPanoramaInputs after;
    bool repaint;
  };
  // One millisecond is enough to repaint. The place alone is not, so whatever the strip draws from
  // the coordinates changes on screen only with a new dome or time.
  const Case cases[] = {
      {"nothing", before, false},
      {"an equal dome, another object",
       {.dome = std::make_shared<const SkyglowDome>(*dome), .time = eight, .latitude = 47.0, .longitude = 8.0}, true},
      {"the time", {.dome = dome, .time = base::DateTime::fromMillisecondsSinceEpoch(1'782'590'400'001), .latitude = 47.0, .longitude = 8.0}, true},
      {"the place", {.dome = dome, .time = eight, .latitude = 46.0, .longitude = 9.0}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(skyglowPanoramaNeedsRepaint(before, c.after), c.repaint) << c.change;
}

// The card of the card list against the local tile server, its loads held at
// a gate so that the loading state can be seen.
class SkyglowCardViewTest : public SkyglowServiceTest {
 protected:
  SkyglowCardViewTest() {
    placeBefore = common::PlanningContext::instance().place().value();
    // The 3 x 3 tiles around (67, 44) that a load for this place asks for.
    serveNightLights({66, 67, 68}, {43, 44, 45});
    nightLights = [](int d, int column, int row) -> std::optional<std::string> {
      if (d >= 2) return std::nullopt;
      const bool city = column == 67 && row == 44;
      return pngOf(256, 256,
                   [&](int x, int y) { return city && x >= 120 && x < 130 && y >= 206 && y < 216 ? 250 : 3; });
    };
    elevation = [](const std::string&) -> std::optional<std::string> {
      return elevationReply([](int, int) { return std::int16_t(400); });
    };
    common::PlanningContext::instance().place().setValue(common::GeoPoint{kLatitude, kLongitude});
    brightnessBefore = SkyglowLayerState::instance().brightness.value();
    SkyglowLayerState::instance().brightness.setValue(1.0);  // Bortle 5: the glow counts
  }
  // The card is deleted before the place is put back, so that this change cannot start another
  // load in it. Opening the gate lets a load that still waits there go on. Deleting a null view,
  // after a test that removed its own, does nothing.
  ~SkyglowCardViewTest() override {
    SkyglowLayerState::instance().brightness.setValue(brightnessBefore);
    delete view;
    open = true;
    settle();
    common::PlanningContext::instance().place().setValue(placeBefore);
  }

  // Adds the stretch after the card as the last layout item; a test that shows several cards has
  // to take it out again itself. The window owns the card through its parent link, and deleting
  // the card earlier also takes it out of the window.
  void showCard() {
    view = new SkyglowCardView(&english.window);
    english.column->addWidget(view);
    english.column->addStretch(1);
    english.window.show();
    settle();
  }
  // The texts of the failure lines on screen (lines of earlier builds wait
  // hidden for their deletion).
  QStringList failures() const {
    QStringList texts;
    // dynamic_cast: the line has no meta-object of its own for findChildren.
    for (QWidget* child : view->findChildren<QWidget*>()) {
      // Asks for visibility relative to the card, so lines hidden while they wait for deletion are
      // left out.
      if (auto* line = dynamic_cast<common::SourceFailureLine*>(child); line && line->isVisibleTo(view)) {
        texts << line->text();
      }
    }
    return texts;
  }
  // Settles before every look, because the conditions read rebuilt widgets as well as state.
  // Returns false after ten seconds, so callers assert on it.
  bool waitFor(const std::function<bool()>& condition) {
    return testing::runLoopUntil(
        [&] {
          settle();
          return condition();
        },
        std::chrono::seconds(10));
  }

  bool open = false;  // the gate of the loads
  bool timingOut = false;
  // The coroutine reaches the fixture through the stored lambda after each wait, so this fill must
  // stay in place until the load has ended.
  testing::ScopedPortFill<SkyglowDomeLoaderPort> loader{
      skyglowDomeLoaderPort, [this](SkyglowDomeLoaderPort& port) {
        port.loadSkyglowDome = [this](double lat, double lng, bool force) -> QCoro::Task<SkyglowDome> {
          while (!open) co_await platform::delay(std::chrono::milliseconds(5));
          // Checked after the gate, so a test may switch it on at any moment before the load gets
          // through.
          if (timingOut) throw platform::TimeoutError(std::chrono::milliseconds(500));
          co_return co_await getSkyglowAt(lat, lng, force);
        };
      }};
  EnglishWindow english;
  SkyglowCardView* view = nullptr;
  std::optional<common::GeoPoint> placeBefore;
  std::optional<double> brightnessBefore;
};

// SkyDomeView has no meta-object of its own, so findChild can not tell it.
bool holdsSkyDome(const QWidget* parent) {
  for (QWidget* child : parent->findChildren<QWidget*>()) {
    if (dynamic_cast<SkyDomeView*>(child)) return true;
  }
  return false;
}

TEST_F(SkyglowCardViewTest, LoadsWhenShownKeepsTheDomeOnAFailureAndShowsTheSkyDome) {
  showCard();
  // The gate is still closed, so the load cannot have finished and the loading text stays put for
  // the check and the picture.
  EXPECT_TRUE(view->state().loading);
  EXPECT_EQ(view->card()->statusTexts(), QStringList{"Reading the city-lights image around you…"});
  english.snapshot("skyglow_card_loading");

  open = true;
  ASSERT_TRUE(waitFor([&] { return view->state().dome.has_value(); }));
  ASSERT_FALSE(view->card()->statusTexts().isEmpty());
  // The lit block lies almost due east of the place. The height that follows in the text is left
  // open here.
  EXPECT_TRUE(view->card()->statusTexts()[0].startsWith("Brightest glow dome: E")) << view->card()->statusTexts()[0].toStdString();
  const auto* strip = view->findChild<SkyglowPanoramaPainter*>(QStringLiteral("skyglowPanorama"));
  ASSERT_NE(strip, nullptr) << "the panorama strip is the first view";
  EXPECT_EQ(strip->height(), SkyglowPanoramaPainter::kHeight);
  EXPECT_GT(strip->width(), 300) << "the card's full width";
  english.snapshot("skyglow_card_data");

  // A refresh that times out keeps the dome and shows one error line.
  timingOut = true;
  view->card()->refreshButton()->button()->click();
  ASSERT_TRUE(waitFor([&] { return !failures().isEmpty(); }));
  EXPECT_EQ(failures(),
            QStringList{"Couldn't load NASA GIBS data — Request timed out · showing the last answer, 1m old"});
  // The failure must end the spinning and leave the dome; the error line stands beside the old
  // answer instead of replacing it.
  EXPECT_TRUE(view->state().dome.has_value());
  EXPECT_FALSE(view->state().refreshing);
  english.snapshot("skyglow_card_error_with_last_dome");

  view->findChild<SkyglowViewSegment*>(QStringLiteral("skyglowViewDome"))->click();
  // Waits for the widget itself, since the flag in the state says nothing about what has been
  // built.
  ASSERT_TRUE(waitFor([&] { return holdsSkyDome(view); }));
  EXPECT_TRUE(view->state().showDome);
  english.window.resize(380, 760);
  settle();
  english.snapshot("skyglow_card_dome_view");
}

// Night-light tiles that all fail give no dome: the card names the imagery
// service and why, and never claims a dark horizon.
TEST_F(SkyglowCardViewTest, EveryNightLightRequestFailingIsSaidNotReadAsADarkSky) {
  open = true;
  std::string deadBase;
  {
    // The server lives for this block only; its address is kept after it has gone, which gives a
    // port where nobody answers.
    testing::LocalHttpServer gone;
    deadBase = gone.baseUrl();
  }
  struct Case {
    const char* name;
    std::function<void()> arrange;
    const char* reason;
  };
  // The case that replaces nightLights has to stay last, because the cleanup below resets the
  // status and the address but not the image.
  const Case cases[] = {
      {"HTTP 500", [this] { nightLightStatus = 500; }, "Server error, try again later"},
      {"connection refused",
       [&deadBase] { platform::Preferences::instance().setString(kGibsBaseUrlKey, deadBase); },
       "Can't reach server — try another network"},
      {"no image", [this] { nightLights = [](int, int, int) { return std::optional<std::string>("<html>"); }; },
       "Unexpected data format"},
  };
  const QString clean = "No significant city glow within ~200 km — dark horizon all around.";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Must come before showCard, which already starts the load.
    c.arrange();
    showCard();
    ASSERT_TRUE(waitFor([&] { return !view->state().loading && !failures().isEmpty(); }));
    EXPECT_FALSE(view->state().dome);
    // With no earlier dome the text ends at the reason, without the part about showing the last
    // answer.
    EXPECT_EQ(failures(), QStringList{QString("Couldn't load NASA GIBS data — ") + c.reason});
    EXPECT_FALSE(view->card()->statusTexts().contains(clean));
    if (c.name == std::string("HTTP 500")) english.snapshot("skyglow_card_failed");
    delete view;
    view = nullptr;
    // The card's own item left the layout with the card, so the last item is now the stretch.
    // takeAt hands it over, and it has to be deleted here.
    delete english.column->takeAt(english.column->count() - 1);  // the stretch
    nightLightStatus.reset();
    platform::Preferences::instance().setString(kGibsBaseUrlKey, server.baseUrl());
    // Memory and disk are both emptied, so the next case has to ask the server and cannot pass on
    // stored tiles.
    forgetSkyglowMemories();
    std::filesystem::remove_all(cacheFolder());
  }

  // Tiles that answer again give the dome and take the failure away.
  nightLights = [](int d, int column, int row) -> std::optional<std::string> {
    if (d >= 2) return std::nullopt;
    const bool city = column == 67 && row == 44;
    return pngOf(256, 256, [&](int x, int y) { return city && x >= 120 && x < 130 && y >= 206 && y < 216 ? 250 : 3; });
  };
  showCard();
  ASSERT_TRUE(waitFor([&] { return view->state().dome.has_value(); }));
  EXPECT_TRUE(failures().isEmpty());
  EXPECT_TRUE(view->card()->statusTexts()[0].startsWith("Brightest glow dome: E"));
}

TEST_F(SkyglowCardViewTest, WithoutAPlaceTheCardShowsItsEmptyStateWithoutAnError) {
  // Replaces the place set by the fixture and comes before showCard, so the first load already
  // finds none.
  common::PlanningContext::instance().place().setValue(std::nullopt);
  showCard();
  // The gate is never opened in this test, so loading can end only if the load stops before it
  // reaches the loader.
  ASSERT_TRUE(waitFor([&] { return !view->state().loading; }));
  EXPECT_FALSE(view->state().dome);
  EXPECT_TRUE(failures().isEmpty());
  EXPECT_EQ(view->card()->statusTexts(), QStringList{"Location is not available."});
  EXPECT_TRUE(server.requests().empty());
  english.snapshot("skyglow_card_empty");
}

}  // namespace
}  // namespace orvane::planning
