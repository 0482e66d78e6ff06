/*
 * Answers the offline question through one process-wide slot: a test installed there decides, and
 * while it is empty Qt's network information does.
 */
#include "common/net/connectivity.h"

#include <QNetworkInformation>
#include <exception>
#include <utility>

#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"

namespace orvane::common::inline net {
namespace {

std::function<bool()>& testSlot() {
  static std::function<bool()> test;
  return test;
}

bool systemReportsNoNetwork() {
  // The static makes the backend load a one-time attempt; a failed load is remembered too, and
  // every later call then answers false.
  static const bool loaded = QNetworkInformation::loadDefaultBackend() ||
                             QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
  const QNetworkInformation* info = loaded ? QNetworkInformation::instance() : nullptr;
  // Disconnected alone counts as offline, so an unknown or merely local reachability reads as
  // online.
  return info && info->reachability() == QNetworkInformation::Reachability::Disconnected;
}

}  // namespace

bool isDeviceOffline() {
  try {
    return testSlot() ? testSlot()() : systemReportsNoNetwork();
  } catch (...) {
    platform::logLine("[net] connectivity test failed: " + platform::describeError(std::current_exception()));
    return false;
  }
}

std::function<bool()> setDeviceOfflineTest(std::function<bool()> test) {
  return std::exchange(testSlot(), std::move(test));
}

}  // namespace orvane::common::net
