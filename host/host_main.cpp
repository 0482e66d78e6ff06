// The host executable: starts the Qt application, shows the main window and
// hands over to the application library's entry.
#include <QApplication>

#include "host/main_window.h"
#include "platform/core/app_directories.h"
#include "platform/web_engine/qt_web_page_host.h"
#include "root/app_main.h"

int main(int argc, char** argv) {
  // The web engine shares GL contexts with the application's windows.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  orvane::platform::initApplicationIdentity();
  orvane::platform::web::installQtWebPages();
  QApplication::setQuitOnLastWindowClosed(true);

  orvane::host::MainWindow window;
  window.show();
  orvane::root::appMain();
  return QApplication::exec();
}
