/*
 * Checks the movie settings panel against a scripted camera body connected through a real
 * connection manager. A test fills the body's entries, connects and opens the panel, which turns
 * the entries into rows. Settling a wheel travels back through the manager and ends in the body's
 * list of calls. New entries reach the panel only after the body publishes a status. Opening the
 * panel with a camera connected records a re-read, so a test that looks at writes clears the calls
 * first.
 */
#include "camera/remote/ui/video_settings_panel.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QVBoxLayout>

#include "camera/connections/camera_connection_manager.h"
#include "camera/connections/scripted_camera_driver.h"
#include "camera/ui/read_only_setting_tile.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/sheets/value_picker.h"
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
using S = CameraVideoSetting;

// Width, height and frame rate packed into one number: width from bit 48, height from bit 32, rate
// from bit 16. The first two are widened to 64 bits before the shift, since shifting a 32-bit int
// that far is undefined; 25 << 16 is 1638400 and fits. The panel is expected to show this value as
// "4K 25p".
constexpr std::int64_t k4k25 = std::int64_t{3840} << 48 | std::int64_t{2160} << 32 | 25 << 16;
constexpr std::int64_t k4k50 = std::int64_t{3840} << 48 | std::int64_t{2160} << 32 | 50 << 16;

// A body that reports movie settings and records the writes and re-reads.
class VideoBody : public testing::ScriptedCameraDriver, public CameraVideoControl {
 public:
  VideoBody() : ScriptedCameraDriver("Body", CameraBrand::canon) {}

  // Read anew on each videoSettings() call, so a test may change it at any time; changing it tells
  // nobody by itself.
  std::vector<CameraVideoSettingEntry> entries;
  std::vector<std::string> calls;

  // The body is its own video control, so the pointer is good for as long as the body lives.
  CameraVideoControl* videoControl() override { return this; }
  std::vector<CameraVideoSettingEntry> videoSettings() const override { return entries; }
  // Only records the write. The entries stay as they were, so a new value shows up in the panel
  // only when the test puts it there, as a camera's own report would.
  QCoro::Task<> setVideoSetting(CameraVideoSetting setting, std::int64_t value) override {
    calls.push_back(cameraVideoSettingMemberName(setting) + " " + std::to_string(value));
    co_return;
  }
  QCoro::Task<> rereadVideoSettings() override {
    calls.push_back("reread");
    co_return;
  }
};

class VideoSettingsPanelTest : public ::testing::Test {
 protected:
  VideoSettingsPanelTest() {
    common::LocalizationScope::provide(&window, root::lookupCardMessages(common::parseLocaleName("en")),
                                       root::lookupAppLocalizations(common::parseLocaleName("en")));
    window.resize(420, 700);
    auto* column = new QVBoxLayout(&window);
    column->addStretch(1);
  }
  // The panel holds on to the manager and is deleted first. The disconnect is then run to its end
  // while the manager, the body and the clock still exist.
  ~VideoSettingsPanelTest() override {
    delete panel;
    clock.advance(1min);
    runTask(manager.disconnectAllCameras());
  }
  void connect() {
    // The factory hands out the fixture's own body, so the test and the manager work on the same
    // object. runTask returns only when connecting has finished.
    runTask(manager.connectWithDriver([this] { return body; }, CameraLink::usb));
  }
  void open() {
    panel = new VideoSettingsPanel(
        manager, [this] { ++closes; }, &window);
    // Position 0 puts the panel above the stretch added in the constructor, also when a second
    // panel is opened.
    static_cast<QVBoxLayout*>(window.layout())->insertWidget(0, panel);
    window.show();
    // A child added to a window that is already visible does not appear at once; this matters for
    // a second open() in the same test.
    panel->show();
  }
  // Null when there is no such widget; the tests use that to check absence as well as presence.
  QWidget* named(const std::string& name) const { return panel->findChild<QWidget*>(QString::fromStdString(name)); }
  void snapshot(const std::string& name) {
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/focus_panel_snapshots");
    QDir().mkpath(dir);
    EXPECT_TRUE(window.grab().save(dir + "/" + QString::fromStdString(name) + ".png"));
  }

  QWidget window;
  // The clock and the registry come before the manager, which keeps pointers to them and so must
  // be destroyed first.
  orvane::testing::ManualCameraClock clock;
  common::HardwareLeaseRegistry hardware;
  CameraConnectionManager manager{CameraConnectionServices{&clock, &hardware}};
  std::shared_ptr<VideoBody> body = std::make_shared<VideoBody>();
  VideoSettingsPanel* panel = nullptr;
  int closes = 0;
};

TEST_F(VideoSettingsPanelTest, WithoutSettingsItSaysSo) {
  open();
  EXPECT_NE(named("video_none"), nullptr) << "no camera";
  EXPECT_EQ(dynamic_cast<QLabel*>(named("panel_title"))->text(), "Video");
  snapshot("video disconnected");
  // Clears the pointer as well, so that open() starts afresh and the destructor sees only the
  // second panel.
  delete std::exchange(panel, nullptr);
  connect();
  open();
  EXPECT_NE(named("video_none"), nullptr) << "a camera without movie settings";
  EXPECT_EQ(body->calls, std::vector<std::string>{"reread"}) << "asked once on opening";
}

TEST_F(VideoSettingsPanelTest, OneRowPerSettingInTheCamerasOrderAsAWheelOrReadOnly) {
  // An entry holds the setting, its current value, the choices and whether it can be written. A
  // wheel needs a writable entry with more than one choice and a current value among them; each
  // read-only row here breaks exactly one of these rules.
  body->entries = {
      {S::servoAf, 1, {0, 1}, true},
      {S::frameSize, k4k25, {k4k25, k4k50}, true},
      {S::fileType, 0x011000, {0x011000}, true},  // one choice: read-only
      {S::microphone, 7, {0, 1, 2}, true},        // value not among the choices
      {S::iso, 800, {400, 800}, false},           // not writable
      {S::isoAutoLimit, 12800, {6400, 12800}, true},
  };
  connect();
  open();
  snapshot("video settings");
  // The expected rows, in the order of the entries above. The microphone's 7 matches no choice and
  // is shown as the bare number.
  const struct {
    const char* key;
    bool wheel;
    std::string label;
    std::string value;
  } rows[] = {
      {"ridizu_video_servoAf", true, "Movie Servo AF", "On"},
      {"ridizu_video_frameSize", true, "Frame Size", "4K 25p"},
      {"ridizu_video_fileType", false, "File Type", "H.265 16-bit"},
      {"ridizu_video_microphone", false, "Microphone", "7"},
      {"ridizu_video_iso", false, "Movie ISO", "800"},
      {"ridizu_video_isoAutoLimit", true, "ISO Limit", "12800"},
  };
  std::vector<std::string> order;
  // Searches the whole panel, so rows are found however deep they sit; the name prefix keeps out
  // their inner widgets and the title.
  for (QWidget* child : panel->findChildren<QWidget*>()) {
    if (child->objectName().startsWith(QStringLiteral("ridizu_video_")))
      order.push_back(child->objectName().toStdString());
  }
  std::vector<std::string> expectedOrder;
  for (const auto& row : rows) expectedOrder.push_back(row.key);
  EXPECT_EQ(order, expectedOrder);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.key);
    if (row.wheel) {
      // The cast is the test of the kind: a read-only tile gives null here, and a wheel gives null
      // in the other branch.
      auto* wheel = dynamic_cast<Picker*>(named(row.key));
      ASSERT_NE(wheel, nullptr);
      EXPECT_EQ(wheel->params().label.toStdString(), row.label);
      EXPECT_EQ(wheel->params().labelOf(wheel->params().value).toStdString(), row.value);
    } else {
      auto* tile = dynamic_cast<ReadOnlySettingTile*>(named(row.key));
      ASSERT_NE(tile, nullptr);
      EXPECT_EQ(tile->fields().label, row.label);
      EXPECT_EQ(tile->fields().value, row.value);
    }
  }
  EXPECT_EQ(named("video_none"), nullptr);
}

TEST_F(VideoSettingsPanelTest, AChoiceIsWrittenToTheCameraAndTheRowsFollowItsReport) {
  body->entries = {{S::frameSize, k4k25, {k4k25, k4k50}, true}};
  connect();
  open();
  // Drops the re-read recorded while opening, so that only the write is left to compare.
  body->calls.clear();
  // Position 1 in the choices is k4k50.
  dynamic_cast<Picker*>(named("ridizu_video_frameSize"))->wheel()->onSettled(1);
  // The write runs as a coroutine, so the event loop is turned until the body has seen it.
  ASSERT_TRUE(runLoopUntil([&] { return !body->calls.empty(); }));
  EXPECT_EQ(body->calls, std::vector<std::string>{"frameSize " + std::to_string(k4k50)});
  body->entries = {{S::frameSize, k4k50, {k4k25, k4k50}, true}};
  // The body's next status tells the manager; the panel reads the entries again.
  body->status.iso = 100;
  // The rows are checked straight after this, without running the event loop, so the update has to
  // happen within publish().
  body->publish(body->status);
  // Looked up again, because the earlier picker may have been replaced when the entries were read.
  auto* wheel = dynamic_cast<Picker*>(named("ridizu_video_frameSize"));
  ASSERT_NE(wheel, nullptr);
  EXPECT_EQ(wheel->params().labelOf(wheel->params().value).toStdString(), "4K 50p");
  EXPECT_EQ(closes, 0);
}

}  // namespace
}  // namespace orvane::camera
