// Another running instance of the app, as far as its preferences go: writes
// `count` integer keys "<prefix><i>" = i to the application's preference
// store, flushing after each, counts them in "<prefix>step" = 1000 + i, and
// removes every fifth key again. The tests of
// several instances start a few of these at once on one preference file.
#include <QCoreApplication>
#include <QStringList>
#include <string>

#include "platform/core/app_directories.h"
#include "platform/core/preferences.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  orvane::platform::initApplicationIdentity();
  const QStringList args = QCoreApplication::arguments();
  if (args.size() != 3) return 2;
  const std::string prefix = args[1].toStdString();
  const int count = args[2].toInt();
  auto& prefs = orvane::platform::Preferences::instance();
  for (int i = 0; i < count; ++i) {
    prefs.setInt(prefix + std::to_string(i), i);
    prefs.flush();
    // Same-sized rewrites leave the file's size as it was, so that a reader
    // cannot tell by size alone that the file changed.
    prefs.setInt(prefix + "step", 1000 + i);
    prefs.flush();
    if (i % 5 == 4) {
      prefs.remove(prefix + std::to_string(i));
      prefs.flush();
    }
  }
  return 0;
}
