#pragma once

#include <QObject>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/stream.h"

namespace orvane::root {

// Takes the files the host reports as opened with the application or dropped
// on its window, and imports each over the home page, one after another in
// the order they came.
class OpenedFilesListener : public QObject {
 public:
  explicit OpenedFilesListener(QObject* parent = nullptr) : QObject(parent) {}

  // Starts listening; a second call does nothing. Without a host that sends
  // opened files (a test, a headless run) it logs that once. A file for
  // whose file URI `admit` answers false (a repeat of the file just before
  // it) is dropped; an empty `admit` takes every file.
  void start(std::function<bool(const std::string& fileUri)> admit = {});

 private:
  // The stream lives as long as its subscription: the channel feeds it only while it exists.
  std::optional<platform::Stream<nlohmann::json>> stream_;
  platform::Subscription subscription_;
  bool started_ = false;
};

}  // namespace orvane::root
