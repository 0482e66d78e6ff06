/*
 * Drives the sheet that adds a camera by its typed IP address, through key and mouse events in an
 * active window: opening, input mistakes, the credential fields, a check that fails, one that
 * succeeds and one whose sheet is deleted midway. The fixture aims the sheet's checks at one local
 * port, behind which a test may put a silent server, a simulated camera or a bare listener. open()
 * has to run first, because the helpers reach the form through the sheet pointer it sets. Cameras
 * that the sheet reports are collected in a vector, and tests compare that with what they expect.
 */
#include "camera/search/ui/wifi_address_sheet.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QToolButton>

#include "camera/search/ui/wifi_address_form.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/loading_spinner.h"
#include "common/widgets/view_test_support.h"
#include "platform/ui/theme.h"
#include "root/locales/message_classes.h"
#include "support/async_test_helpers.h"
#include "support/devices/ptp_camera_sim/ptp_camera_sim_process.h"

namespace orvane::camera {
namespace {

using orvane::testing::runLoopUntil;
using orvane::testing::devices::PtpCameraSimProcess;

constexpr const char* kInvalid = "Enter a valid IPv4 address.";
constexpr const char* kMissing = "Enter the authentication user and password shown on the camera.";

class WifiAddressSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The tests compare literal English texts, so the window provides the English tables before
    // open() builds a sheet for it.
    common::LocalizationScope::provide(&window, root::lookupCardMessages(common::parseLocaleName("en")),
                                       root::lookupAppLocalizations(common::parseLocaleName("en")));
    window.resize(390, 520);
  }
  // The sheet knocks on `port`; nothing is connected.
  WifiAddressSheet* open(std::uint16_t port) {
    ManualAddressCheckSettings settings;
    // Both ports get the test's number, so the check meets the test's own service and not, say, an
    // SSH daemon that happens to run on this machine.
    settings.ptpIpPort = port;
    settings.sshPort = port;
    // The clock belongs to the fixture, which gtest builds anew for each test, so no state in it
    // passes from one test to the next.
    settings.identify.identified = &identified;
    // Whatever address is asked about, the answer is that no saved camera is connected there.
    settings.connectedSavedCameraAt = [](const std::string&) { return std::optional<SavedCamera>(); };
    sheet = new WifiAddressSheet(std::move(settings), &window);
    sheet->setOnFound([this](const DiscoveredCamera& camera) { found.push_back(camera); });
    sheet->resize(window.size());
    window.show();
    window.activateWindow();
    // hasFocus() is only true inside the active window, so the tests that read the focus depend on
    // this wait.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    return sheet;
  }
  WifiAddressForm& form() const { return *sheet->form(); }
  void type(QLineEdit* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
  }
  // A click on the box itself, at the front of the row.
  void tickAuthentication() {
    QCheckBox* box = form().authenticationBox();
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
  }
  // A hidden line counts as no status, even if it still holds the text of an earlier message.
  QString status() const { return form().statusLine()->isVisibleTo(sheet) ? form().statusLine()->text() : QString(); }
  QColor statusColour() const { return form().statusLine()->palette().color(QPalette::WindowText); }
  // The picture is for looking at: only the saving is checked, not what it shows.
  void snapshot(const char* name) {
    // The wrapped status line takes its height on the next layout pass.
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(window.grab().save(common::testing::snapshotDir() + "/wifi_address_sheet_" + name + ".png"));
  }

  QWidget window;
  // Null until open() sets it. The test that deletes the sheet early puts it back to null, so
  // nothing reaches a dead widget.
  WifiAddressSheet* sheet = nullptr;
  SonyIdentifyClock identified;
  // Filled by the callback that open() installs; empty means that the sheet reported no camera.
  std::vector<DiscoveredCamera> found;
};

TEST_F(WifiAddressSheetTest, OpensWithItsTextsAndTheAddressPrefixReadyToType) {
  open(0);
  ASSERT_TRUE(runLoopUntil([&] { return sheet->isVisible(); }));
  EXPECT_EQ(sheet->findChild<QLabel*>("wifiAddressTitle")->text(), "Add by IP");
  EXPECT_EQ(sheet->findChild<QLabel*>("wifiConnectLabel")->text(), "Connect");
  QLineEdit* address = form().addressField();
  EXPECT_EQ(address->text(), "192.168.");
  // The prefix has 8 characters, so position 8 is its end and typed digits carry on from there.
  EXPECT_EQ(address->cursorPosition(), 8);
  EXPECT_TRUE(address->hasFocus());
  EXPECT_EQ(address->placeholderText(), "192.168.68.42");
  // The caption is looked for among all labels of the form, so other labels and their order don't
  // matter.
  std::vector<QString> captions;
  for (const QLabel* label : form().findChildren<QLabel*>()) captions.push_back(label->text());
  EXPECT_NE(std::find(captions.begin(), captions.end(), "Camera IP Address"), captions.end());
  EXPECT_EQ(form().hideKeyboardButton()->toolTip(), "Hide keyboard");
  EXPECT_EQ(form().authenticationBox()->text(), "Need authentication");
  EXPECT_FALSE(form().userField()->isVisibleTo(sheet));
  EXPECT_FALSE(form().passwordField()->isVisibleTo(sheet));
  EXPECT_FALSE(form().statusLine()->isVisibleTo(sheet));
  EXPECT_FALSE(sheet->progress()->isVisibleTo(sheet));
  snapshot("open");

  // Typing is shaped into an address; the keyboard button drops the focus.
  QTest::keyClicks(address, "1.2x0");
  // The x of "1.2x0" is dropped, which leaves "1.20" behind the prefix "192.168.".
  EXPECT_EQ(address->text(), "192.168.1.20");
  QTest::mouseClick(form().hideKeyboardButton(), Qt::LeftButton);
  EXPECT_FALSE(address->hasFocus());
}

TEST_F(WifiAddressSheetTest, EachMistakeShowsItsLineInTheCautionColourAndNothingCloses) {
  open(0);
  struct Case {
    QString address;
    bool authentication;
    QString user;
    QString password;
    const char* line;
  };
  // The first four addresses lack an octet or have one above 255, with authentication off so that
  // only the address can be at fault. The last two have a valid address, so the credentials are
  // what is judged: one has no password, the other a user of blanks only, which counts as missing.
  const std::vector<Case> cases{
      {"192.168.1", false, {}, {}, kInvalid},     {"192.168.1.", false, {}, {}, kInvalid},
      {"192.168.1.256", false, {}, {}, kInvalid}, {"1.2.3", false, {}, {}, kInvalid},
      {"127.0.0.1", true, "owner", {}, kMissing}, {"127.0.0.1", true, "   ", "s3cret", kMissing},
  };
  const QColor caution = platform::ui::Theme::of(sheet).colors().statusCaution;
  for (const Case& c : cases) {
    form().addressField()->setText(c.address);
    // The box keeps its state from one case to the next, so it is clicked only where a case wants
    // the other state: once, at the fifth case.
    if (form().authenticationBox()->isChecked() != c.authentication) tickAuthentication();
    form().userField()->setText(c.user);
    form().passwordField()->setText(c.password);
    QTest::mouseClick(sheet->connectButton(), Qt::LeftButton);
    EXPECT_EQ(status(), c.line) << c.address.toStdString();
    EXPECT_EQ(statusColour(), caution);
    // Not busy right after the click: a mistake is caught in the form and no check is started for
    // it.
    EXPECT_FALSE(sheet->state().busy);
    EXPECT_TRUE(sheet->stillShown());
  }
  EXPECT_TRUE(found.empty());
  snapshot("missing_credentials");
}

// The box and the eye are each used there and back, so a switch that works in one direction only
// would fail here.
TEST_F(WifiAddressSheetTest, TheCredentialsShowWithTheBoxAndTheEyeShowsThePassword) {
  open(0);
  tickAuthentication();
  EXPECT_TRUE(sheet->state().needAuthentication);
  EXPECT_TRUE(form().userField()->isVisibleTo(sheet));
  EXPECT_TRUE(form().passwordField()->isVisibleTo(sheet));
  form().passwordField()->setText("s3cret");
  EXPECT_EQ(form().passwordField()->echoMode(), QLineEdit::Password);
  EXPECT_EQ(form().eyeButton()->toolTip(), "Show password");
  QTest::mouseClick(form().eyeButton(), Qt::LeftButton);
  EXPECT_EQ(form().passwordField()->echoMode(), QLineEdit::Normal);
  EXPECT_EQ(form().eyeButton()->toolTip(), "Hide password");
  snapshot("credentials");
  QTest::mouseClick(form().eyeButton(), Qt::LeftButton);
  EXPECT_EQ(form().passwordField()->echoMode(), QLineEdit::Password);
  tickAuthentication();
  EXPECT_FALSE(form().userField()->isVisibleTo(sheet));
}

TEST_F(WifiAddressSheetTest, WhileCheckingEverythingIsDisabledThenTheFailureShows) {
  // A service that takes the connection and never answers the init: the
  // identify waits out its own limit.
  QTcpServer silent;
  // Port 0 lets the system pick a free port, which serverPort() then tells, so no fixed number can
  // be taken already.
  ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
  open(silent.serverPort());
  // On and off again: the check below runs without credentials, after the box has been used once.
  tickAuthentication();
  tickAuthentication();
  type(form().addressField(), "127.0.0.1");
  QTest::keyClick(form().addressField(), Qt::Key_Return);
  // The lines below describe a running check, so the test stops here if Return has not started
  // one.
  ASSERT_TRUE(sheet->state().busy);
  EXPECT_EQ(status(), "Checking 127.0.0.1…");
  EXPECT_EQ(statusColour(), platform::ui::Theme::of(sheet).colors().text);
  EXPECT_FALSE(form().addressField()->hasFocus());
  // The user and password fields are hidden while the box is off, yet they have to be disabled
  // like the visible controls.
  for (QWidget* control : std::vector<QWidget*>{form().addressField(), form().userField(), form().passwordField(),
                                                form().authenticationBox(), form().eyeButton(),
                                                form().hideKeyboardButton(), sheet->connectButton()}) {
    EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
  }
  EXPECT_TRUE(sheet->progress()->isVisibleTo(sheet));
  snapshot("checking");

  // The wait is given 30 seconds of its own, since this check ends by running out of time and not
  // by an answer.
  ASSERT_TRUE(runLoopUntil([&] { return !sheet->state().busy; }, std::chrono::seconds(30)));
  EXPECT_EQ(status(), "No compatible camera answered at that IP address.");
  // After a failure the controls come back, so another address can be tried in the same sheet.
  EXPECT_TRUE(sheet->connectButton()->isEnabled());
  EXPECT_TRUE(form().addressField()->isEnabled());
  EXPECT_FALSE(sheet->progress()->isVisibleTo(sheet));
  EXPECT_TRUE(found.empty());
  snapshot("not_found");
}

TEST_F(WifiAddressSheetTest, ACameraThatAnswersClosesTheSheetWithIt) {
  PtpCameraSimProcess camera;
  // The simulator has to be running before open(), which takes its port.
  ASSERT_TRUE(camera.start("canon", "Canon EOS R6")) << camera.startError();
  open(camera.port());
  type(form().addressField(), "127.0.0.1");
  QTest::mouseClick(sheet->connectButton(), Qt::LeftButton);
  ASSERT_TRUE(runLoopUntil([&] { return !found.empty(); }));
  // Exactly one camera, with the name the simulator was started with and the typed address as its
  // host.
  EXPECT_EQ(found,
            (std::vector<DiscoveredCamera>{
                {.name = "Canon EOS R6", .brand = CameraBrand::canon, .link = CameraLink::wifi, .host = "127.0.0.1"}}));
  EXPECT_FALSE(sheet->stillShown());
  EXPECT_FALSE(sheet->state().busy);
}

TEST_F(WifiAddressSheetTest, AnAnswerAfterTheSheetWentIsDropped) {
  // The knock on the port answers; the check ends when the knock hangs up.
  QTcpServer port;
  ASSERT_TRUE(port.listen(QHostAddress::LocalHost, 0));
  int knocks = 0;
  bool hungUp = false;
  QObject::connect(&port, &QTcpServer::newConnection, [&] {
    // Taking each pending connection makes a second one, such as an identify after the knock, show
    // in the count.
    while (QTcpSocket* socket = port.nextPendingConnection()) {
      ++knocks;
      QObject::connect(socket, &QTcpSocket::disconnected, [&hungUp] { hungUp = true; });
    }
  });
  open(port.serverPort());
  type(form().addressField(), "127.0.0.1");
  QTest::mouseClick(sheet->connectButton(), Qt::LeftButton);
  ASSERT_TRUE(sheet->state().busy);
  // The sheet goes while its check is still under way. What comes back later must reach neither
  // the dead widget nor the found callback.
  delete sheet;
  sheet = nullptr;
  ASSERT_TRUE(runLoopUntil([&] { return hungUp; }));
  // One more round of events gives a late continuation its chance to connect again or report a
  // camera, which the checks below would then catch.
  QCoreApplication::processEvents();
  // No identify followed the knock, and nothing was found.
  EXPECT_EQ(knocks, 1);
  EXPECT_TRUE(found.empty());
}

}  // namespace
}  // namespace orvane::camera
