/*
 * Exercises the dock of the camera page: which panel it shows, what its wheels offer and write,
 * how long an unconfirmed choice stays, and whether its controls can be reached at several window
 * and text sizes. Most tests connect a body through the manager, call open() to build the page,
 * then tap or change the page's state. The page rebuilds its widgets on the event loop, so
 * settle() has to run before they are looked up again. Tests that loop over cases delete the page
 * and disconnect after each one. The last test uses a dock without a page.
 */
#include "camera/remote/ui/camera_control_dock.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <algorithm>

#include "camera/camera_focus_control.h"
#include "camera/camera_live_view.h"
#include "camera/camera_video_control.h"
#include "camera/connections/camera_connection_manager.h"
#include "camera/connections/scripted_camera_driver.h"
#include "camera/drivers/virtual_camera.h"
#include "camera/drivers/virtual_rig.h"
#include "camera/remote/ui/camera_panel.h"
#include "camera/remote/ui/camera_remote_page.h"
#include "camera/remote/ui/focus_panel.h"
#include "camera/remote/ui/focus_stepper.h"
#include "camera/remote/ui/settings_panel.h"
#include "camera/remote/ui/video_settings_panel.h"
#include "camera/ui/camera_panel_controls.h"
#include "camera/ui/camera_settings_section.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/sheets/value_picker.h"
#include "common/widgets/view_test_support.h"
#include "platform/ui/theme.h"
#include "root/locales/message_classes.h"
#include "support/async_test_helpers.h"
#include "support/manual_camera_clock.h"
#include "support/task_runner.h"

namespace orvane::camera {
namespace {

using namespace std::chrono_literals;
using orvane::testing::runLoopUntil;
using orvane::testing::runTask;
using Picker = common::ValuePicker<std::int64_t>;

// A body that records the exposure values it is told to take.
class ExposureBody : public testing::ScriptedCameraDriver {
 public:
  ExposureBody(CameraBrand brand) : ScriptedCameraDriver("Exposure body", brand) {}

  // Left empty, the wheel offers the maker's programs; the exposure mode test shows how a filled
  // list narrows them.
  std::vector<std::int64_t> modeChoices;
  // The setters below only record. They leave the status alone, so a written value stays
  // unconfirmed until a test publishes a report that carries it.
  std::vector<std::string> writes;

  QCoro::Task<> setIso(std::int64_t code) override {
    writes.push_back("iso " + std::to_string(code));
    co_return;
  }
  QCoro::Task<> setShutterSpeed(std::int64_t code) override {
    writes.push_back("shutter " + std::to_string(code));
    co_return;
  }
  QCoro::Task<> setAperture(std::int64_t code) override {
    writes.push_back("aperture " + std::to_string(code));
    co_return;
  }
  QCoro::Task<> setExposureMode(std::int64_t code) override {
    writes.push_back("mode " + std::to_string(code));
    co_return;
  }
  std::vector<std::int64_t> exposureModeChoices() const override { return modeChoices; }
};

// A body with every panel's settings: focus modes, AF areas, magnifier
// levels and a focus stepper, and six movie settings.
class FullBody : public ExposureBody, public CameraFocusControl, public CameraLiveView, public CameraVideoControl {
 public:
  FullBody() : ExposureBody(CameraBrand::nikon) {}

  bool manual = false;
  bool settable = true;  // false: every focus and movie setting is read-only

  CameraFocusControl* focusControl() override { return this; }
  CameraLiveView* liveView() override { return this; }
  CameraVideoControl* videoControl() override { return this; }
  QCoro::Task<> startLiveView() override { co_return; }
  QCoro::Task<> stopLiveView() override { co_return; }
  CameraMagnifierReadings magnifierReadings() const override { return {std::nullopt, {0, 50, 100}, {}, {}, settable}; }
  bool canStepFocus() const override { return true; }
  bool manualFocusActive() const override { return manual; }
  QCoro::Task<> stepFocus(int) override { co_return; }
  std::vector<std::int64_t> focusModeChoices() const override { return {1, 2, 3}; }
  std::vector<std::int64_t> focusAreaChoices() const override { return {1, 2, 3}; }
  std::vector<CameraVideoSettingEntry> videoSettings() const override {
    std::vector<CameraVideoSettingEntry> entries;
    // Six entries, each at 1 out of 0, 1 and 2. They take their writable flag from `settable`,
    // which lets one body stand for wheels and for read-only settings.
    for (const CameraVideoSetting setting :
         {CameraVideoSetting::frameSize, CameraVideoSetting::fileType, CameraVideoSetting::iso,
          CameraVideoSetting::isoAutoLimit, CameraVideoSetting::microphone, CameraVideoSetting::servoAf}) {
      entries.push_back({.setting = setting, .current = 1, .choices = {0, 1, 2}, .writable = settable});
    }
    return entries;
  }
  QCoro::Task<> setVideoSetting(CameraVideoSetting, std::int64_t) override { co_return; }
  QCoro::Task<> rereadVideoSettings() override { co_return; }
};

// Every descendant of `root` that is a T (the camera views have no meta-object of their own).
template <typename T>
std::vector<T*> allOf(const QWidget& root) {
  // The search covers children at every depth but not `root` itself.
  std::vector<T*> found;
  for (QWidget* child : root.findChildren<QWidget*>()) {
    if (auto* view = dynamic_cast<T*>(child)) found.push_back(view);
  }
  return found;
}

// The camera page on the live camera, in a window with the English texts.
class CameraControlDockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The texts are set on the window before open() builds the page inside it. The tests depend on
    // English, since toggle() finds its button by tooltip.
    common::LocalizationScope::provide(&window, root::lookupCardMessages(common::parseLocaleName("en")),
                                       root::lookupAppLocalizations(common::parseLocaleName("en")));
    window.resize(390, 760);
  }
  void TearDown() override {
    // The page uses the manager and the clock, so it goes first. Deleting it also takes it out of
    // the window's children, so the window does not delete it again; null, as the looping tests
    // leave it, does nothing.
    delete page;
    // Lets timers still waiting on the manual clock come due before the cameras are disconnected.
    clock.advance(1min);
    runTask(manager.disconnectAllCameras());
  }
  std::shared_ptr<ExposureBody> connect(CameraBrand brand, const CameraStatus& status,
                                        CameraLink link = CameraLink::usb) {
    auto body = std::make_shared<ExposureBody>(brand);
    // The status is in place before the manager connects and is published as a report afterwards.
    // The factory returns this same shared body, so a test can read its writes and publish more
    // reports later.
    body->status = status;
    runTask(manager.connectWithDriver([body] { return body; }, link));
    body->publish(status);
    return body;
  }
  void open() {
    page = new CameraRemotePage(true, {.manager = &manager, .clock = &clock}, &window);
    // The window has no layout that would size the page, so the page is sized by hand.
    page->resize(window.size());
    window.show();
    page->show();
    // The dock fills in on the event loop. A failed ASSERT in a helper leaves only the helper, not
    // the test that called it.
    ASSERT_TRUE(runLoopUntil([&] { return page->dock()->shownPanel().has_value(); }));
  }
  CameraControlDock& dock() const { return *page->dock(); }
  // Lets the page's rebuild after a change run.
  void settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    // processEvents() does not deliver deferred deletions, so they are sent here. Without this,
    // replaced widgets would remain among the dock's children and be found and counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // Lets a change of height climb through every layout up to the window, one
  // level at each round of layout requests.
  void settleLayouts() {
    settle();
    // One round passes a change of height up one level, so 16 rounds serve a nesting of up to 16
    // layouts.
    for (int i = 0; i < 16; ++i) QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  }
  CameraRoundToggle* toggle(const std::string& tooltip) const {
    for (CameraRoundToggle* t : allOf<CameraRoundToggle>(*page)) {
      if (t->fields().tooltip == tooltip) return t;
    }
    // tap() fails the test on null, so a missing toggle shows up there.
    return nullptr;
  }
  void tap(QWidget* view) {
    ASSERT_NE(view, nullptr);
    QTest::mouseClick(view, Qt::LeftButton, {}, view->rect().center());
    // The tap may have rebuilt the page, so look up widgets again instead of keeping pointers from
    // before it.
    settle();
  }
  // The picker is a class template, which cannot have a Qt meta-object of its own. It is therefore
  // found by object name as a plain widget and cast; the result is null when the wheel is not
  // there.
  Picker* wheel(const char* key) const { return dynamic_cast<Picker*>(dock().findChild<QWidget*>(key)); }
  std::vector<std::string> labelsOf(const Picker& picker) const {
    // Follows the order of the wheel's values and uses the picker's own label function, so the
    // list is what a user would read from first to last.
    std::vector<std::string> labels;
    for (std::int64_t code : picker.params().values) labels.push_back(picker.params().labelOf(code).toStdString());
    return labels;
  }
  // The panels in the dock (the exposure section counts as one).
  int panelsShown() const {
    // The interval panel is not among the types counted, which is why a dock showing it counts 0.
    return int(allOf<ExposureSection>(dock()).size() + allOf<FocusPanel>(dock()).size() +
               allOf<VideoSettingsPanel>(dock()).size() + allOf<CameraPanel>(dock()).size() +
               allOf<SettingsPanel>(dock()).size());
  }
  void expand() {
    const auto strips = allOf<CameraSettingsStrip>(dock());
    // Exactly one strip means the section is folded. The wheels can be looked up once the tap has
    // unfolded it.
    ASSERT_EQ(strips.size(), 1u);
    tap(strips.front());
    ASSERT_TRUE(page->state().exposureExpanded());
  }
  void snapshot(const std::string& name) {
    // Checks only that the picture could be saved; nothing compares its contents.
    EXPECT_TRUE(
        window.grab().save(common::testing::snapshotDir() + "/camera_dock_" + QString::fromStdString(name) + ".png"));
  }

  orvane::testing::ManualCameraClock clock;
  common::HardwareLeaseRegistry hardware;
  // Gets pointers to the clock and the registry, so both are declared before it and outlive it.
  // The window comes after it and is destroyed earlier.
  CameraConnectionManager manager{CameraConnectionServices{&clock, &hardware}};
  QWidget window;
  CameraRemotePage* page = nullptr;
};

CameraStatus sonyExposure() {
  CameraStatus status;
  // The upper 16 bits are the numerator and the lower 16 the denominator: 0x000A0001 is 10 over 1,
  // which the wheel labels 10", and 0x000100FA is 1 over 250. Apertures are f-numbers times 100,
  // so 280 reads f/2.8, and the ISO code 0xFFFFFF reads AUTO.
  status.shutterChoices = {0x000A0001, 0x00010064, 0x000100FA};  // 1", 1/100, 1/250
  status.shutter = 0x00010064;
  status.apertureChoices = {280, 400, 560};
  status.aperture = 400;
  status.isoChoices = {100, 400, 0xFFFFFF};
  status.iso = 400;
  return status;
}

TEST_F(CameraControlDockTest, TheDockShowsOnePanelAtATimeAndTheExposureSectionByDefault) {
  connect(CameraBrand::sony, sonyExposure());
  open();
  EXPECT_EQ(dock().shownPanel(), DockPanelShown::exposure);
  EXPECT_EQ(panelsShown(), 1);
  snapshot("exposure_folded");

  // The steps build on each other. Tapping another toggle switches straight to its panel, and
  // tapping the open one goes back to the exposure section, as the second "Settings" and the last
  // "Video" do.
  const struct {
    const char* toggle;
    DockPanelShown shown;
  } steps[] = {
      {"Camera", DockPanelShown::camera},     {"Focus", DockPanelShown::focus},       {"Video", DockPanelShown::video},
      {"Settings", DockPanelShown::settings}, {"Settings", DockPanelShown::exposure}, {"Video", DockPanelShown::video},
      {"Video", DockPanelShown::exposure},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.toggle);
    tap(toggle(step.toggle));
    EXPECT_EQ(dock().shownPanel(), step.shown);
    EXPECT_EQ(panelsShown(), 1);
    // A toggle is lit while its panel shows, so a tap that closes the panel must leave it unlit.
    EXPECT_EQ(toggle(step.toggle)->fields().selected, step.shown != DockPanelShown::exposure);
    snapshot(std::string("panel_") + step.toggle);
  }

  // The interval panel opened over the video panel shows; back closes it first.
  page->state().setDockPanels({.intervalOpen = true, .videoOpen = true});
  settle();
  EXPECT_EQ(dock().shownPanel(), DockPanelShown::interval);
  EXPECT_EQ(panelsShown(), 0);  // its place waits for the interval panel
  page->state().dockBack();
  settle();
  // videoOpen stayed set beneath the interval panel, so the first step back uncovers the video
  // panel and the second one closes it.
  EXPECT_EQ(dock().shownPanel(), DockPanelShown::video);
  page->state().dockBack();
  settle();
  EXPECT_EQ(dock().shownPanel(), DockPanelShown::exposure);
}

TEST_F(CameraControlDockTest, APanelsCloseButtonClosesEveryPanel) {
  connect(CameraBrand::sony, sonyExposure());
  open();
  for (const char* name : {"Camera", "Focus", "Video", "Settings"}) {
    SCOPED_TRACE(name);
    tap(toggle(name));
    ASSERT_NE(dock().shownPanel(), DockPanelShown::exposure);
    // Searched inside the shown panel, so the button pressed belongs to the panel just opened.
    tap(dock().panel()->findChild<QWidget*>(QStringLiteral("panel_close")));
    EXPECT_EQ(dock().shownPanel(), DockPanelShown::exposure);
    // The whole state must be back at its default, which also rules out a panel still marked open
    // behind the exposure section.
    EXPECT_EQ(page->state().dockPanels(), DockPanels{});
  }
}

TEST_F(CameraControlDockTest, TheWheelsShowTheMakersLabelsAndWriteTheChosenCode) {
  CameraStatus nikon;
  // 40 units are 4 ms, labelled 1/250; 100 are 10 ms, labelled 1/100; 10000 are one second.
  nikon.shutterChoices = {40, 100, 10000};  // 100 µs units
  nikon.shutter = 100;
  nikon.apertureChoices = {280, 400};
  nikon.aperture = 280;
  nikon.isoChoices = {200, 800, 0xFFFFFFFF};
  nikon.iso = 200;
  CameraStatus canon;
  // 0x68 is 104, so (104 - 16) / 8 = 11 stops below 32 s, or 1/64 s, labelled 1/60. 0x70 gives 12
  // stops, 1/128, labelled 1/125, and 0x78 gives 13 stops, 1/256, labelled 1/250.
  canon.shutterChoices = {0x68, 0x70, 0x78};  // 1/8 stops from code 16 = 32 s
  canon.shutter = 0x70;
  // Apertures and ISO values also move 8 codes to a stop: 0x20, 0x28 and 0x30 read f/2.8, f/4 and
  // f/5.6, and ISO 0x48 and 0x50 read 100 and 200. ISO code 0 stands apart as AUTO.
  canon.apertureChoices = {0x20, 0x28, 0x30};
  canon.aperture = 0x28;
  canon.isoChoices = {0x00, 0x48, 0x50};
  canon.iso = 0x48;
  const struct {
    CameraBrand brand;
    CameraStatus status;
    std::vector<std::string> shutters, apertures, isos;
  } cases[] = {
      {CameraBrand::sony,
       sonyExposure(),
       {"10\"", "1/100", "1/250"},
       {"f/2.8", "f/4", "f/5.6"},
       {"100", "400", "AUTO"}},
      {CameraBrand::nikon, nikon, {"1/250", "1/100", "1\""}, {"f/2.8", "f/4"}, {"200", "800", "AUTO"}},
      {CameraBrand::canon, canon, {"1/60", "1/125", "1/250"}, {"f/2.8", "f/4", "f/5.6"}, {"AUTO", "100", "200"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(cameraBrandMemberName(c.brand));
    const auto body = connect(c.brand, c.status);
    open();
    expand();
    Picker* shutter = wheel("ridizu_wheel_shutter");
    Picker* aperture = wheel("ridizu_wheel_aperture");
    Picker* iso = wheel("ridizu_wheel_iso");
    ASSERT_TRUE(shutter && aperture && iso);
    EXPECT_EQ(labelsOf(*shutter), c.shutters);
    EXPECT_EQ(labelsOf(*aperture), c.apertures);
    EXPECT_EQ(labelsOf(*iso), c.isos);
    snapshot("wheels_" + cameraBrandMemberName(c.brand));

    struct Choice {
      const char* key;
      std::vector<std::int64_t> choices;
      // A pointer to the getter lets one loop read the shown shutter, aperture or ISO from the
      // page state.
      std::optional<std::int64_t> (CameraRemotePageState::*shown)() const;
      const char* write;
    };
    const Choice choices[] = {
        {"ridizu_wheel_shutter", c.status.shutterChoices, &CameraRemotePageState::shutterValue, "shutter "},
        {"ridizu_wheel_aperture", c.status.apertureChoices, &CameraRemotePageState::apertureValue, "aperture "},
        {"ridizu_wheel_iso", c.status.isoChoices, &CameraRemotePageState::isoValue, "iso "},
    };
    for (const Choice& choice : choices) {
      SCOPED_TRACE(choice.key);
      // The last choice differs from the current value in each of these statuses, so settling on
      // it is a real change.
      const std::int64_t code = choice.choices.back();
      // Clears what the previous wheel wrote, so the comparison below sees this wheel's write
      // alone.
      body->writes.clear();
      // Calls the wheel's callback with an index, as if it had come to rest there, so no scrolling
      // has to be played out.
      wheel(choice.key)->wheel()->onSettled(static_cast<int>(choice.choices.size()) - 1);
      // Shown at once, before the camera confirms it.
      EXPECT_EQ((page->state().*choice.shown)(), code);
      // The write reaches the body through the event loop, later than the value shown on the page.
      ASSERT_TRUE(runLoopUntil([&] { return !body->writes.empty(); }));
      EXPECT_EQ(body->writes, std::vector<std::string>{choice.write + std::to_string(code)});
      settle();
      // Looked up again because the rebuild may have replaced the wheel. The body has confirmed
      // nothing and the manual clock stands still, so the value shown is still the held choice.
      ASSERT_NE(wheel(choice.key), nullptr);
      EXPECT_EQ(wheel(choice.key)->params().value, code);
    }
    // Setting the pointer to null keeps TearDown from deleting the page a second time.
    // Disconnecting lets the next case begin with its own body.
    delete std::exchange(page, nullptr);
    runTask(manager.disconnectAllCameras());
  }
}

TEST_F(CameraControlDockTest, AChoiceTheCameraDoesNotConfirmFallsBackAfterThreeSeconds) {
  const auto body = connect(CameraBrand::sony, sonyExposure());
  open();
  expand();
  wheel("ridizu_wheel_iso")->wheel()->onSettled(0);
  ASSERT_TRUE(runLoopUntil([&] { return !body->writes.empty(); }));
  // A report before the hold ends keeps the choice shown; a newer choice restarts the hold.
  CameraStatus report = sonyExposure();
  // Only the battery level changes: the report is a new one, yet it still carries ISO 400 and so
  // does not confirm the choice.
  report.batteryLevel = 80;
  clock.advance(2s);
  body->publish(report);
  EXPECT_EQ(page->state().isoValue(), 100);
  settle();
  // Made at 2 s on the clock, this choice moves the end of the hold from 3 s to 5 s.
  wheel("ridizu_wheel_iso")->wheel()->onSettled(2);
  EXPECT_EQ(page->state().isoValue(), 0xFFFFFF);
  clock.advance(2s);
  report.batteryLevel = 70;
  body->publish(report);
  // The clock is at 4 s, past the end of the first hold, so the choice is still shown only because
  // the second one restarted it.
  EXPECT_EQ(page->state().isoValue(), 0xFFFFFF);
  // Brings the clock to 5.001 s, just over three seconds after the second choice. The page then
  // falls back to 400, the ISO of the last report.
  clock.advance(1s + 1ms);
  EXPECT_EQ(page->state().isoValue(), 400);
  settle();
  EXPECT_EQ(wheel("ridizu_wheel_iso")->params().value, 400);
}

TEST_F(CameraControlDockTest, WithoutChoicesTheSectionShowsTheNoteOfItsLink) {
  const struct {
    CameraLink link;
    const char* note;
  } cases[] = {
      {CameraLink::usb, "Waiting for camera settings…"},
      {CameraLink::ble,
       "Bluetooth mode: shutter, AF and record only. Connect via USB or Wi-Fi to change exposure settings."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.note);
    // An empty status offers no choices, so there is no strip to unfold and a note takes its
    // place. The link decides which note.
    connect(CameraBrand::canon, {}, c.link);
    open();
    EXPECT_EQ(dock().shownPanel(), DockPanelShown::exposure);
    EXPECT_TRUE(allOf<CameraSettingsStrip>(dock()).empty());
    auto* note = dock().findChild<QLabel*>(QStringLiteral("message"));
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->text().toStdString(), c.note);
    snapshot(c.link == CameraLink::ble ? "note_ble" : "note_waiting");
    delete std::exchange(page, nullptr);
    runTask(manager.disconnectAllCameras());
  }
}

TEST_F(CameraControlDockTest, TheIsoTitleSaysAutoOnlyWhenTheValueDoesNot) {
  // In the first two cases the value itself reads AUTO, so the title stays plain with the flag set
  // or absent. In the third the body picks 800 by itself, and the title has to say so.
  const struct {
    std::int64_t iso;
    std::optional<bool> autoIso;
    const char* title;
  } cases[] = {
      {0xFFFFFFFF, true, "ISO"},
      {0xFFFFFFFF, std::nullopt, "ISO"},
      {800, true, "ISO · AUTO"},
      {800, false, "ISO"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    CameraStatus status;
    status.isoChoices = {800, 0xFFFFFFFF};
    status.iso = c.iso;
    status.autoIso = c.autoIso;
    connect(CameraBrand::nikon, status);
    open();
    expand();
    ASSERT_NE(wheel("ridizu_wheel_iso"), nullptr);
    EXPECT_EQ(wheel("ridizu_wheel_iso")->params().label.toStdString(), c.title);
    delete std::exchange(page, nullptr);
    runTask(manager.disconnectAllCameras());
  }
}

TEST_F(CameraControlDockTest, TheExposureModeWheelOffersTheMakersProgramsAndWritesOne) {
  // Without choices from the body the wheel offers the maker's list. In the second Sony case
  // 0x10002 and 0x10001 narrow it to P and M, shown in the maker's order M, P, and the code
  // written for P is 2, without the upper bits.
  const struct {
    CameraBrand brand;
    std::vector<std::int64_t> choices;
    bool writable;
    std::vector<std::string> labels;
    std::int64_t written;
  } cases[] = {
      {CameraBrand::sony, {}, true, {"M", "P", "A", "S"}, 4},
      {CameraBrand::sony, {0x10002, 0x10001}, true, {"M", "P"}, 2},
      {CameraBrand::canon, {}, true, {"Tv", "Av", "M", "B"}, 4},
      {CameraBrand::canon, {}, false, {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(cameraBrandMemberName(c.brand) + (c.writable ? " settable" : " fixed"));
    CameraStatus status = sonyExposure();
    status.exposureProgram = 1;
    status.exposureProgramWritable = c.writable;
    // Built here and not by connect(), because the mode choices have to be in place before the
    // body is connected.
    auto body = std::make_shared<ExposureBody>(c.brand);
    body->modeChoices = c.choices;
    body->status = status;
    runTask(manager.connectWithDriver([body] { return body; }, CameraLink::usb));
    body->publish(status);
    open();
    expand();
    Picker* mode = wheel("ridizu_wheel_exposure_mode");
    // A program that cannot be set gets no wheel at all, so for the last case the check ends here.
    ASSERT_EQ(mode != nullptr, c.writable);
    if (mode != nullptr) {
      EXPECT_EQ(labelsOf(*mode), c.labels);
      EXPECT_EQ(mode->params().label.toStdString(), "Exposure Mode");
      mode->wheel()->onSettled(static_cast<int>(c.labels.size()) - 1);
      ASSERT_TRUE(runLoopUntil([&] { return !body->writes.empty(); }));
      EXPECT_EQ(body->writes, std::vector<std::string>{"mode " + std::to_string(c.written)});
      snapshot("exposure_mode_" + cameraBrandMemberName(c.brand));
    }
    delete std::exchange(page, nullptr);
    runTask(manager.disconnectAllCameras());
  }
}

// Whether every part of `view` can be seen in `window`: inside each of its
// ancestors' rectangles (what a scroll area's viewport cuts off counts as
// hidden) and clear of the page's control bar.
bool wholeInWindow(const QWidget& view, const QWidget& window, const QWidget& controlBar) {
  // All rectangles are brought into the window's coordinates, so they can be compared across
  // levels of nesting.
  const QRect own(view.mapTo(&window, QPoint(0, 0)), view.size());
  QRect seen = own;
  for (const QWidget* above = view.parentWidget(); above != nullptr; above = above->parentWidget()) {
    // Each ancestor can only cut the rectangle down. A part 40 high at y 100 in a viewport that
    // ends at y 120 keeps 20 of its height, so it no longer equals its own rectangle and does not
    // count as whole.
    seen &= QRect(above->mapTo(&window, QPoint(0, 0)), above->size());
    if (above == &window) break;
  }
  const QRect bar(controlBar.mapTo(&window, QPoint(0, 0)), controlBar.size());
  return seen == own && !own.intersects(bar);
}

// Puts the application's text size back when it goes.
struct TextSizeScope {
  // The old size is read in the initializer list, before the body changes it. With 0 the size
  // stays as it is and the destructor writes the same value back.
  explicit TextSizeScope(double pixels) : before(platform::ui::Theme::application().baseFontSize()) {
    if (pixels > 0) platform::ui::Theme::application().setBaseFontSize(pixels);
  }
  ~TextSizeScope() { platform::ui::Theme::application().setBaseFontSize(before); }
  double before;
};

TEST_F(CameraControlDockTest, EveryPanelShowsWholeOrScrollsToEachOfItsControls) {
  const struct {
    const char* name;
    QSize window;
    bool settable = true;      // the focus and movie settings as wheels, else read-only
    double textSize = 0;       // the application's text size; 0 keeps it
    bool virtualBody = false;  // the virtual camera instead of the full body
    QSize widened;             // when valid, the window's size after each panel opened
  } cases[] = {
      {.name = "phone", .window = {390, 760}},
      {.name = "phone, read-only settings", .window = {480, 800}, .settable = false},
      {.name = "phone, read-only settings in large text", .window = {480, 800}, .settable = false, .textSize = 22},
      {.name = "phone in large text", .window = {390, 760}, .textSize = 22},
      {.name = "laptop", .window = {1024, 600}},
      {.name = "laptop, read-only settings", .window = {1024, 600}, .settable = false},
      {.name = "short window", .window = {390, 520}},
      {.name = "virtual camera", .window = {480, 800}, .virtualBody = true},
      {.name = "phone widened, read-only settings in large text",
       .window = {480, 800},
       .settable = false,
       .textSize = 22,
       .widened = {1000, 800}},
  };
  // Exposure comes last, so the section unfolded for it is not carried into the checks of another
  // panel.
  const struct {
    DockPanels panels;
    DockPanelShown shown;
    const char* name;
  } panels[] = {
      {{.wheel = WheelPanel::focus}, DockPanelShown::focus, "focus"},
      {{.wheel = WheelPanel::camera}, DockPanelShown::camera, "camera"},
      {{.wheel = WheelPanel::settings}, DockPanelShown::settings, "settings"},
      {{.intervalOpen = true}, DockPanelShown::interval, "interval"},
      {{.videoOpen = true}, DockPanelShown::video, "video"},
      {{}, DockPanelShown::exposure, "exposure"},
  };
  const QScreen* screen = QGuiApplication::primaryScreen();
  ASSERT_NE(screen, nullptr);
  // The height bound the scroll check below works with; the check allows one pixel less for
  // rounding.
  const int halfScreen = screen->availableGeometry().height() / 2;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Set before open(), so the page is built at this size, and kept until the case ends, after
    // the page is gone.
    const TextSizeScope textSize(c.textSize);
    if (c.virtualBody) {
      runTask(manager.connectWithDriver(
          [this] { return std::make_shared<VirtualCamera>(std::make_shared<VirtualRig>(), "Virtual Camera", clock); },
          CameraLink::usb));
    } else {
      CameraStatus status = sonyExposure();
      status.focusMode = 2;
      status.focusModeWritable = c.settable;
      // 519 is not among the body's area choices 1, 2 and 3, so the panel is laid out with a
      // current area from outside its list.
      status.focusArea = 519;
      status.focusAreaWritable = c.settable;
      status.magnification = 50;
      // connect() would make a plain ExposureBody, which has no focus, live view or movie settings
      // to fill the panels.
      auto body = std::make_shared<FullBody>();
      body->settable = c.settable;
      body->status = status;
      runTask(manager.connectWithDriver([body] { return body; }, CameraLink::usb));
      body->publish(status);
    }
    window.resize(c.window);
    open();
    for (const auto& panel : panels) {
      SCOPED_TRACE(panel.name);
      page->state().setDockPanels(panel.panels);
      settleLayouts();
      ASSERT_EQ(dock().shownPanel(), panel.shown);
      if (panel.shown == DockPanelShown::exposure) {
        // The section opens folded; unfolding it puts the wheels among the parts checked.
        expand();
        settleLayouts();
      }
      if (c.widened.isValid()) {
        window.resize(c.widened);
        // The page does not follow the window's size by itself, so both are resized before the
        // layouts settle again.
        page->resize(c.widened);
        settleLayouts();
      }
      // Makes the case name fit for a file name: "phone, read-only settings" becomes
      // "phone_read-only_settings".
      snapshot(std::string("whole_") + QString::fromUtf8(c.name).replace(' ', '_').remove(',').toStdString() + "_" +
               panel.name);
      QWidget* shown = dock().panel();
      ASSERT_NE(shown, nullptr);
      const QWidget* bar = dock().findChild<QWidget*>(QStringLiteral("controlBar"));
      ASSERT_NE(bar, nullptr);
      // A panel scrolls only at its height bound, or when the window has no
      // room left above it.
      for (QScrollArea* area : shown->findChildren<QScrollArea*>()) {
        // An area whose content fits does not scroll, so no bound applies to it.
        if (area->widget() == nullptr || area->widget()->height() <= area->viewport()->height()) continue;
        EXPECT_TRUE(area->height() >= halfScreen - 1 || dock().y() <= 0)
            << "scrolls at " << area->height() << " of " << area->widget()->height() << " with the dock at "
            << dock().y();
      }
      // Every part of the panel shows whole, scrolled to where it scrolls.
      int parts = 0;
      for (QWidget* part : shown->findChildren<QWidget*>()) {
        if (!part->isVisibleTo(&window) || part->isWindow() || part->size().isEmpty()) continue;
        // Only widgets without a visible child widget are checked. A container may be taller than
        // the viewport it scrolls in and could then not show whole, while its controls still can.
        const bool leaf = std::none_of(part->children().begin(), part->children().end(), [&](QObject* child) {
          auto* widget = qobject_cast<QWidget*>(child);
          return widget != nullptr && widget->isVisibleTo(&window);
        });
        if (!leaf) continue;
        ++parts;
        // Goes from the part outwards, so with nested scroll areas the inner one moves first. The
        // walk ends at the panel, which is an ancestor of each part found in it.
        for (QWidget* above = part->parentWidget(); above != shown; above = above->parentWidget()) {
          if (auto* area = dynamic_cast<QScrollArea*>(above)) area->ensureWidgetVisible(part, 0, 0);
        }
        EXPECT_TRUE(wholeInWindow(*part, window, *bar))
            << part->metaObject()->className() << " " << part->objectName().toStdString() << " at "
            << part->mapTo(&window, QPoint(0, 0)).y() << "+" << part->height();
      }
      // Keeps an empty panel, which would give the loop nothing to check, from passing.
      EXPECT_GE(parts, 2);
    }
    delete std::exchange(page, nullptr);
    runTask(manager.disconnectAllCameras());
  }
}

TEST_F(CameraControlDockTest, TheIntervalPanelAndItsStatusLineFillTheirPlacesWhenGiven) {
  auto* bar = new QLabel(QStringLiteral("bar"));
  // A local with the window as parent: it is destroyed at the end of the test, before the window,
  // and takes itself out of the window's children.
  CameraControlDock standalone(manager, bar, &window);
  CameraControlDockFields fields;
  fields.panels = {.intervalOpen = true};
  // The dock gets functions, not finished widgets, and calls them with the parent it wants the
  // widget placed under.
  fields.intervalPanel = [](QWidget* parent) { return new QLabel(QStringLiteral("interval panel"), parent); };
  fields.intervalStatusLine = [](QWidget* parent) { return new QLabel(QStringLiteral("run status"), parent); };
  standalone.setFields(fields);
  window.show();
  standalone.show();
  const auto shows = [&](const char* text) {
    for (QLabel* label : standalone.findChildren<QLabel*>()) {
      // Visibility is asked relative to the dock, so a label that exists but is hidden does not
      // count as shown.
      if (label->text() == text && label->isVisibleTo(&standalone)) return true;
    }
    return false;
  };
  EXPECT_EQ(standalone.shownPanel(), DockPanelShown::interval);
  EXPECT_TRUE(shows("interval panel"));
  EXPECT_FALSE(shows("run status"));  // no run active
  EXPECT_TRUE(shows("bar"));
  // The status line depends on this flag as well as on its function, which has been set since the
  // first setFields().
  fields.intervalRunActive = true;
  standalone.setFields(fields);
  EXPECT_TRUE(shows("run status"));
  fields.intervalRunActive = false;
  fields.panels = {};
  standalone.setFields(fields);
  // Replaced widgets may still be waiting for their deferred deletion; delivering it makes the
  // checks below see what is left.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(shows("run status"));
  EXPECT_FALSE(shows("interval panel"));
  EXPECT_EQ(allOf<ExposureSection>(standalone).size(), 1u);
}

}  // namespace
}  // namespace orvane::camera
