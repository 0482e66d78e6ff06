// The host executable: starts the Qt application, shows the main window and
// hands over to the application library's entry.
#include <QApplication>

#include "host/main_window.h"
#include "platform/core/app_directories.h"
#include "root/app_main.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  orvane::platform::initApplicationIdentity();
  QApplication::setQuitOnLastWindowClosed(true);

  orvane::host::MainWindow window;
  window.show();
  orvane::root::appMain();
  return QApplication::exec();
}
