/*
 * Drives the auto exposure card inside a real schedule page, with a fake camera source and
 * hand-stepped clocks. Clicks and state changes go in through the page, and the tests read back
 * labels, enabled states and the shared exposure settings. Hooks, the active source and the
 * settings are process-wide, so the fixture fills them before a page opens and clears them after
 * the window is gone. Since page updates can be queued, a test settles after a change before it
 * looks at the widgets.
 */
#include "planning/eclipse_planner/ui/auto_exposure_card.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <algorithm>
#include <set>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "common/widgets/view_test_support.h"
#include "common/l10n/message_lookup.h"
#include "common/settings/exposure_settings.h"
#include "common/widgets/cards/card_controls.h"
#include "common/widgets/sheets/choice_sheet.h"
#include "common/widgets/controls/loading_spinner.h"
#include "common/widgets/device/device_panels.h"
#include "planning/eclipse_planner/ports.h"
#include "planning/eclipse_planner/ui/eclipse_schedule_page.h"
#include "planning/eclipse_planner/ui/feedback_photo_view.h"
#include "planning/exposure/timelapse/ui/exposure_priorities_sheet.h"
#include "platform/core/async.h"
#include "platform/core/frame_scheduler.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "platform/ui/theme.h"
#include "root/locales/message_classes.h"
#include "support/manual_camera_clock.h"

namespace orvane::planning {
namespace {

using namespace std::chrono_literals;

// A camera that can or cannot take the exposure settings, as the test sets it.
class SettableSource final : public camera::UnlinkedCaptureSource {
 public:
  bool isConnected = true;
  bool settable = true;
  // Three answers matter: true and an empty value both let auto exposure be switched on, false
  // forbids it.
  std::optional<bool> shutterMode = true;
  // Empty stands for a camera that does not report its exposure.
  std::optional<common::ExposureSetting> reported;
  std::string linkLabel() const override { return "Test"; }
  std::string sourceId() const override { return "settable"; }
  std::string displayName() const override { return "Settable camera"; }
  bool connected() const override { return isConnected; }
  bool canChangeSettings() const override { return settable; }
  std::optional<bool> shutterSettable() const override { return shutterMode; }
  std::optional<common::ExposureSetting> currentExposure() const override { return reported; }
  // Finishes at once and sends nothing, so tests set `reported` themselves when they need a camera
  // exposure.
  QCoro::Task<> applyExposure(common::ExposureSetting, std::optional<common::ExposureSetting>) override { co_return; }
};

// Thirty times one minute apart, matching the 60 s interval; the last one is at start + 29
// minutes.
ShootScheduleRequest windowAt(base::DateTime start) {
  ShootScheduleRequest request{.title = "Partial phase", .interval = base::Duration::seconds(60)};
  for (int i = 0; i < 30; ++i) request.plannedTimes.push_back(start.add(base::Duration::minutes(i)));
  return request;
}

// Hosts a navigator in a shown window, so that clicks, sheets and dialogs take their normal path.
// A test links the shoot controller, sets the source and opens the page in the order its case
// needs; nothing is opened or connected by default.
class AutoExposureCardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    common::exposureSettings().resetForTesting();
    // Fixed at 60 s so that the interval pill starts from a known label.
    common::exposureSettings().genericInterval.setValue(60);
    // The card is for staff users, so this hook has to be in place before a page is opened.
    eclipsePlannerHooksPort.fill({.staffToolsEnabled = [] { return true; }});
    const auto locale = common::parseLocaleName("en");
    window_ = std::make_unique<QWidget>();
    common::LocalizationScope::provide(window_.get(), root::lookupCardMessages(locale),
                                       root::lookupAppLocalizations(locale));
    window_->resize(520, 900);
    navigator_ = new platform::ui::Navigator(window_.get());
    navigator_->resize(window_->size());
    window_->show();
    // A home route lies at the bottom, so the schedule page is pushed on top of something, as a
    // second route.
    platform::runDetached(navigator_->push(
        std::make_unique<platform::ui::PageRoute>(new QWidget, platform::ui::RouteSettings{.name = "home"})));
  }
  void TearDown() override {
    // The window goes first, and settling runs the deletes still pending. Only then are the source
    // and the hooks cleared, so no page is left to react to the change.
    window_.reset();
    settle();
    camera::activeCaptureSource().setValue(nullptr);
    cameraRemoteHooksPort.clear();
    eclipsePlannerHooksPort.clear();
    common::exposureSettings().resetForTesting();
  }
  EclipseSchedulePage* open() {
    // The navigator's route takes the page; `page_` is a plain pointer, good until the window is
    // destroyed in TearDown.
    page_ = new EclipseSchedulePage(windowAt(base::DateTime::utc(2027, 8, 2, 9, 0)));
    platform::runDetached(navigator_->push(
        std::make_unique<platform::ui::PageRoute>(page_, platform::ui::RouteSettings{.name = kEclipseScheduleRoute})));
    settle();
    return page_;
  }
  void settle() {
    // A spinner turns for as long as it is shown, so time is stepped, not settled.
    animations_.advance(std::chrono::milliseconds(600));
    // Several rounds are needed because a microtask can post events and an event can queue more
    // microtasks. Deferred deletes are sent by name, since processEvents alone does not run them
    // here, and a closed dialog would otherwise still be found.
    for (int i = 0; i < 3; ++i) {
      platform::drainMicrotasks();
      QCoreApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
  // The source is the camera remote's shoot controller, which sends photos back.
  void linkShootController() {
    // The hook compares addresses, so a second source of the same class does not count as the
    // shoot controller. It captures the fixture, which is why TearDown clears it.
    cameraRemoteHooksPort.fill({.isShootController = [this](const camera::AstroCaptureSource& s) {
      return &s == source_.get();
    }});
  }
  void useSource() {
    camera::activeCaptureSource().setValue(source_);
    settle();
  }
  template <typename T = QWidget>
  T* find(const char* name) {
    // Searches the whole window and gives null when nothing has that name, which tests use to show
    // that a widget is absent.
    return window_->findChild<T*>(QString::fromLatin1(name));
  }
  // The button must exist and hold an action label, as neither lookup is checked.
  QString label(const char* button) { return find(button)->findChild<QLabel*>(QStringLiteral("actionLabel"))->text(); }
  // Settles first so that a sheet opened by the last click exists, then takes the last match; null
  // means no list is open.
  common::ChoiceListView* openedList() {
    settle();
    const auto lists = window_->findChildren<common::ChoiceListView*>("choices");
    return lists.isEmpty() ? nullptr : lists.back();
  }
  void chooseRow(common::ChoiceListView* list, int index) {
    // Row positions are in list content, so the scroll offset is taken off to get a viewport
    // point. With a row top of 400, a height of 40 and an offset of 100 the click lands at y =
    // 320. The row must already be in view.
    const QPoint at(list->viewport()->width() / 2,
                    list->rowTop(index) + list->rowHeight(index) / 2 - list->scrollOffset());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    settle();
  }
  void givePhoto() {
    // Encodes a real 60 × 40 JPEG, so that the bytes can be decoded and agree with the size passed
    // along with them.
    QImage photo(60, 40, QImage::Format_RGB32);
    photo.fill(Qt::darkGray);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    photo.save(&buffer, "JPG");
    page_->state().rampController().setLastPhoto(jpeg.toStdString(), QSize(60, 40));
    settle();
  }
  QString status() { return find<QLabel>("autoExposureStatus")->text(); }
  common::SectionPanel* card() { return find<common::SectionPanel>("autoExposureCard"); }
  // Fails only when the picture cannot be saved; it is not compared with a reference. The settle
  // here also moves the animations on by 600 ms.
  void grab(const QString& name) {
    settle();
    const QString dir = ::orvane::common::testing::snapshotDir();
    QDir().mkpath(dir);
    EXPECT_TRUE(window_->grab().save(dir + "/" + name + ".png"));
  }

  platform::ui::ManualAnimationClock animations_;
  // Times the exposure check alone. Settling moves the animation clock and not this one, so a
  // check cannot run out of time by accident.
  testing::ManualCameraClock clock_;
  std::shared_ptr<SettableSource> source_ = std::make_shared<SettableSource>();
  std::unique_ptr<QWidget> window_;
  platform::ui::Navigator* navigator_ = nullptr;
  EclipseSchedulePage* page_ = nullptr;
};

TEST_F(AutoExposureCardTest, StaffUsersOnlyGetTheCard) {
  // Undoes what SetUp filled in. Without the hook the user counts as non-staff: the slot stays in
  // the page but no card is put in it.
  eclipsePlannerHooksPort.clear();
  open();
  EXPECT_EQ(card(), nullptr);
  EXPECT_NE(find("autoExposureCardSlot"), nullptr);
}

TEST_F(AutoExposureCardTest, OffShowsTheHeaderOnlyAndTheSwitchNeedsAReadySource) {
  open();
  ASSERT_NE(card(), nullptr);
  EXPECT_FALSE(card()->bodyShown());
  // No source: the switch cannot switch auto exposure on.
  EXPECT_FALSE(card()->switchView()->isEnabled());
  // Clicks the disabled switch anyway, to show that the controller stays off and not just that the
  // switch looks disabled.
  QTest::mouseClick(card()->switchView(), Qt::LeftButton);
  settle();
  EXPECT_FALSE(page_->state().rampController().enabled());
  grab("card_off_no_source");

  // A source whose mode forbids setting the exposure is not ready either; an
  // unknown mode is.
  source_->shutterMode = false;
  useSource();
  QTest::mouseClick(card()->switchView(), Qt::LeftButton);
  settle();
  EXPECT_FALSE(page_->state().rampController().enabled());
  source_->shutterMode = std::nullopt;
  // Changing a field of the fake source notifies nobody, so the page is rebuilt by hand before the
  // switch can see the new mode.
  page_->rebuild();
  QTest::mouseClick(card()->switchView(), Qt::LeftButton);
  settle();
  EXPECT_TRUE(page_->state().rampController().enabled());
  EXPECT_TRUE(card()->bodyShown());
}

TEST_F(AutoExposureCardTest, WithoutTheShootControllerPhotoFeedbackIsNotAvailable) {
  // The source is ready but no shoot controller is linked. Auto exposure can therefore be switched
  // on, yet no photo would come back, which disables both the check and the camera reading.
  useSource();
  open();
  QTest::mouseClick(card()->switchView(), Qt::LeftButton);
  settle();
  ASSERT_TRUE(page_->state().rampController().enabled());
  EXPECT_EQ(find<QLabel>("autoExposureShift")->text(), QStringLiteral("±0 EV"));
  EXPECT_EQ(status(), QStringLiteral("Photo feedback unavailable; following planned exposure only. Use Check "
                                     "Exposure to verify the camera link."));
  EXPECT_FALSE(find("checkExposureButton")->isEnabled());
  EXPECT_FALSE(find("readCameraButton")->isEnabled());
  // No test photo: neither the Brightness pill nor the photo.
  EXPECT_EQ(find("brightnessPill"), nullptr);
  EXPECT_EQ(find("feedbackPhoto"), nullptr);
  EXPECT_NE(find("exposeForPill"), nullptr);
  grab("card_camera_not_available");

  // Switching off stays possible once the camera is gone.
  source_->isConnected = false;
  // The lost connection is also a plain field change, so it needs a rebuild to show.
  page_->rebuild();
  settle();
  QTest::mouseClick(card()->switchView(), Qt::LeftButton);
  settle();
  EXPECT_FALSE(page_->state().rampController().enabled());
  EXPECT_FALSE(card()->bodyShown());
}

TEST_F(AutoExposureCardTest, TheCheckRunsTimesOutAndFinishes) {
  // Linked before the page opens, so the card sees a source that can send photos back.
  linkShootController();
  useSource();
  open();
  ShootSchedulePageState& state = page_->state();
  QTest::mouseClick(card()->switchView(), Qt::LeftButton);
  settle();
  // Waiting: the plan is followed and a check may start.
  EXPECT_EQ(status(), QStringLiteral("Following the planned exposure"));
  EXPECT_EQ(label("checkExposureButton"), QStringLiteral("Check Exposure"));
  EXPECT_TRUE(find("readCameraButton")->isEnabled());
  grab("card_waiting");

  // A 30 s test photo: the time limit is 55 s.
  const int generation = state.beginExposureCheck(30, clock_);
  // The generation returned above is the check's ticket: later steps pass it to checkStillValid to
  // learn whether they still belong to the current check.
  settle();
  EXPECT_TRUE(state.checkStillValid(generation, source_.get()));
  EXPECT_EQ(label("checkExposureButton"), QStringLiteral("Checking Exposure…"));
  EXPECT_NE(find("checkExposureButton")->findChild<common::LoadingSpinner*>(), nullptr);
  EXPECT_TRUE(find("checkExposureButton")->isEnabled());  // cancels
  EXPECT_FALSE(find("readCameraButton")->isEnabled());
  grab("card_checking");

  // Stops one millisecond short of the limit. The next step reaches exactly 55 s, which already
  // counts as too slow.
  clock_.advance(54999ms);
  settle();
  EXPECT_FALSE(state.aeCheckSlow);
  clock_.advance(1ms);
  settle();
  EXPECT_TRUE(state.aeCheckSlow);
  // Running out of time also requests a cancel and makes the ticket invalid. The check stays busy,
  // though, so the button is disabled until the camera is done.
  EXPECT_TRUE(state.aeCheckCancelRequested);
  EXPECT_FALSE(state.checkStillValid(generation, source_.get()));
  EXPECT_EQ(state.rampController().status(), ScheduleAutoExposureStatus::cancelled);
  EXPECT_EQ(label("checkExposureButton"), QStringLiteral("Cancelling…"));
  EXPECT_FALSE(find("checkExposureButton")->isEnabled());
  EXPECT_EQ(status(), QStringLiteral("The camera is still returning the test photo. It remains busy until cleanup "
                                     "finishes."));
  grab("card_check_timed_out");

  // Plays the part of the camera cleanup ending. It clears the busy flag and frees the button,
  // while the cancelled status stays and now supplies the sentence.
  state.finishCheck();
  settle();
  EXPECT_FALSE(state.aeCheckBusy);
  EXPECT_EQ(label("checkExposureButton"), QStringLiteral("Check Exposure"));
  EXPECT_EQ(status(), QStringLiteral("Exposure check cancelled; camera cleanup may still be finishing."));
}

TEST_F(AutoExposureCardTest, CancellingACheckAndTheStepsThatStayCurrent) {
  linkShootController();
  useSource();
  open();
  ShootSchedulePageState& state = page_->state();
  state.setAutoExposure(true);
  const int generation = state.beginExposureCheck(1.0 / 8000, clock_);
  settle();
  // During a check the same button cancels instead of starting another one.
  QTest::mouseClick(find("checkExposureButton"), Qt::LeftButton);
  settle();
  EXPECT_TRUE(state.aeCheckCancelRequested);
  // Cancelling moves the generation on by one, so whatever the old check still delivers no longer
  // matches.
  EXPECT_EQ(state.aeCheckGeneration, generation + 1);
  EXPECT_EQ(label("checkExposureButton"), QStringLiteral("Cancelling…"));
  // The time limit of the older check no longer turns anything slow.
  clock_.advance(26s);
  settle();
  EXPECT_FALSE(state.aeCheckSlow);
  // Ends the cancelled check before the next one begins.
  state.finishCheck();

  // Another source or auto exposure off makes a check stale.
  const int next = state.beginExposureCheck(1, clock_);
  EXPECT_TRUE(state.checkStillValid(next, source_.get()));
  // Has the same type and id as the active source but is another object, and that is enough to
  // make the check stale.
  SettableSource other;
  EXPECT_FALSE(state.checkStillValid(next, &other));
  state.setAutoExposure(false);
  EXPECT_FALSE(state.checkStillValid(next, source_.get()));
  state.finishCheck();
  // No check runs: cancel does nothing.
  const int before = state.aeCheckGeneration;
  state.cancelExposureCheck();
  // An unchanged generation proves that cancelling while idle leaves no trace.
  EXPECT_EQ(state.aeCheckGeneration, before);
}

TEST_F(AutoExposureCardTest, StatusSentencePerState) {
  linkShootController();
  useSource();
  open();
  ShootSchedulePageState& state = page_->state();
  state.setAutoExposure(true);
  settle();
  // `set` changes the state on top of what earlier cases left; nothing is reset in between.
  struct Case {
    const char* name;
    std::function<void()> set;
    QString sentence;
  };
  // The list runs from the weakest condition to the strongest, so moving an entry breaks the test.
  // Stops are shown with one decimal: 3.25 reads 3.2 and 6 reads 6.0.
  const std::vector<Case> cases = {
      {"coverage", [&] { state.bracketCoverageStops = 3.25, state.bracketTargetStops = 6; },
       "Bracket covers 3.2 of 6.0 stops; camera or cadence limits prevent full coverage."},
      {"budget", [&] { state.bracketBudgetExceeded = true; },
       "The selected bracket does not fit the interval; shooting one highlight-safe frame instead."},
      {"slow", [&] { state.aeCheckSlow = true; },
       "The camera is still returning the test photo. It remains busy until cleanup finishes."},
      {"host", [&] { state.hostRuntimeStopped = true; },
       "Auto Shoot stopped: the camera's host-image queue could not be confirmed empty. Check the camera "
       "connection and save destination before restarting."},
      {"failed", [&] { state.aeCheckError = "camera did not confirm the requested exposure"; },
       "Exposure check failed. Camera cleanup was attempted."},
  };
  // Each later case outranks the earlier ones.
  for (const Case& c : cases) {
    c.set();
    // The setters write plain fields, so the card has to be told before it shows the new sentence.
    state.notifyChanged();
    settle();
    EXPECT_EQ(status(), c.sentence) << c.name;
  }
  // The failure is in caution colour and its dialog adds the reason.
  EXPECT_TRUE(find<QLabel>("autoExposureStatus")->styleSheet().contains(
      platform::ui::Theme::of(page_).colors().statusCaution.name(QColor::HexArgb)));
  // Built directly and not pushed on the navigator, so the test owns the dialog and frees it.
  std::unique_ptr<QWidget> dialog(buildAutoExposureStatusDialog(page_, state));
  // The dialog text is the card's sentence, a blank line, then the stored error.
  EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("autoExposureStatusSentence"))->text(),
            QStringLiteral("Exposure check failed. Camera cleanup was attempted.\n\ncamera did not confirm the "
                           "requested exposure"));
  grab("card_check_failed");
}

TEST_F(AutoExposureCardTest, ReadCameraLineAndTheStatusDialogFromTheSentence) {
  linkShootController();
  useSource();
  open();
  ShootSchedulePageState& state = page_->state();
  state.setAutoExposure(true);
  // All three values are needed for the line. 1.0 / 250 s is 0.004 s and is shown as the fraction
  // 1/250.
  source_->reported = common::ExposureSetting{.iso = 400, .fNumber = 5.6, .shutterSeconds = 1.0 / 250};
  state.storeCameraExposure(*source_);
  settle();
  EXPECT_EQ(find<QLabel>("cameraExposureLine")->text(), QStringLiteral("Camera: 1/250 · f/5.6 · ISO 400"));
  // A camera that does not report all three leaves no line.
  source_->reported.reset();
  // Storing an empty report clears the earlier reading instead of keeping it.
  state.storeCameraExposure(*source_);
  settle();
  EXPECT_EQ(find("cameraExposureLine"), nullptr);

  // The status text itself is the button that opens the dialog.
  QTest::mouseClick(find("autoExposureStatus"), Qt::LeftButton);
  settle();
  ASSERT_NE(find("autoExposureStatusDialog"), nullptr);
  EXPECT_EQ(find<QLabel>("autoExposureStatusSentence")->text(), QStringLiteral("Following the planned exposure"));
  grab("card_status_dialog");
  QTest::mouseClick(find("autoExposureStatusDone"), Qt::LeftButton);
  settle();
  EXPECT_EQ(find("autoExposureStatusDialog"), nullptr);
}

TEST_F(AutoExposureCardTest, ThePillsOpenTheirPickers) {
  linkShootController();
  useSource();
  open();
  ShootSchedulePageState& state = page_->state();
  state.setAutoExposure(true);
  // 2.5 EV lies between two thirds of a stop: 2.5 × 3 = 7.5 goes up to 8 thirds, so the pill later
  // reads +2⅔.
  state.rampController().setCompensation(2.5);
  // Empty bytes without a size mean no photo, so the pill stays hidden although a compensation is
  // set.
  state.rampController().setLastPhoto({}, std::nullopt);
  settle();
  EXPECT_EQ(find("brightnessPill"), nullptr);

  // With a test photo the Brightness pill shows the compensation and picks a new one.
  QImage photo(60, 40, QImage::Format_RGB32);
  photo.fill(Qt::darkGray);
  QByteArray jpeg;
  QBuffer buffer(&jpeg);
  photo.save(&buffer, "JPG");
  state.rampController().setLastPhoto(jpeg.toStdString(), QSize(60, 40));
  settle();
  ASSERT_NE(find("brightnessPill"), nullptr);
  EXPECT_EQ(find<common::widgets::DropdownPill>("brightnessPill")->params().label, QStringLiteral("Brightness +2⅔ EV"));
  EXPECT_NE(find("feedbackPhoto"), nullptr);
  grab("card_with_photo");
  // Calls the handler for a picked value directly, without going through the picker. The new value
  // must reach both the pill and the shift line.
  page_->onCompensationPicked(-1.0 / 3);
  settle();
  EXPECT_EQ(find<common::widgets::DropdownPill>("brightnessPill")->params().label, QStringLiteral("Brightness −⅓ EV"));
  EXPECT_EQ(find<QLabel>("autoExposureShift")->text(), QStringLiteral("−⅓ EV"));

  // Expose For: a different answer is stored and marks the subjects as chosen.
  QTest::mouseClick(find("exposeForPill"), Qt::LeftButton);
  settle();
  QWidget* sheet = find("exposeForSheet");
  ASSERT_NE(sheet, nullptr);
  grab("card_expose_for_sheet");
  auto* priorities = dynamic_cast<ExposurePrioritiesSheet*>(sheet);
  ASSERT_NE(priorities, nullptr);
  // The same set back changes nothing.
  QTest::mouseClick(priorities->doneButton(), Qt::LeftButton);
  settle();
  EXPECT_EQ(find("exposeForSheet"), nullptr);
  // The flag must stay false here, because once set it stops the framing from choosing subjects.
  EXPECT_FALSE(page_->subjectsChosenByUser);
  QTest::mouseClick(find("exposeForPill"), Qt::LeftButton);
  settle();
  // Done closed the first sheet, so the new one is looked up again; the old pointer must not be
  // used.
  priorities = dynamic_cast<ExposurePrioritiesSheet*>(find("exposeForSheet"));
  ASSERT_NE(priorities, nullptr);
  // The click toggles the box. The Moon is not among the starting priorities, so this adds it.
  priorities->checkBox(common::TimelapseExposurePriority::moon)->click();
  QTest::mouseClick(priorities->doneButton(), Qt::LeftButton);
  settle();
  EXPECT_TRUE(page_->subjectsChosenByUser);
  const auto& stored = common::exposureSettings().exposurePriorities.value();
  EXPECT_NE(std::find(stored.begin(), stored.end(), common::TimelapseExposurePriority::moon), stored.end());
  EXPECT_TRUE(find<common::widgets::DropdownPill>("exposeForPill")->params().label.contains(QStringLiteral("Moon")));
}

TEST_F(AutoExposureCardTest, TheIntervalAndBracketPillsOpenTheirPickers) {
  useSource();
  open();
  auto* interval = find<common::widgets::DropdownPill>("intervalPill");
  ASSERT_NE(interval, nullptr);
  // The 60 s set in SetUp reads as 1m.
  EXPECT_EQ(interval->params().label, QStringLiteral("Every 1m"));
  QTest::mouseClick(interval, Qt::LeftButton);
  common::ChoiceListView* list = openedList();
  ASSERT_NE(list, nullptr);
  // Checks the label before choosing by index, so a change in the list of intervals shows up here
  // and not as a wrong stored value.
  EXPECT_EQ(list->row(9).label, QStringLiteral("15s"));
  chooseRow(list, 9);
  EXPECT_EQ(common::exposureSettings().genericInterval.value(), 15);
  // The pill is looked up again because the card may have been rebuilt after the choice.
  EXPECT_EQ(find<common::widgets::DropdownPill>("intervalPill")->params().label, QStringLiteral("Every 15s"));

  // Staff users bracket only with auto exposure on.
  common::setBracketsOn(true);
  settle();
  auto* bracket = find<common::widgets::DropdownPill>("bracketPill");
  EXPECT_FALSE(bracket->isEnabled());
  EXPECT_EQ(bracket->params().label, QStringLiteral("Brackets: off"));
  page_->state().setAutoExposure(true);
  settle();
  bracket = find<common::widgets::DropdownPill>("bracketPill");
  ASSERT_TRUE(bracket->isEnabled());
  QTest::mouseClick(bracket, Qt::LeftButton);
  list = openedList();
  ASSERT_NE(list, nullptr);
  // Row 1 stands for at most 3 shots and row 0 for off.
  chooseRow(list, 1);
  EXPECT_TRUE(common::exposureSettings().bracketsOn.value());
  EXPECT_EQ(common::exposureSettings().bracketShots.value(), 3);
  EXPECT_EQ(find<common::widgets::DropdownPill>("bracketPill")->params().label, QStringLiteral("Brackets: max 3"));
  QTest::mouseClick(find("bracketPill"), Qt::LeftButton);
  chooseRow(openedList(), 0);
  EXPECT_FALSE(common::exposureSettings().bracketsOn.value());
  // Switching off leaves the count at 3, so on/off and count are stored apart.
  EXPECT_EQ(common::exposureSettings().bracketShots.value(), 3);
}

TEST_F(AutoExposureCardTest, APhotoDroppedWhileTheSubjectChooserIsOpenOpensNoRegionDialog) {
  using P = common::TimelapseExposurePriority;
  // Two metered subjects are needed, since with one the chooser would be skipped.
  common::setExposurePriorities({P::sun, P::moon});
  linkShootController();
  useSource();
  open();
  page_->state().setAutoExposure(true);
  givePhoto();
  QTest::mouseClick(find<FeedbackPhotoView>("feedbackPhoto"), Qt::LeftButton);
  settle();
  QWidget* chooser = find("subjectChooser");
  ASSERT_NE(chooser, nullptr);
  const auto rows = chooser->findChildren<QPushButton*>();
  ASSERT_EQ(rows.size(), 2);
  // Resetting the ramp drops the photo while the chooser is still on screen. The row clicked next
  // then has no photo to mark, so no dialog may open and no region may be stored.
  page_->state().rampController().resetExposureRamp();
  rows.back()->click();
  settle();
  EXPECT_EQ(find("regionDialog"), nullptr);
  EXPECT_TRUE(page_->state().rampController().userRegions().empty());
}

TEST_F(AutoExposureCardTest, ATapOnThePhotoMarksTheChosenSubjectsRegion) {
  using P = common::TimelapseExposurePriority;
  common::setExposurePriorities({P::sun, P::moon});
  linkShootController();
  useSource();
  open();
  page_->state().setAutoExposure(true);
  givePhoto();
  auto* photo = find<FeedbackPhotoView>("feedbackPhoto");
  ASSERT_NE(photo, nullptr);
  ASSERT_TRUE(photo->tappable());
  QTest::mouseClick(photo, Qt::LeftButton);
  settle();
  // Two metered subjects: the chooser asks which.
  QWidget* chooser = find("subjectChooser");
  ASSERT_NE(chooser, nullptr);
  const auto rows = chooser->findChildren<QPushButton*>();
  ASSERT_EQ(rows.size(), 2);
  // The rows follow the order Sun, Moon, so the last one is the Moon; the region counts below
  // confirm it.
  rows.back()->click();
  settle();
  auto* dialog = find<RegionDialog>("regionDialog");
  ASSERT_NE(dialog, nullptr);
  grab("card_region_dialog");
  dialog->tapAt(QPointF(100, 60));
  // Done stores the region tapped just before, under the chosen subject alone.
  dialog->doneButton()->click();
  settle();
  EXPECT_EQ(find("regionDialog"), nullptr);
  const auto& regions = page_->state().rampController().userRegions();
  EXPECT_EQ(regions.count(ProtectedSubject::moon), 1u);
  EXPECT_EQ(regions.count(ProtectedSubject::sun), 0u);

  // One subject: straight to its region, starting from the stored one; Cancel keeps it.
  common::setExposurePriorities({P::moon});
  // Lets the card take over the new priorities before the photo is tapped.
  settle();
  QTest::mouseClick(find("feedbackPhoto"), Qt::LeftButton);
  settle();
  EXPECT_EQ(find("subjectChooser"), nullptr);
  dialog = find<RegionDialog>("regionDialog");
  ASSERT_NE(dialog, nullptr);
  // A region is present before any tap in this dialog, so it was loaded from the stored one.
  EXPECT_TRUE(dialog->region().has_value());
  dialog->cancelButton()->click();
  settle();
  EXPECT_EQ(page_->state().rampController().userRegions().count(ProtectedSubject::moon), 1u);

  // Without a metered subject the photo takes no taps.
  common::setExposurePriorities({P::skyAndClouds});
  settle();
  // Sky and clouds is a priority without a metered subject, so there is nothing a tap could mark.
  EXPECT_FALSE(find<FeedbackPhotoView>("feedbackPhoto")->tappable());
}

TEST_F(AutoExposureCardTest, AnotherCameraStartsTheRampOver) {
  linkShootController();
  useSource();
  open();
  ShootSchedulePageState& state = page_->state();
  state.setAutoExposure(true);
  givePhoto();
  // Region, photo and camera exposure are all filled in first, so that the checks after the camera
  // change have something to lose.
  state.rampController().setSubjectRegion(ProtectedSubject::sun, SubjectRegion{});
  source_->reported = common::ExposureSetting{.iso = 200, .fNumber = 8, .shutterSeconds = 0.01};
  state.storeCameraExposure(*source_);
  const int generation = state.aeCheckGeneration;
  const int epoch = state.aeEpoch;
  // The same source again changes nothing.
  camera::activeCaptureSource().setValue(source_);
  // Notifies by hand as well, so listeners run even if setting an equal value tells nobody. They
  // must notice that the source is the same object.
  camera::activeCaptureSource().notifyListeners();
  settle();
  EXPECT_EQ(state.aeCheckGeneration, generation);
  EXPECT_TRUE(state.cameraExposure.has_value());
  // No source at all: everything read of the old camera is gone.
  camera::activeCaptureSource().setValue(nullptr);
  settle();
  // The generation moves on although no check was running, so anything still tied to the old
  // camera is stale.
  EXPECT_EQ(state.aeCheckGeneration, generation + 1);
  EXPECT_GT(state.aeEpoch, epoch);
  EXPECT_FALSE(state.cameraExposure.has_value());
  EXPECT_TRUE(state.rampController().lastPhoto().empty());
  EXPECT_TRUE(state.rampController().userRegions().empty());
  EXPECT_EQ(state.rampController().status(), ScheduleAutoExposureStatus::planned);
  EXPECT_EQ(find("brightnessPill"), nullptr);
}

TEST_F(AutoExposureCardTest, TheFramingPicksTheSubjectsUntilTheUserChooses) {
  using P = common::TimelapseExposurePriority;
  bool open_ = true;
  bool framesAll = true;
  // The hooks read the two local flags by reference, so flipping a flag changes the next answer
  // without filling the port again. The staff hook is given here too, since the card needs it.
  eclipsePlannerHooksPort.fill({.inViewfinderFrame = [&](double, double) { return framesAll; },
                                .viewfinderOpen = [&] { return open_; },
                                .staffToolsEnabled = [] { return true; }});
  // City lights is no body in the sky, so it must survive each change the framing makes.
  common::setExposurePriorities({P::cityLights});
  // Mid-morning at the reference place: the Sun and the Moon of this
  // eclipse are up.
  open();
  // Compares as a set, so the order in which subjects were added does not matter.
  const auto priorities = [] {
    const auto& stored = common::exposureSettings().exposurePriorities.value();
    return std::set<P>(stored.begin(), stored.end());
  };
  // The page's own follow step waits for a frame, so one is requested and pumped by hand. Later
  // steps call followFramedSubjects directly.
  platform::FrameScheduler::instance().scheduleFrame();
  platform::FrameScheduler::instance().pumpFrame();
  EXPECT_EQ(priorities(), (std::set<P>{P::cityLights, P::sun, P::moon}));
  // Nothing in the frame: the bodies go again.
  framesAll = false;
  // Both bodies now count as out of the frame and are removed, while the priority that did not
  // come from the framing stays.
  page_->followFramedSubjects();
  EXPECT_EQ(priorities(), (std::set<P>{P::cityLights}));
  // The viewfinder closed: the priorities stay.
  framesAll = true;
  open_ = false;
  // The bodies would be in the frame again, so a missing check for the open viewfinder would add
  // them here.
  page_->followFramedSubjects();
  EXPECT_EQ(priorities(), (std::set<P>{P::cityLights}));
  // The user's own choice stays too.
  open_ = true;
  // Viewfinder open and bodies in the frame would normally add the Sun and Moon; this flag alone
  // holds them back.
  page_->subjectsChosenByUser = true;
  page_->followFramedSubjects();
  EXPECT_EQ(priorities(), (std::set<P>{P::cityLights}));
}

}  // namespace
}  // namespace orvane::planning
