#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "platform/core/app_directories.h"

namespace orvane::bench {

// The Qt application of a benchmark program whose code writes settings or
// caches: home and XDG folders point at a scratch folder of the process,
// never the user's. Created on the first call.
inline void ensureScratchApplication(const char* programName) {
  static int argc = 1;
  static std::string name = programName;
  static char* argv[] = {name.data(), nullptr};
  if (QCoreApplication::instance() != nullptr) return;
  static const std::filesystem::path home = [] {
    auto folder = std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    return folder;
  }();
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
  setenv("XDG_CACHE_HOME", (home / "cache").c_str(), 1);
  static QCoreApplication app(argc, argv);
  platform::initApplicationIdentity();
}

// The same for a benchmark that shows widgets: a QApplication on the
// offscreen platform, kept to the end of the process.
inline void ensureScratchWidgetApplication(const char* programName) {
  static int argc = 1;
  static std::string name = programName;
  static char* argv[] = {name.data(), nullptr};
  if (QCoreApplication::instance() != nullptr) return;
  const auto home = std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
  std::filesystem::create_directories(home);
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
  setenv("XDG_CACHE_HOME", (home / "cache").c_str(), 1);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  new QApplication(argc, argv);
  platform::initApplicationIdentity();
}

}  // namespace orvane::bench
