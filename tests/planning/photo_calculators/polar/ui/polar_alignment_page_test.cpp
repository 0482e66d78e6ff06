/*
 * Drives the polar alignment tool through real widgets, in two layers. The first fixture opens the
 * page through the navigator and checks it against process-wide state: the preferences, the
 * planning location and the live clock tick. The second reuses that window but builds the
 * single-star section alone, with sources that read the fixture's own fields, so a test can change
 * the targets between steps. Widgets are rebuilt and deleted through queued work, so tests call
 * settle() after an action and look children up again by name.
 */
#include "planning/photo_calculators/polar/ui/polar_alignment_page.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <memory>

#include "common/context/live_clock_tick.h"
#include "common/context/planning_context.h"
#include "common/context/planning_place.h"
#include "support/async_test_helpers.h"
#include "common/format/value_formatters.h"
#include "common/widgets/controls/bound_number_field.h"
#include "common/widgets/controls/choice_field.h"
#include "common/widgets/controls/tool_page_controls.h"
#include "common/widgets/view_test_support.h"
#include "home/front_page/ui/routes.h"
#include "home/front_page/ui/tool_card_page.h"
#include "map/overlays/sky_and_alignment/sky_catalogue.h"
#include "planning/photo_calculators/polar/core/polar_clock_hand.h"
#include "planning/photo_calculators/polar/ui/single_star_alignment.h"
#include "platform/core/async.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route.h"
#include "root/locales/root_localization.h"
#include "home/front_page/front_page_registration.h"
#include "root/startup/install_l10n.h"
#include "planning/planning_module.h"

namespace orvane::planning {
namespace {

QString snapshot(const char* name) { return common::testing::snapshotDir() + "/" + name; }

// A window with the root's messages and a navigator, where the tool card is
// opened the way the front page's tile opens it.
class PolarAlignmentPageTest : public ::testing::Test {
 protected:
  // Preferences and the planning location outlive a test, so both are reset here. Without that, a
  // reticle stored by one test or the southern location of another would change the defaults the
  // next one expects. The localization and the routes are in place before a page is pushed, since
  // the pages take their texts and names from them.
  void SetUp() override {
    root::installL10nPorts();
    home::registerFrontPage();
    planning::registerPlanningModule();
    platform::Preferences::instance().clear();
    common::markHomeScreenStateCreated();
    common::setPlanningLocation({51.4779, 0.0});
    window = std::make_unique<QWidget>();
    window->resize(480, 1400);
    root::provideRootLocalization(window.get());
    navigator = new platform::ui::Navigator(window.get());
    navigator->resize(480, 1400);
    home::registerFrontPageRoutes(navigator->routeRegistry());
    window->show();
    // The star list loaded first, so no page waits on it when a test ends.
    platform::runDetached(map::ensureSkyCatalogueLoaded());
    // The pointer stays null until the load has finished. A fatal failure in SetUp skips the test
    // body, so no test runs without the stars.
    ASSERT_TRUE(orvane::testing::runLoopUntil([] { return map::loadedSkyStars() != nullptr; }));
  }

  void TearDown() override {
    // The window goes first and takes its child widgets along, then the work they left queued is
    // run while the animation clock still exists.
    window.reset();
    platform::drainMicrotasks();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Pushes the route, lets the transition finish and unwraps the card page down to its body. A
  // wrong route, page or body type gives null, which is why callers assert on the result before
  // using it.
  PolarAlignmentPage* openToolCard() {
    platform::runDetached(navigator->pushNamed(home::kToolCardRoute, {{"id", "polar_alignment"}}));
    settle();
    const platform::ui::Route* shown = navigator->currentRoute();
    if (shown == nullptr || shown->name() != home::kToolCardRoute) return nullptr;
    auto* page = dynamic_cast<home::ToolCardPage*>(shown->page());
    return page ? dynamic_cast<PolarAlignmentPage*>(page->body()) : nullptr;
  }

  // One kind of work can queue another: a finished animation may resume a task, which may post an
  // event, which may delete a widget. Several rounds let such chains run out. Deferred deletes are
  // sent explicitly because processEvents() does not deliver them here.
  void settle() {
    for (int i = 0; i < 4; ++i) {
      clock.settle();
      platform::drainMicrotasks();
      QCoreApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }

  template <typename T>
  T* child(const QWidget* root, const char* name) {
    return root->findChild<T*>(QString::fromLatin1(name));
  }

  // A missing row gives a text with its name, so a failed comparison says which row was absent
  // instead of crashing on null.
  QString rowValue(const QWidget* root, const char* name) {
    auto* row = child<common::LabeledValueRow>(root, name);
    return row ? row->params().value : QString("<missing %1>").arg(name);
  }

  platform::ui::ManualAnimationClock clock;
  std::unique_ptr<QWidget> window;
  // Owned by the window as its child, so it must not be used after TearDown has reset the window.
  platform::ui::Navigator* navigator = nullptr;
};

TEST_F(PolarAlignmentPageTest, TheToolCardShowsTheQuickReferenceWithTheDefaultReticle) {
  PolarAlignmentPage* page = openToolCard();
  ASSERT_NE(page, nullptr);
  PolarClockPage* clockPage = page->clockPage();
  ASSERT_NE(clockPage, nullptr);
  EXPECT_FALSE(clockPage->mirror());
  EXPECT_EQ(clockPage->rotationDeg(), 180);
  EXPECT_TRUE(clockPage->decimalClock());

  auto* altitude = child<common::ResultTile>(clockPage, "axisAltitudeTile");
  ASSERT_NE(altitude, nullptr);
  // The latitude 51.4779 rounded to one decimal.
  EXPECT_EQ(altitude->params().value, "51.5°");
  EXPECT_EQ(altitude->params().detail, "same as latitude");
  auto* bearing = child<common::ResultTile>(clockPage, "axisBearingTile");
  ASSERT_NE(bearing, nullptr);
  EXPECT_EQ(bearing->params().value, "0°");
  EXPECT_EQ(bearing->params().detail, "true north");
  EXPECT_EQ(rowValue(clockPage, "guideStarRow"), "Polaris");

  // The star's place depends on the time of the run, so the expected texts are worked out from the
  // reference the page itself used, not from fixed numbers.
  const PolarQuickReference& q = clockPage->reference();
  const double shown = polarClockHandHours(false, 180, q.clockPositionHours);
  EXPECT_EQ(rowValue(clockPage, "clockPositionRow"), QString::fromStdString(formatClockDecimal(shown)));
  EXPECT_EQ(rowValue(clockPage, "offsetRow"), QString::fromStdString(common::formatDegrees(q.offsetFromPoleDeg)));
  EXPECT_EQ(rowValue(clockPage, "starAltAzRow"), QString::fromStdString(common::formatDegrees(q.starAltitudeDeg) +
                                                                        " alt · " +
                                                                        common::formatDegrees(q.starAzimuthDeg) + " az"));
  // The dot is drawn at the displayed position: the view paints the page's settings.
  auto* view = child<PolarClockView>(clockPage, "polarClockView");
  ASSERT_NE(view, nullptr);
  // The view gets the unturned clock position and applies rotation and mirror itself, whereas the
  // row text above already has both applied. Passing the displayed hours here would turn the dot
  // twice.
  EXPECT_DOUBLE_EQ(view->face().clock, q.clockPositionHours);
  EXPECT_EQ(view->face().rotationDegrees, 180);
  EXPECT_FALSE(view->face().mirrored);
  EXPECT_NE(child<QWidget>(clockPage, "singleStarAlignment"), nullptr);
  EXPECT_TRUE(window->grab().save(snapshot("polar_alignment_north.png")));
}

TEST_F(PolarAlignmentPageTest, SouthOfTheEquatorTheGuideStarIsSigmaOctantis) {
  // Set before the page opens, so its first build already uses the southern latitude. The tile
  // shows 33.9° without the sign, since the southern axis is as high above the horizon as the
  // latitude is far from the equator.
  common::setPlanningLocation({-33.9, 18.4});
  PolarAlignmentPage* page = openToolCard();
  ASSERT_NE(page, nullptr);
  auto* bearing = child<common::ResultTile>(page, "axisBearingTile");
  ASSERT_NE(bearing, nullptr);
  EXPECT_EQ(bearing->params().value, "180°");
  EXPECT_EQ(bearing->params().detail, "true south");
  EXPECT_EQ(child<common::ResultTile>(page, "axisAltitudeTile")->params().value, "33.9°");
  EXPECT_EQ(rowValue(page, "guideStarRow"), "Sigma Octantis");
  EXPECT_TRUE(window->grab().save(snapshot("polar_alignment_south.png")));
}

TEST_F(PolarAlignmentPageTest, BeforeStartUpMadeTheLocationStateOnlyTheWaitingTextShows) {
  // The callback reports that the location state does not exist yet, so the page builds no clock
  // page. The window owns this page and deletes it in TearDown.
  auto* page = new PolarAlignmentPage([] { return false; }, window.get());
  page->resize(480, 400);
  page->show();
  settle();
  EXPECT_EQ(page->clockPage(), nullptr);
  auto* waiting = child<QLabel>(page, "noLocation");
  ASSERT_NE(waiting, nullptr);
  EXPECT_EQ(waiting->text(), "Waiting for location…");
  EXPECT_TRUE(page->grab().save(snapshot("polar_alignment_waiting.png")));
}

TEST_F(PolarAlignmentPageTest, StoredReticleSettingsAreNormalisedOnLoad) {
  struct Case {
    std::int64_t mirror, rotation, decimal;
    bool mirrored;
    int shownRotation;
    bool decimalClock;
  };
  // Rotations are wrapped into one turn and must then be a quarter turn: -90 becomes 270, 450
  // becomes 90 and 360 becomes 0, while 45 falls back to 0 and not to the default of 180. The two
  // flags differ: a mirror of 2 counts as off, but a decimal value of 7 counts as on.
  const Case cases[] = {
      {1, 90, 1, true, 90, true},  {2, 45, 0, false, 0, false},   // a mirror of 2 is not mirrored
      {0, -90, 1, false, 270, true}, {0, 450, 7, false, 90, false},
      {1, 270, 1, true, 270, true}, {0, 360, 1, false, 0, true},
  };
  auto& prefs = platform::Preferences::instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rotation);
    prefs.setInt("polar.mirror", c.mirror);
    prefs.setInt("polar.rotation", c.rotation);
    prefs.setInt("polar.decimalClock", c.decimal);
    // Built after the values are stored, because the page takes its settings from the preferences
    // when it is constructed.
    PolarClockPage page({}, window.get());
    EXPECT_EQ(page.mirror(), c.mirrored);
    EXPECT_EQ(page.rotationDeg(), c.shownRotation);
    EXPECT_EQ(page.decimalClock(), c.decimalClock);
  }
}

TEST_F(PolarAlignmentPageTest, ReticleChangesAreShownAtOnceAndStored) {
  PolarAlignmentPage* page = openToolCard();
  ASSERT_NE(page, nullptr);
  PolarClockPage* clockPage = page->clockPage();
  auto& prefs = platform::Preferences::instance();
  // The page moves Polaris on as the clock runs, so each check reads the
  // position the rows were built from.
  const auto shownHours = [&] { return polarClockHandHours(true, 90, clockPage->reference().clockPositionHours); };

  // A tap anywhere on the mirror row mirrors the dot.
  auto* mirrorRow = child<MirrorPreviewRow>(clockPage, "mirrorPreviewRow");
  ASSERT_NE(mirrorRow, nullptr);
  QTest::mouseClick(mirrorRow, Qt::LeftButton, {}, QPoint(40, mirrorRow->height() / 2));
  settle();
  EXPECT_TRUE(clockPage->mirror());
  EXPECT_EQ(prefs.getInt("polar.mirror"), 1);
  EXPECT_TRUE(child<PolarClockView>(clockPage, "polarClockView")->face().mirrored);

  // The rotation segments: 0, 90, 180, 270 in this order.
  auto* rotation = child<common::SegmentedPickerView>(clockPage, "rotationPicker");
  ASSERT_NE(rotation, nullptr);
  EXPECT_EQ(rotation->selectedIndex(), 2);
  // Segment 2 is the default 180°, so a click in the middle of segment 1 selects 90°.
  QTest::mouseClick(rotation, Qt::LeftButton, {}, rotation->segmentRect(1).center().toPoint());
  settle();
  EXPECT_EQ(clockPage->rotationDeg(), 90);
  EXPECT_EQ(prefs.getInt("polar.rotation"), 90);
  EXPECT_EQ(child<PolarClockView>(clockPage, "polarClockView")->face().rotationDegrees, 90);
  EXPECT_EQ(rowValue(clockPage, "clockPositionRow"), QString::fromStdString(formatClockDecimal(shownHours())));

  // Tapping the clock position switches to hour:minute, and back.
  clockPage->toggleDecimalClock();
  settle();
  EXPECT_FALSE(clockPage->decimalClock());
  EXPECT_EQ(prefs.getInt("polar.decimalClock"), 0);
  EXPECT_EQ(rowValue(clockPage, "clockPositionRow"), QString::fromStdString(formatClockHourMinute(shownHours())));
  EXPECT_TRUE(window->grab().save(snapshot("polar_alignment_mirrored_90.png")));

  // Reopening keeps the choices.
  PolarClockPage reopened({}, window.get());
  EXPECT_TRUE(reopened.mirror());
  EXPECT_EQ(reopened.rotationDeg(), 90);
  EXPECT_FALSE(reopened.decimalClock());
}

TEST_F(PolarAlignmentPageTest, SecondTicksRefreshAtMostOnceAMinute) {
  base::DateTime now = base::DateTime::utc(2026, 12, 29, 20, 15, 5);
  // The page asks this callback for the time and the lambda reads the local by reference, so
  // assigning to it moves the page's clock. The callback must not outlive the local, which holds
  // because the page is declared after it.
  PolarClockPage page([&now] { return now; }, window.get());
  const int before = page.rebuildCount();
  const double clockBefore = page.reference().clockPositionHours;
  auto& tick = common::liveClockTick();
  now = base::DateTime::utc(2026, 12, 29, 20, 15, 59);
  // The raised value only announces a tick; the time compared comes from the callback.
  tick.setValue(tick.value() + 1);
  EXPECT_EQ(page.rebuildCount(), before) << "same minute";
  // The minute on the clock decides, not sixty elapsed seconds: 20:16:00 is only 55 seconds after
  // the first build at 20:15:05, and yet it refreshes.
  now = base::DateTime::utc(2026, 12, 29, 20, 16, 0);
  tick.setValue(tick.value() + 1);
  EXPECT_EQ(page.rebuildCount(), before + 1);
  EXPECT_EQ(page.lastTime(), now);
  EXPECT_NE(page.reference().clockPositionHours, clockBefore);
  // A place change recomputes at once.
  common::setPlanningLocation({40.0, -105.0});
  // The time has not moved, so this rebuild is not held back by the once-a-minute rule. The total
  // of two also shows that setting the place and refreshing for it cost one rebuild together.
  page.refreshForPlace();
  EXPECT_EQ(page.rebuildCount(), before + 2);
  EXPECT_DOUBLE_EQ(page.reference().axisAltitudeDeg, 40.0);
}

// --- single-star alignment -------------------------------------------------

class SingleStarAlignmentTest : public PolarAlignmentPageTest {
 protected:
  // Builds the section with sources that capture the fixture, so later changes to the targets
  // reach it at its next listing. The catalogue callback is stored and not called, which leaves it
  // to the test when loading ends. The window owns the section and is reset in TearDown, before
  // the captured fixture goes away.
  SingleStarAlignment* make(bool catalogueLoaded = true) {
    SingleStarAlignment::Sources sources{
        .targets = [this](const QWidget*) {
          ++listings;
          return targets;
        },
        .catalogueLoaded = [catalogueLoaded] { return catalogueLoaded; },
        .ensureCatalogue = [this](std::function<void()> done) { catalogueDone = std::move(done); },
        .latitude = [this] { return latitude; },
    };
    auto* section = new SingleStarAlignment(std::move(sources), window.get());
    section->resize(480, 700);
    section->show();
    settle();
    return section;
  }

  // Looks the button up on each press, since a step change may have replaced it. A failed
  // assertion here leaves only this helper and not the test, so callers check the step afterwards.
  void press(SingleStarAlignment* section, const char* name) {
    auto* button = child<StepButton>(section, name);
    ASSERT_NE(button, nullptr) << name;
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    settle();
  }

  common::ChoiceField<PolarTarget>* choice(SingleStarAlignment* section) {
    return child<common::ChoiceField<PolarTarget>>(section, "targetChoice");
  }

  // Sends real key events so that the field's own input rules apply; the check that the azimuth
  // drops a minus sign depends on this. Selecting everything and pressing Backspace empties the
  // field first, which matters when the new text is empty and no further key is sent.
  static void typeInto(common::BoundNumberField* field, const QString& text) {
    QLineEdit* input = field->input();
    input->setFocus();
    input->selectAll();
    QTest::keyClick(input, Qt::Key_Backspace);
    QTest::keyClicks(input, text);
  }

  // Jupiter must stay last: the tests reach it as targets[1] and remove it with pop_back().
  // Polaris is the nearer to the pole, 0.7° against 40.4°, which makes it the expected fallback.
  std::vector<PolarTarget> targets{
      {.id = "star_Polaris", .name = "Polaris", .azimuthDeg = 0.5, .altitudeDeg = 51.9, .poleDistanceDeg = 0.7,
       .magnitude = 1.98},
      {.id = "planet_Jupiter", .name = "Jupiter", .azimuthDeg = 120, .altitudeDeg = 35.2, .poleDistanceDeg = 40.4,
       .magnitude = -2.5},
  };
  double latitude = 51.4779;
  int listings = 0;
  std::function<void()> catalogueDone;
};

TEST_F(SingleStarAlignmentTest, WalksFromTheIntroductionToTheMountSettings) {
  SingleStarAlignment* section = make();
  EXPECT_EQ(section->step(), AlignmentStep::intro);
  ASSERT_NE(child<AlignmentStepIndicator>(section, "alignmentStepIndicator"), nullptr);
  EXPECT_NE(child<QLabel>(section, "introText"), nullptr);
  EXPECT_TRUE(section->grab().save(snapshot("single_star_intro.png")));
  press(section, "actionButton");
  EXPECT_EQ(section->step(), AlignmentStep::aim);

  // The nearest target to the pole is selected; choosing another keeps it.
  ASSERT_NE(choice(section), nullptr);
  EXPECT_EQ(choice(section)->valueText(), "Polaris");
  // Whole degrees are written without a decimal, while the magnitude keeps one, so 1.98 reads as
  // 2.0.
  EXPECT_EQ(choice(section)->subtitleLabel()->text(), "51.9° alt · 0.5° az · Δ0.7° · 2.0 mag");
  section->selectTarget("planet_Jupiter");  // what choosing it in the sheet does
  settle();
  EXPECT_EQ(section->selectedTargetId(), "planet_Jupiter");
  EXPECT_EQ(choice(section)->subtitleLabel()->text(), "35.2° alt · 120° az · Δ40.4° · -2.5 mag");
  EXPECT_TRUE(section->grab().save(snapshot("single_star_aim.png")));
  // Leaving the aim step with this button captures the selected target, and the read step then
  // shows the captured name and position.
  press(section, "actionButton");
  EXPECT_EQ(section->step(), AlignmentStep::read);
  ASSERT_TRUE(section->capturedTarget());
  EXPECT_EQ(section->capturedTarget()->id, "planet_Jupiter");
  EXPECT_EQ(child<common::LabeledValueRow>(section, "capturedTarget")->params().value, "Jupiter");
  EXPECT_EQ(child<common::LabeledValueRow>(section, "capturedPosition")->params().value, "35.2° alt · 120° az");

  // Only one reading: no message, no result yet.
  typeInto(section->altitudeField(), "30");
  settle();
  EXPECT_TRUE(section->inputErrorText().isEmpty());
  EXPECT_FALSE(section->calculateButton()->isEnabledButton());
  typeInto(section->azimuthField(), "100");
  settle();
  EXPECT_TRUE(section->calculateButton()->isEnabledButton());
  EXPECT_TRUE(section->grab().save(snapshot("single_star_read.png")));
  press(section, "actionButton");
  EXPECT_EQ(section->step(), AlignmentStep::finish);
  // 51.4779 + (30 − 35.2), and 100 − 120 + 0 wrapped.
  EXPECT_EQ(child<common::ResultTile>(section, "setMountAltitude")->params().value, "46.3°");
  EXPECT_EQ(child<common::ResultTile>(section, "setMountAzimuth")->params().value, "340°");
  EXPECT_TRUE(section->grab().save(snapshot("single_star_finish.png")));

  // A new target starts at the aim step with the last target and keeps the readings.
  press(section, "actionButton");
  EXPECT_EQ(section->step(), AlignmentStep::aim);
  // The capture is dropped but the selected id stays, so the next press captures Jupiter again and
  // returns to the read step with its old texts.
  EXPECT_FALSE(section->capturedTarget());
  EXPECT_EQ(choice(section)->valueText(), "Jupiter");
  press(section, "actionButton");
  EXPECT_EQ(section->altitudeField()->input()->text(), "30");
  EXPECT_EQ(section->azimuthField()->input()->text(), "100");
}

TEST_F(SingleStarAlignmentTest, TheReadStepChecksBothReadings) {
  SingleStarAlignment* section = make();
  section->goTo(AlignmentStep::aim);
  // Capturing also moves the section to the read step. The two fields can be used once the settle
  // below has built it.
  section->captureSelectedTarget();
  settle();
  struct Case {
    const char* altitude;
    const char* azimuth;
    const char* message;
    bool enabled;
  };
  // The cases run one after another in the same two fields, so each also shows that the message of
  // the case before is replaced or cleared. The ends -90 and 360 are accepted. An empty field
  // gives no message but still keeps the button disabled.
  const Case cases[] = {
      {"91", "10", "Mount altitude must be between -90° and 90°.", false},
      {"45", "361", "Mount azimuth must be between 0° and 360°.", false},
      {"45", "360", "", true},
      {"4.5.1", "10", "Enter numeric altitude and azimuth values.", false},
      {"-12.5", "0", "", true},
      {"-90", "10", "", true},
      {"", "10", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.altitude + std::string(" / ") + c.azimuth);
    typeInto(section->altitudeField(), c.altitude);
    typeInto(section->azimuthField(), c.azimuth);
    settle();
    EXPECT_EQ(section->inputErrorText(), QString::fromUtf8(c.message));
    EXPECT_EQ(section->calculateButton()->isEnabledButton(), c.enabled);
  }
  // The azimuth takes no minus sign.
  typeInto(section->azimuthField(), "-5");
  settle();
  // The key is refused while typing, so the text becomes a valid 5 and no range message is needed.
  // The altitude field does take the sign, as -12.5 above shows.
  EXPECT_EQ(section->azimuthField()->input()->text(), "5");
  typeInto(section->altitudeField(), "91");
  settle();
  EXPECT_TRUE(section->grab().save(snapshot("single_star_read_error.png")));
  // A disabled button does nothing.
  press(section, "actionButton");
  EXPECT_EQ(section->step(), AlignmentStep::read);
}

TEST_F(SingleStarAlignmentTest, AimingAgainCapturesTheNewerPositionAndAVanishedTargetFallsBack) {
  SingleStarAlignment* section = make();
  section->goTo(AlignmentStep::aim);
  section->selectTarget("planet_Jupiter");
  section->captureSelectedTarget();
  settle();
  EXPECT_DOUBLE_EQ(section->capturedTarget()->altitudeDeg, 35.2);
  press(section, "backButton");
  EXPECT_EQ(section->step(), AlignmentStep::aim);
  targets[1].altitudeDeg = 36.0;  // later, Jupiter has risen
  // Lists the targets again, so the press below captures 36.0 in place of the 35.2 held from the
  // first capture.
  section->rebuild();
  settle();
  press(section, "actionButton");
  EXPECT_DOUBLE_EQ(section->capturedTarget()->altitudeDeg, 36.0);

  // Jupiter has set: the aim step selects the nearest target to the pole.
  press(section, "backButton");
  // The section still remembers Jupiter's id, but the new list no longer has it, so the selection
  // falls back to Polaris.
  targets.pop_back();
  section->rebuild();
  settle();
  EXPECT_EQ(choice(section)->valueText(), "Polaris");
  press(section, "actionButton");
  EXPECT_EQ(section->capturedTarget()->id, "star_Polaris");
}

TEST_F(SingleStarAlignmentTest, APageRefreshRelistsTheAimStepButKeepsTheReadingsBeingTyped) {
  SingleStarAlignment* section = make();
  section->goTo(AlignmentStep::aim);
  settle();
  const int before = listings;
  section->refreshTargets();  // what the page's minute refresh does
  // Checked before any settle: the refresh asks for the list at once, and exactly one time.
  EXPECT_EQ(listings, before + 1);
  section->captureSelectedTarget();
  settle();
  common::BoundNumberField* altitude = section->altitudeField();
  ASSERT_NE(altitude, nullptr);
  // A reading typed halfway. A rebuild at this point would replace the field and lose both the
  // text and the focus.
  typeInto(altitude, "4");
  section->refreshTargets();
  settle();
  // The same pointer shows that the field was kept, not replaced by a new one with the old text.
  EXPECT_EQ(section->altitudeField(), altitude);
  EXPECT_EQ(altitude->input()->text(), "4");
  EXPECT_TRUE(altitude->input()->hasFocus());
}

TEST_F(SingleStarAlignmentTest, WithoutTargetsTheAimStepOffersOnlyBack) {
  // Emptied before the section is made, so that no listing ever sees a target.
  targets.clear();
  SingleStarAlignment* section = make();
  section->goTo(AlignmentStep::aim);
  settle();
  ASSERT_NE(child<QLabel>(section, "noTargets"), nullptr);
  // Without a target there is nothing to capture, so the button that would lead to the read step
  // is not there at all.
  EXPECT_EQ(child<StepButton>(section, "actionButton"), nullptr);
  EXPECT_TRUE(section->grab().save(snapshot("single_star_no_targets.png")));
  press(section, "backButton");
  EXPECT_EQ(section->step(), AlignmentStep::intro);
}

TEST_F(SingleStarAlignmentTest, WaitsForTheStarListBeforeListingTargets) {
  SingleStarAlignment* section = make(false);
  EXPECT_FALSE(section->catalogueReady());
  EXPECT_NE(child<QLabel>(section, "loadingTargets"), nullptr);
  // No listing may happen while the stars are still loading, since a list made now would lack
  // them.
  EXPECT_EQ(listings, 0);
  EXPECT_TRUE(section->grab().save(snapshot("single_star_loading.png")));
  // Calling an empty std::function throws, so this first makes sure the section really handed over
  // its callback.
  ASSERT_TRUE(catalogueDone);
  catalogueDone();
  settle();
  // The catalogueLoaded source still answers false here, so it is the callback that makes the
  // section ready, not a second question to the source.
  EXPECT_TRUE(section->catalogueReady());
  EXPECT_EQ(child<QLabel>(section, "loadingTargets"), nullptr);
  EXPECT_GT(listings, 0);
}

TEST_F(SingleStarAlignmentTest, TheFinishStepWithoutReadingsShowsTheIntroduction) {
  SingleStarAlignment* section = make();
  section->goTo(AlignmentStep::finish);
  settle();
  EXPECT_NE(child<QLabel>(section, "introText"), nullptr);
  // Only the content falls back to the introduction. The step itself stays at finish, and the
  // indicator shows it.
  EXPECT_EQ(child<AlignmentStepIndicator>(section, "alignmentStepIndicator")->step(), AlignmentStep::finish);
}

}  // namespace
}  // namespace orvane::planning
