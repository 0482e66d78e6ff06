#include "host/main_window.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QSettings>
#include <QVBoxLayout>

#include "host/desktop_menu_handler.h"
#include "host/external_file_handler.h"
#include "host/file_open_handler.h"
#include "host/model_import_handler.h"
#include "host/ptp_camera_bridge.h"
#include "host/recording_directory_handler.h"
#include "host/software_update_handler.h"
#include "host/usb_ptp_device_service.h"
#include "platform/core/host_channel_names.h"
#include "platform/services/pasteboard_handler.h"
#include "platform/ui/platform_view.h"

namespace orvane::host {
namespace {

constexpr int kDefaultWidth = 1280;
constexpr int kDefaultHeight = 800;
// The smallest frame the home screen still works in: a phone-width column.
constexpr int kMinimumWidth = 360;
constexpr int kMinimumHeight = 480;
constexpr int kSaveDelayMs = 400;

QString frameKey() { return QString::fromLatin1(MainWindow::kFrameAutosaveName) + QStringLiteral("/frame"); }

}  // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
  // Qt shows no window tabs of its own, so there is no tabbing to turn off.
  setAcceptDrops(true);
  setWindowTitle(QStringLiteral("Orvane Zuzur"));
  setMinimumSize(kMinimumWidth, kMinimumHeight);
  auto* view = new QWidget(this);
  view->setObjectName(QStringLiteral("applicationView"));
  auto* layout = new QVBoxLayout(view);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  setCentralWidget(view);
  platform::ui::setDefaultView(view);
  restoreFrame();
  saveTimer_.setSingleShot(true);
  saveTimer_.setInterval(kSaveDelayMs);
  connect(&saveTimer_, &QTimer::timeout, this, &MainWindow::saveFrame);
  openChannels();
}

void MainWindow::openChannels() {
  // The application's native services, in the order the application expects
  // them to come up.
  new ModelImportHandler(this);
  openedChannels_.emplace_back(platform::kModelImportChannel);
  new ExternalFileHandler(this);
  openedChannels_.emplace_back(platform::kExternalFileChannel);
  new RecordingDirectoryHandler(this);
  openedChannels_.emplace_back(platform::kRecordingDirectoryChannel);
  // The bridge lives on in its channel's handler; USB is first read when the
  // application first lists the cameras.
  PtpCameraBridge::attach(std::make_shared<UsbPtpDeviceService>());
  openedChannels_.emplace_back(platform::kPtpCameraChannel);
  registerSoftwareUpdateHandler();
  openedChannels_.emplace_back(platform::kSoftwareUpdateChannel);
  menuHandler_ = new DesktopMenuHandler(*this);
  openedChannels_.emplace_back(platform::kDesktopMenuChannel);
  // The files and links the application is opened with.
  fileOpenHandler_ = new FileOpenHandler(this);
  openedChannels_.emplace_back(platform::kFileOpenChannel);
  platform::services::registerPasteboardHandler();
  openedChannels_.emplace_back(platform::kPasteboardChannel);
}

MainWindow::~MainWindow() {
  if (platform::ui::defaultView() == centralWidget()) platform::ui::setDefaultView(nullptr);
  // The menu handler follows the declared menus on this window's menu bar; the
  // application view, deleted with the children after this body, withdraws
  // them on its way out, when this is no longer a main window.
  delete menuHandler_;
  menuHandler_ = nullptr;
}

void MainWindow::restoreFrame() {
  restoring_ = true;
  const QByteArray saved = QSettings().value(frameKey()).toByteArray();
  if (saved.isEmpty() || !restoreGeometry(saved)) resize(kDefaultWidth, kDefaultHeight);
  restoring_ = false;
}

void MainWindow::saveFrame() {
  saveTimer_.stop();
  QSettings settings;
  settings.setValue(frameKey(), saveGeometry());
  settings.sync();
}

void MainWindow::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  if (!restoring_ && isVisible()) saveTimer_.start();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  if (!restoring_ && isVisible()) saveTimer_.start();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  saveFrame();
  QMainWindow::closeEvent(event);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (FileOpenHandler::carriesLocalFiles(event->mimeData())) {
    event->acceptProposedAction();
    return;
  }
  QMainWindow::dragEnterEvent(event);
}

void MainWindow::dropEvent(QDropEvent* event) {
  if (!FileOpenHandler::carriesLocalFiles(event->mimeData())) {
    QMainWindow::dropEvent(event);
    return;
  }
  fileOpenHandler_->openDropped(event->mimeData());
  event->acceptProposedAction();
}

}  // namespace orvane::host
