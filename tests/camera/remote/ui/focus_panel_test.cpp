/*
 * Checks which focus controls the panel shows for a given camera state and what they send back to
 * the camera. A fake body supplies the lists and flags and logs each write as text, while the
 * fixture connects it to a real connection manager and builds the panel in a window. Most tests
 * connect a body, fill in its lists, open the panel and then look its widgets up by object name.
 * Tests that loop over cases delete the panel and disconnect before the next round. The last test
 * follows one panel through several published states.
 */
#include "camera/remote/ui/focus_panel.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "camera/camera_live_view.h"
#include "camera/connections/camera_connection_manager.h"
#include "camera/connections/scripted_camera_driver.h"
#include "camera/remote/ui/focus_stepper.h"
#include "camera/ui/read_only_setting_tile.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/sheets/value_picker.h"
#include "root/locales/message_classes.h"
#include "support/async_test_helpers.h"
#include "support/log_capture.h"
#include "support/manual_camera_clock.h"
#include "support/task_runner.h"

namespace orvane::camera {
namespace {

using namespace std::chrono_literals;
using orvane::testing::LogCapture;
using orvane::testing::runLoopUntil;
using orvane::testing::runTask;
using Picker = common::ValuePicker<std::int64_t>;

// Object names of the three wheels. A wheel keeps its name whether it is built as a picker or as a
// read-only tile, so a test can ask for the name first and for the type after that.
constexpr const char* kModeKey = "ridizu_wheel_focus_mode";
constexpr const char* kAreaKey = "ridizu_wheel_focus_area";
constexpr const char* kMagnifierKey = "ridizu_wheel_focus_magnifier";

// A body with the focus reads the panel asks for, recording each write.
class FocusBody : public testing::ScriptedCameraDriver, public CameraFocusControl, public CameraLiveView {
 public:
  explicit FocusBody(CameraBrand brand) : ScriptedCameraDriver("Body", brand) {}

  // The panel gets these values through the overrides below. Set them before open() or before the
  // publish() that should make them count, since changing a field here notifies nobody.
  bool steps = false;
  bool manual = false;
  std::vector<std::int64_t> modes;
  std::vector<std::int64_t> areas;
  std::vector<std::int64_t> levels;
  bool magnifierSettable = false;
  // One entry per command in the order received, with codes in decimal: setting mode 0x8004 is
  // logged as "mode 32772".
  std::vector<std::string> writes;

  CameraFocusControl* focusControl() override { return this; }
  CameraLiveView* liveView() override { return this; }
  QCoro::Task<> startLiveView() override { co_return; }
  QCoro::Task<> stopLiveView() override { co_return; }
  // The first reading is left empty, so the current magnification has to come from the published
  // status. The levels and the settable flag come from the fields above.
  CameraMagnifierReadings magnifierReadings() const override { return {std::nullopt, levels, {}, {}, magnifierSettable}; }
  bool canStepFocus() const override { return steps; }
  bool manualFocusActive() const override { return manual; }
  QCoro::Task<> stepFocus(int count) override {
    writes.push_back("step " + std::to_string(count));
    co_return;
  }
  std::vector<std::int64_t> focusModeChoices() const override { return modes; }
  std::vector<std::int64_t> focusAreaChoices() const override { return areas; }
  QCoro::Task<> setFocusMode(std::int64_t code) override {
    writes.push_back("mode " + std::to_string(code));
    co_return;
  }
  QCoro::Task<> setFocusArea(std::int64_t code) override {
    writes.push_back("area " + std::to_string(code));
    co_return;
  }
  QCoro::Task<> setMagnifierLevel(std::int64_t level) override {
    writes.push_back("magnifier " + std::to_string(level));
    co_return;
  }
  QCoro::Task<> autofocusOnce() override {
    writes.push_back("autofocus");
    co_return;
  }
};

// A window with the English texts, a manager and the panel in it.
class FocusPanelTest : public ::testing::Test {
 protected:
  // The texts have to be on the window before a panel is built in it. The stepper rule is reset
  // because its state is static and would otherwise carry over from an earlier test, which would
  // change what the log test sees.
  FocusPanelTest() {
    common::LocalizationScope::provide(&window, root::lookupCardMessages(common::parseLocaleName("en")),
                                       root::lookupAppLocalizations(common::parseLocaleName("en")));
    window.resize(420, 700);
    new QVBoxLayout(&window);
    FocusPanel::resetStepperRuleForTesting();
  }
  // The panel goes first because it uses the manager. Left to the window it would outlive it:
  // members are destroyed in reverse order, so the window goes last. Advancing the clock lets
  // waits of up to a minute come due before the cameras disconnect. Tests that already deleted
  // their panel leave null here, and deleting null does nothing.
  ~FocusPanelTest() override {
    delete panel;
    clock.advance(1min);
    runTask(manager.disconnectAllCameras());
    FocusPanel::resetStepperRuleForTesting();
  }

  // The status is set before connecting and published again afterwards. The factory hands out the
  // same body that is returned, so a test can still fill in its choice lists before open() and
  // change its flags later.
  std::shared_ptr<FocusBody> connect(CameraBrand brand, const CameraStatus& status, bool manual = false,
                                     bool steps = false) {
    auto body = std::make_shared<FocusBody>(brand);
    body->manual = manual;
    body->steps = steps;
    body->status = status;
    runTask(manager.connectWithDriver([body] { return body; }, CameraLink::usb));
    body->publish(status);
    return body;
  }
  // Needs the layout made in the constructor. The panel belongs to the window, but a test that
  // opens another one must delete the old one first, since `panel` holds just the latest.
  void open() {
    panel = new FocusPanel(
        manager, [this] { ++closes; }, &window);
    auto* column = static_cast<QVBoxLayout*>(window.layout());
    column->addWidget(panel);
    column->addStretch(1);
    window.show();
    panel->show();
  }
  QWidget* named(const char* name) const { return panel->findChild<QWidget*>(QString::fromLatin1(name)); }
  // Null both when the widget is absent and when it is of another type, because dynamic_cast
  // passes null through. That is how the tests tell a picker from a tile. The same holds for
  // tile().
  Picker* picker(const char* key) const { return dynamic_cast<Picker*>(named(key)); }
  ReadOnlySettingTile* tile(const char* key) const { return dynamic_cast<ReadOnlySettingTile*>(named(key)); }
  // Compares the whole text of each label, so a message that was split over two labels or reworded
  // would not be found.
  bool showsText(const std::string& text) const {
    for (const QLabel* label : panel->findChildren<QLabel*>()) {
      if (label->text().toStdString() == text) return true;
    }
    return false;
  }

  QWidget window;
  // The clock and the hardware registry must stay declared above the manager, which receives their
  // addresses and is destroyed before them.
  orvane::testing::ManualCameraClock clock;
  common::HardwareLeaseRegistry hardware;
  CameraConnectionManager manager{CameraConnectionServices{&clock, &hardware}};
  FocusPanel* panel = nullptr;
  int closes = 0;
};

// Keeps a picture of `view` beside the test program, to look at.
void snapshot(QWidget& view, const std::string& name) {
  const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/focus_panel_snapshots");
  QDir().mkpath(dir);
  EXPECT_TRUE(view.grab().save(dir + "/" + QString::fromStdString(name) + ".png"));
}

// The focus strips among the panel's widgets (the strip has no meta-object of its own).
int stripsIn(const QWidget& panel) {
  int strips = 0;
  for (QWidget* child : panel.findChildren<QWidget*>()) strips += dynamic_cast<FocusStepper*>(child) ? 1 : 0;
  return strips;
}

const std::string kNoSettings = "This camera does not expose any adjustable settings beyond exposure.";
const std::string kNikonNote =
    "This Nikon does not accept focus-scale moves in MF over USB. Switch to AF-C to adjust focus from the app.";

// Mode and area are marked writable even when they have no value; a test that needs a locked wheel
// clears the flag itself. The magnifier counts in tenths, so 50 reads as 5.0×.
CameraStatus focusStatus(std::optional<std::int64_t> mode, std::optional<std::int64_t> area,
                         std::optional<std::int64_t> magnifier) {
  CameraStatus status;
  status.focusMode = mode;
  status.focusModeWritable = true;
  status.focusArea = area;
  status.focusAreaWritable = true;
  status.magnification = magnifier;
  return status;
}

// Nothing is connected here, so not even the title may be built.
TEST_F(FocusPanelTest, WithoutACameraThePanelIsEmpty) {
  open();
  EXPECT_EQ(named("panel_title"), nullptr);
  EXPECT_TRUE(panel->findChildren<QWidget*>().isEmpty());
  snapshot(window, "disconnected");
}

// Each row pairs a camera state with the widgets it must produce. The autofocus button and the
// strip do not count as settings: the second row has both and still shows the no-settings text.
// Manual focus removes the autofocus button and the area wheel, even though the status carries
// area 1. With steps available, Canon shows the strip in AF as well, while Sony shows it in MF
// alone. The Nikon note needs manual focus without steps.
TEST_F(FocusPanelTest, ShowsWhatTheCameraOffersOfFocusing) {
  using B = CameraBrand;
  const struct {
    const char* name;
    B brand;
    CameraStatus status;
    bool manual;
    bool steps;
    bool autofocus, stepper, noSettings, nikonNote, mode, area, magnifier;
  } cases[] = {
      {"nothing to set", B::canon, focusStatus({}, {}, {}), false, false, true, false, true, false, false, false,
       false},
      {"nothing to set but steps", B::canon, focusStatus({}, {}, {}), false, true, true, true, true, false, false,
       false, false},
      {"all three in AF", B::canon, focusStatus(0, 1, 0), false, true, true, true, false, false, true, true, true},
      {"manual focus", B::canon, focusStatus(3, 1, 0), true, true, false, true, false, false, true, false, true},
      {"Sony in AF", B::sony, focusStatus(2, 1, {}), false, true, true, false, false, false, true, true, false},
      {"Sony in MF", B::sony, focusStatus(1, 1, {}), true, true, false, true, false, false, true, false, false},
      {"Nikon in MF without steps", B::nikon, focusStatus(1, {}, {}), true, false, false, false, false, true, true,
       false, false},
      {"Nikon in AF without steps", B::nikon, focusStatus(0x8004, {}, {}), false, false, true, false, false, false,
       true, false, false},
  };
  for (const auto& c : cases) {
    connect(c.brand, c.status, c.manual, c.steps);
    open();
    SCOPED_TRACE(c.name);
    EXPECT_NE(named("panel_title"), nullptr);
    EXPECT_EQ(named("focus_autofocus") != nullptr, c.autofocus);
    EXPECT_EQ(panel->stepper() != nullptr, c.stepper);
    // Counts the strips actually in the widget tree, so one left behind by a rebuild would show up
    // even if stepper() returned null.
    EXPECT_EQ(stripsIn(*panel), c.stepper ? 1 : 0);
    EXPECT_EQ(showsText(kNoSettings), c.noSettings);
    EXPECT_EQ(showsText(kNikonNote), c.nikonNote);
    EXPECT_EQ(named(kModeKey) != nullptr, c.mode);
    EXPECT_EQ(named(kAreaKey) != nullptr, c.area);
    EXPECT_EQ(named(kMagnifierKey) != nullptr, c.magnifier);
    snapshot(window, c.name);
    // Clears the pointer along with the panel, so the fixture's destructor does not delete it
    // twice. The panel goes before the disconnect and so sees none of it.
    delete std::exchange(panel, nullptr);
    runTask(manager.disconnectAllCameras());
  }
}

// Each of the last three rows breaks one condition: a list of one entry, a list of two without the
// current 0x8001, and a good list that is not writable. Each must give a tile in place of the
// picker.
TEST_F(FocusPanelTest, AWheelIsInteractiveOnlyForAWritableListOfTwoHoldingTheValue) {
  const struct {
    const char* name;
    std::vector<std::int64_t> modes;
    bool writable;
    bool interactive;
  } cases[] = {
      {"two holding the value", {0x8001, 0x8004}, true, true},
      {"one entry", {0x8001}, true, false},
      {"value missing from the list", {0x8004, 1}, true, false},
      {"not writable", {0x8001, 0x8004}, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CameraStatus status = focusStatus(0x8001, {}, {});
    status.focusModeWritable = c.writable;
    // The list is filled in before open(), because the wheel's kind is checked right after the
    // panel is built.
    connect(CameraBrand::sony, status)->modes = c.modes;
    open();
    EXPECT_EQ(picker(kModeKey) != nullptr, c.interactive);
    EXPECT_EQ(tile(kModeKey) != nullptr, !c.interactive);
    // The tile still names the current mode, even in the row whose list does not contain it.
    if (tile(kModeKey)) {
      EXPECT_EQ(tile(kModeKey)->fields().label, "Focus Mode");
      EXPECT_EQ(tile(kModeKey)->fields().value, "AF-S");
    }
    delete std::exchange(panel, nullptr);
    runTask(manager.disconnectAllCameras());
  }
}

// The areas on offer are 1 and 2 and no row's value is among them, which keeps the area wheel
// read-only. The tile lists the names of the choices all the same. A code without a name is shown
// in hex, as with 0x1234, and magnifier 0 reads "Off".
TEST_F(FocusPanelTest, ReadOnlyWheelsReadTheAreaAndMagnifierTexts) {
  const struct {
    std::int64_t area;
    std::int64_t magnifier;
    std::string areaText;
    std::string magnifierText;
  } cases[] = {
      {0x1234, 0, "0x1234", "Off"},
      {258, 100, "Spot M", "10.0×"},
      {4611, 50, "Track: Custom 3", "5.0×"},
  };
  for (const auto& c : cases) {
    connect(CameraBrand::canon, focusStatus({}, c.area, c.magnifier))->areas = {1, 2};
    open();
    ASSERT_NE(tile(kAreaKey), nullptr);
    ASSERT_NE(tile(kMagnifierKey), nullptr);
    EXPECT_EQ(tile(kAreaKey)->fields().value, c.areaText);
    EXPECT_EQ(tile(kAreaKey)->fields().choices, (std::vector<std::string>{"Wide", "Zone"}));
    EXPECT_EQ(tile(kMagnifierKey)->fields().value, c.magnifierText);
    delete std::exchange(panel, nullptr);
    runTask(manager.disconnectAllCameras());
  }
}

// Follows a choice from wheel index to camera code: index 1 of the modes {0x8001, 0x8004, 1} is
// 0x8004, labelled "AF-C" and written as 32772. Each list holds the current value and has at least
// two entries, otherwise there would be no picker to settle.
TEST_F(FocusPanelTest, AChoiceOnAWheelWritesItsCodeToTheCamera) {
  const auto body = connect(CameraBrand::sony, focusStatus(0x8001, 1, 0));
  body->modes = {0x8001, 0x8004, 1};
  body->areas = {1, 2, 258};
  body->levels = {0, 50, 100};
  body->magnifierSettable = true;
  open();
  snapshot(window, "interactive wheels");
  const struct {
    const char* key;
    int index;
    std::string write;
    std::string label;
  } cases[] = {
      {kModeKey, 1, "mode 32772", "AF-C"},
      {kAreaKey, 2, "area 258", "Spot M"},
      {kMagnifierKey, 1, "magnifier 50", "5.0×"},
  };
  for (const auto& c : cases) {
    Picker* wheel = picker(c.key);
    ASSERT_NE(wheel, nullptr) << c.key;
    EXPECT_EQ(wheel->params().labelOf(wheel->params().values[static_cast<std::size_t>(c.index)]).toStdString(),
              c.label);
    // Without this the wait below would end at once on the previous row's write.
    body->writes.clear();
    // Calls the wheel's settled handler directly instead of scrolling, so no animation has to run.
    wheel->wheel()->onSettled(c.index);
    ASSERT_TRUE(runLoopUntil([&] { return !body->writes.empty(); })) << c.key;
    EXPECT_EQ(body->writes, std::vector<std::string>{c.write});
  }
}

// The panel's part in closing is to call the callback it was given, which the fixture counts in
// `closes`.
TEST_F(FocusPanelTest, TheAutofocusButtonFocusesOnceAndCloseClosesEveryPanel) {
  const auto body = connect(CameraBrand::canon, focusStatus({}, {}, {}));
  open();
  auto* autofocus = dynamic_cast<QPushButton*>(named("focus_autofocus"));
  ASSERT_NE(autofocus, nullptr);
  EXPECT_EQ(autofocus->text(), "AF");
  EXPECT_EQ(autofocus->toolTip(), "Autofocus");
  QTest::mouseClick(autofocus, Qt::LeftButton);
  ASSERT_TRUE(runLoopUntil([&] { return !body->writes.empty(); }));
  EXPECT_EQ(body->writes, std::vector<std::string>{"autofocus"});
  auto* close = dynamic_cast<QAbstractButton*>(named("panel_close"));
  ASSERT_NE(close, nullptr);
  QTest::mouseClick(close, Qt::LeftButton);
  EXPECT_EQ(closes, 1);
}

// The panel is built for four states: AF, AF with another area, MF, and MF with a magnifier. Just
// two of them change whether the strip shows, so two log lines are expected. The capture starts
// before open() because the first build already logs.
TEST_F(FocusPanelTest, TheStripRuleLogsOnlyItsChangesAndTheStripKeepsItsStateAcrossRebuilds) {
  LogCapture log;
  const auto body = connect(CameraBrand::sony, focusStatus(2, 1, {}), false, true);
  open();
  EXPECT_EQ(panel->stepper(), nullptr);
  // A rebuild with the same answer logs nothing new.
  CameraStatus other = body->status;
  other.focusArea = 2;
  body->publish(other);
  ASSERT_NE(tile(kAreaKey), nullptr);
  // Waiting for "Zone" proves that the new status reached the panel, so the missing log line is
  // not just a rebuild that never happened.
  ASSERT_TRUE(runLoopUntil([&] { return tile(kAreaKey)->fields().value == "Zone"; }));
  // Manual focus shows the strip.
  body->manual = true;
  other.focusMode = 1;
  body->publish(other);
  ASSERT_NE(panel->stepper(), nullptr);
  // Kept to compare addresses later: a new strip would lose its drive state and any drag in
  // progress.
  FocusStepper* strip = panel->stepper();
  // The first magnification value adds a wheel and so forces a rebuild while the strip is showing.
  other.magnification = 50;
  body->publish(other);
  ASSERT_NE(named(kMagnifierKey), nullptr) << "built again";
  EXPECT_TRUE(named(kMagnifierKey)->isVisible());
  EXPECT_TRUE(strip->isVisible());
  EXPECT_EQ(panel->stepper(), strip) << "the same strip after a rebuild";
  EXPECT_EQ(stripsIn(*panel), 1);
  const auto lines = log.lines();
  std::vector<std::string> jogLines;
  for (const auto& line : lines) {
    // Position 0 means the line starts with this text; other log lines are ignored.
    if (line.find("ridizu: focus jog ") == 0) jogLines.push_back(line);
  }
  EXPECT_EQ(jogLines, (std::vector<std::string>{
                          "ridizu: focus jog hidden — canStep=true manualFocus=false focusMode=0x2",
                          "ridizu: focus jog shown — canStep=true manualFocus=true focusMode=0x1",
                      }));
}

}  // namespace
}  // namespace orvane::camera
