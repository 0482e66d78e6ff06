// The host executable: starts the Qt application, shows the main window and
// hands over to the application library's entry.
#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

#include "host/deep_link_handler.h"
#include "host/file_open_handler.h"
#include "host/first_frame_report.h"
#include "host/main_window.h"
#include "platform/core/app_directories.h"
#include "platform/core/repeated_log.h"
#include "platform/web_engine/qt_web_page_host.h"
#include "root/app_main.h"
#include "root/app_shutdown.h"

namespace {

// Without a session runtime folder (as root, in containers) Qt warns at every
// start and falls back to a shared name. This user's own folder takes its
// place: made with mode 0700, and used again only while it is still a real
// folder of this user that nobody else can enter (never through a link).
void useOwnRuntimeFolderWhenUnset() {
  if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return;
  const QByteArray path = QFile::encodeName(QDir::tempPath()) + "/orvane-runtime-" + QByteArray::number(getuid());
  mkdir(path.constData(), 0700);
  struct stat status {};
  if (lstat(path.constData(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != getuid() ||
      (status.st_mode & 077) != 0) {
    return;  // Qt's own fallback and its warning then say what is wrong
  }
  qputenv("XDG_RUNTIME_DIR", path);
}

// The native parts of the packages the application uses, before the window
// opens its channels. The other packages are libraries linked into the
// application and reached through its own ports; only the web engine's page
// host needs installing.
void registerGeneratedPlugins() { orvane::platform::web::installQtWebPages(); }

}  // namespace

int main(int argc, char** argv) {
  useOwnRuntimeFolderWhenUnset();
  // The web engine shares GL contexts with the application's windows.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  orvane::platform::initApplicationIdentity();
  registerGeneratedPlugins();
  QApplication::setQuitOnLastWindowClosed(true);

  orvane::host::MainWindow window;
  orvane::host::reportFirstFrameWhenAsked(window);
  window.show();
  window.fileOpenHandler().openArguments(QCoreApplication::arguments().mid(1));
  orvane::host::DeepLinkHandler deepLinks;
  deepLinks.takeArguments(QCoreApplication::arguments().mid(1));
  orvane::root::appMain();
  const int code = QApplication::exec();
  orvane::root::appShutdown();
  // The counts of recurring failures not written yet.
  orvane::platform::RepeatedLog::instance().flush();
  return code;
}
