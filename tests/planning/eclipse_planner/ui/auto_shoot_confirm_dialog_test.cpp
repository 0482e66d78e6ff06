/*
 * Checks the confirmation that stands between pressing Auto Shoot and arming it. The row tests
 * call the row builder directly with a plan, a source and a clock offset, and compare texts, tones
 * and order without a window. The dialog tests open the real dialog on a navigator, drive it with
 * clicks and read the answer its coroutine leaves behind. The last test follows the whole path
 * from the active source and the plan to the switch, so it also covers the cases that end before a
 * dialog opens.
 */
#include "planning/eclipse_planner/ui/auto_shoot_confirm_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "camera/astro_capture/astro_capture_source.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_support.h"
#include "l10n/generated/cards_messages.h"
#include "platform/core/async.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "root/locales/message_classes.h"

namespace orvane::planning {
namespace {

// Both objects are static because the texts are built on the looked-up messages and callers keep a
// reference: the messages are made first and destroyed last.
const l10n::cards::Messages& englishTexts() {
  static const auto messages = root::lookupCardMessages(common::parseLocaleName("en"));
  static const l10n::cards::Messages texts(*messages);
  return texts;
}

class NamedSource final : public camera::UnlinkedCaptureSource {
 public:
  std::string linkLabel() const override { return "USB"; }
  std::string sourceId() const override { return "named"; }
  std::string displayName() const override { return "EOS R6"; }
  bool connected() const override { return isConnected; }
  std::optional<int> batteryPercent() const override { return battery; }
  bool bracketDriveLocked() const override { return bracketLocked; }
  bool isConnected = true;
  std::optional<int> battery;
  bool bracketLocked = false;
};

// Takes the time in milliseconds since the epoch, so a test can read gaps and overlaps straight
// from its numbers. The default shutter of 0.01 s is open for 10 ms, far less than the gaps in the
// plans that use it.
common::ExposureSetting frameAt(std::int64_t ms, double shutter = 0.01) {
  common::ExposureSetting frame;
  frame.time = base::DateTime::fromMillisecondsSinceEpoch(ms, true);
  frame.shutterSeconds = shutter;
  frame.fNumber = 8;
  frame.iso = 100;
  return frame;
}

const QString kChecklist =
    "Set the camera to M with manual focus, and turn off long-exposure noise reduction and auto power off.";

// A comparable copy of a dialog row. The defaults stand for a plain row, so an expected value
// names only what differs from that.
struct Row {
  QString text;
  AutoShootRowTone tone = AutoShootRowTone::text;
  bool acknowledge = false;
  friend bool operator==(const Row&, const Row&) = default;
};

std::vector<Row> rowsOf(const AutoShootConfirmInputs& inputs) {
  std::vector<Row> rows;
  for (const AutoShootDialogRow& row : autoShootConfirmRows(englishTexts(), inputs)) {
    rows.push_back({row.text, row.tone, row.needsAcknowledgement});
  }
  return rows;
}

// GoogleTest finds this by its name and argument type. It prints the text alone, so two rows that
// differ only in tone or acknowledgement look the same in a failure message.
void PrintTo(const Row& row, std::ostream* out) { *out << row.text.toStdString(); }

TEST(AutoShootConfirmRowsTest, TheRowsFollowThePlanTheCameraAndTheClock) {
  using T = AutoShootRowTone;
  // Three frames a minute apart, 25 MB each.
  const std::vector<common::ExposureSetting> plan = {frameAt(0), frameAt(60'000), frameAt(120'000)};
  // Three frames of 25 MB make 75.0 MB, and the run lasts from the first frame to the last,
  // 120,000 ms or 2 min. With no source there is no camera row.
  EXPECT_EQ(rowsOf({.plan = plan, .frameMegabytes = 25}),
            (std::vector<Row>{{"About 75.0 MB of storage"}, {"Runs for 2 min"}, {kChecklist}}));

  NamedSource source;
  source.battery = 80;
  source.bracketLocked = true;
  const auto withCamera = rowsOf({.plan = plan, .source = &source, .frameMegabytes = 40});
  // Storage, run time, camera, bracket error and checklist. The count is asserted because the
  // lines below index into the rows.
  ASSERT_EQ(withCamera.size(), 5u);
  EXPECT_EQ(withCamera[0].text, "About 120 MB of storage");
  EXPECT_EQ(withCamera[2], (Row{"EOS R6 · USB · 80%"}));
  EXPECT_EQ(withCamera[3],
            (Row{"The camera is on a bracket setting that the app cannot turn off. Turn bracketing off on the camera.",
                 T::error}));
  source.battery.reset();
  source.bracketLocked = false;
  EXPECT_EQ(rowsOf({.plan = plan, .source = &source})[2], (Row{"EOS R6 · USB"}));

  // Two 2-s frames 1 s apart run into each other: acknowledged before the start.
  const auto tight = rowsOf({.plan = {frameAt(0, 2), frameAt(1000, 2)}, .frameMegabytes = 0});
  // The first frame runs from 0 to 2000 ms and the second starts at 1000 ms, which makes one tight
  // group. The starts are only 1 s apart, so the run time reads 0 min.
  ASSERT_EQ(tight.size(), 4u);
  EXPECT_EQ(tight[0].text, "About 0 MB of storage");
  EXPECT_EQ(tight[1].text, "Runs for 0 min");
  EXPECT_EQ(tight[2], (Row{"Groups that may run into the next one: 1", T::text, true}));

  // The caller's rows come last before the checklist.
  const auto extra = rowsOf({.plan = plan, .extraRows = {{"Filter on", T::warning, false}}});
  EXPECT_EQ(extra[extra.size() - 2], (Row{"Filter on", T::warning}));
  EXPECT_EQ(extra.back().text, kChecklist);
}

TEST(AutoShootConfirmRowsTest, TheClockRowShowsFrom200MsEitherWay) {
  const std::vector<common::ExposureSetting> plan = {frameAt(0)};
  struct Case {
    std::int64_t offsetMs;
    std::optional<QString> shown;
  };
  // The limit is 200 ms inclusive in both directions: 199 shows nothing, 200 shows +0.20 s. One
  // frame alone gives three rows, so a fourth means the clock row is there, and it stands just
  // before the checklist.
  for (const Case& c :
       {Case{-200, "The device clock is off by -0.20 s"}, Case{-199, std::nullopt}, Case{150, std::nullopt},
        Case{199, std::nullopt}, Case{200, "The device clock is off by +0.20 s"},
        Case{-1234, "The device clock is off by -1.23 s"}}) {
    SCOPED_TRACE(c.offsetMs);
    const auto rows = rowsOf({.plan = plan, .clockOffset = base::Duration::milliseconds(c.offsetMs)});
    const bool hasRow = rows.size() == 4u;
    EXPECT_EQ(hasRow, c.shown.has_value());
    if (hasRow && c.shown) EXPECT_EQ(rows[2], (Row{*c.shown, AutoShootRowTone::warning}));
  }
}

TEST(AutoShootConfirmRowsTest, StretchedBurstsWriteTheIntervalWholeWhenWhole) {
  const QString tail = " — the schedule spaces them out, so there are fewer frames";
  // The time needed keeps one decimal, so 3.46 reads 3.5 and 3.0 stays 3.0, while the interval
  // drops it when whole. The function only words the two numbers and does not compare them: 3.46
  // against 5 still reads as longer.
  EXPECT_EQ(intervalStretchedText(englishTexts(), {3.46, 5}),
            "bursts need about 3.5 s, longer than the 5 s interval" + tail);
  EXPECT_EQ(intervalStretchedText(englishTexts(), {3.0, 2.5}),
            "bursts need about 3.0 s, longer than the 2.5 s interval" + tail);
  const auto rows = rowsOf({.plan = {frameAt(0)}, .burstInterval = BurstInterval{6, 5}});
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[2].tone, AutoShootRowTone::warning);
}

class AutoShootConfirmDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto locale = common::parseLocaleName("en");
    window_ = std::make_unique<QWidget>();
    common::LocalizationScope::provide(window_.get(), root::lookupCardMessages(locale),
                                       root::lookupAppLocalizations(locale));
    window_->resize(520, 760);
    navigator_ = new platform::ui::Navigator(window_.get());
    navigator_->resize(window_->size());
    window_->show();
    home_ = new QWidget;
    // Detached, so SetUp does not wait for the push to end. The home widget is the view the
    // dialogs are later asked from.
    platform::runDetached(navigator_->push(
        std::make_unique<platform::ui::PageRoute>(home_, platform::ui::RouteSettings{.name = "home"})));
    settle();
  }
  // The window goes first and takes the navigator and its routes along. Only then are the
  // microtasks and deferred deletes run, so that work left over from closing ends inside this
  // test.
  void TearDown() override {
    window_.reset();
    platform::drainMicrotasks();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    camera::activeCaptureSource().setValue(nullptr);
  }
  // Brings the window to rest after an action: animations first, then the microtasks that resume
  // coroutines, then Qt events. Deferred deletes are sent explicitly because processEvents() does
  // not deliver them here, and without that a closed dialog could still be found by name.
  void settle() {
    clock_.settle();
    platform::drainMicrotasks();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // Gives null when no child has both this name and this type, which the tests use to prove that a
  // dialog or a checkbox is absent.
  template <typename T = QWidget>
  T* find(const char* name) {
    return window_->findChild<T*>(QString::fromLatin1(name));
  }
  void click(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    settle();
  }
  // Runs the task detached; `answer` holds its result once it ends.
  void ask(AutoShootConfirmInputs inputs) {
    // The lambda captures nothing and takes its inputs as parameters, because a coroutine copies
    // its parameters into its frame, while captures would die with the temporary lambda at the
    // first suspension.
    platform::runDetached([](AutoShootConfirmDialogTest* self, AutoShootConfirmInputs in) -> QCoro::Task<> {
      self->answer = co_await askAutoShootConfirmation(self->home_, std::move(in));
    }(this, std::move(inputs)));
    settle();
  }

  platform::ui::ManualAnimationClock clock_;
  std::unique_ptr<QWidget> window_;
  platform::ui::Navigator* navigator_ = nullptr;
  QWidget* home_ = nullptr;
  std::optional<bool> answer;
};

TEST_F(AutoShootConfirmDialogTest, TurnOnWaitsForTheAcknowledgementOfTightGroups) {
  ask({.plan = {frameAt(0, 2), frameAt(1000, 2)}, .frameMegabytes = 25});
  ASSERT_NE(find("autoShootConfirmDialog"), nullptr);
  EXPECT_EQ(find<QLabel>("autoShootConfirmTitle")->text(), "Turn on Auto Shoot?");
  EXPECT_EQ(find<QLabel>("autoShootConfirmShots")->text(), "2 shots");
  auto* start = find<QPushButton>("autoShootConfirmStart");
  auto* acknowledge = find<QCheckBox>("autoShootAcknowledge");
  ASSERT_NE(acknowledge, nullptr);
  EXPECT_EQ(acknowledge->text(), "I understand some shots may not be captured");
  EXPECT_EQ(start->text(), "Turn On");
  EXPECT_FALSE(start->isEnabled());
  acknowledge->click();
  EXPECT_TRUE(start->isEnabled());
  const QString dir = ::orvane::common::testing::snapshotDir();
  QDir().mkpath(dir);
  EXPECT_TRUE(find("autoShootConfirmDialog")->grab().save(dir + "/auto_shoot_confirm_dialog.png"));
  // Unticking has to lock the button again, so the tick is read as a current state and not as a
  // one-time step.
  acknowledge->click();
  EXPECT_FALSE(start->isEnabled());
  acknowledge->click();
  // Closes the dialog and runs its deferred deletes; the start and acknowledge pointers must not
  // be used after this.
  click(start);
  EXPECT_EQ(answer, true);
  EXPECT_EQ(find("autoShootConfirmDialog"), nullptr);
}

TEST_F(AutoShootConfirmDialogTest, CancelAnswersNoAndAPlanWithoutTightGroupsNeedsNoCheck) {
  ask({.plan = {frameAt(0), frameAt(60'000)}});
  ASSERT_NE(find("autoShootConfirmDialog"), nullptr);
  EXPECT_EQ(find<QCheckBox>("autoShootAcknowledge"), nullptr);
  EXPECT_TRUE(find<QPushButton>("autoShootConfirmStart")->isEnabled());
  EXPECT_EQ(find<QPushButton>("autoShootConfirmCancel")->text(), "Cancel");
  click(find("autoShootConfirmCancel"));
  // An answer of false differs from an empty one, which would mean that the task is still waiting.
  EXPECT_EQ(answer, false);
  EXPECT_EQ(find("autoShootConfirmDialog"), nullptr);
}

TEST_F(AutoShootConfirmDialogTest, TheControlNeedsAConnectedSourceAndFramesAndDisarmsWhenArmed) {
  // Both the switch and the press helper read this vector by reference, so filling it later
  // changes what the next press sees.
  std::vector<common::ExposureSetting> plan;
  AutoShootSwitch autoShoot([] { return base::DateTime::now(); }, [&] { return plan; });
  std::optional<bool> armed;
  const auto press = [&] {
    // Cleared first, so that a result left by an earlier press cannot satisfy the check after this
    // one.
    armed.reset();
    platform::runDetached([](QWidget* view, AutoShootSwitch& s, std::vector<common::ExposureSetting>& p,
                             std::optional<bool>& out) -> QCoro::Task<> {
      out = co_await armWithConfirmation(view, s, [&p] { return p; });
    }(home_, autoShoot, plan, armed));
    settle();
  };
  // No source, then a disconnected one: nothing happens.
  press();
  EXPECT_EQ(armed, false);
  auto source = std::make_shared<NamedSource>();
  source->isConnected = false;
  camera::activeCaptureSource().setValue(source);
  press();
  EXPECT_EQ(armed, false);
  EXPECT_EQ(find("autoShootConfirmDialog"), nullptr);

  // Connected with an empty plan: the snack bar says so.
  source->isConnected = true;
  press();
  EXPECT_EQ(armed, false);
  EXPECT_EQ(find("autoShootConfirmDialog"), nullptr);
  // The message is looked for among all labels of the window, by its text.
  bool told = false;
  for (QLabel* label : window_->findChildren<QLabel*>())
    told = told || label->text() == "No shots to export for this eclipse.";
  EXPECT_TRUE(told);

  // With frames: confirmed, it arms; pressed again, it disarms.
  plan = {frameAt(0), frameAt(60'000)};
  press();
  ASSERT_NE(find("autoShootConfirmDialog"), nullptr);
  // An open dialog arms nothing yet; that waits for the click on the start button.
  EXPECT_FALSE(autoShoot.armed);
  click(find("autoShootConfirmStart"));
  EXPECT_EQ(armed, true);
  EXPECT_TRUE(autoShoot.armed);
  press();
  // The result tells whether Auto Shoot is armed afterwards, so a press that disarms also gives
  // false, and it asks no question.
  EXPECT_EQ(armed, false);
  EXPECT_FALSE(autoShoot.armed);
  EXPECT_EQ(find("autoShootConfirmDialog"), nullptr);
}

}  // namespace
}  // namespace orvane::planning
