/*
 * Keeps the sheet's last height both in memory and in the preferences. Readers get the remembered
 * value under a mutex, while the preference calls run outside the lock, so a slow store does not
 * hold up a reader. A standard exception from either preference call is logged rather than passed
 * on.
 */
#include "user_data/offline_regions/offline_summary_sheet_height.h"

#include <atomic>
#include <exception>
#include <mutex>
#include <string>

#include "platform/core/log.h"
#include "platform/core/preferences.h"

namespace orvane::user_data {
namespace {

std::atomic<bool> loadStarted{false};
std::mutex heightMutex;
std::optional<double> storedHeight;

}  // namespace

std::optional<double> savedSummarySheetHeight() {
  const std::lock_guard lock(heightMutex);
  return storedHeight;
}

void loadSummarySheetHeight() {
  // The mark is set before the read, so a failed read is not tried again and two simultaneous
  // callers cannot both read.
  if (loadStarted.exchange(true)) return;
  try {
    const std::optional<double> height = platform::Preferences::instance().getDouble(kOfflineSummarySheetHeightKey);
    const std::lock_guard lock(heightMutex);
    storedHeight = height;
  } catch (const std::exception& error) {
    platform::logLine(std::string("[offline summary] stored sheet height not read: ") + error.what());
  }
}

void saveSummarySheetHeight(double height) {
  {
    const std::lock_guard lock(heightMutex);
    storedHeight = height;
  }
  try {
    platform::Preferences::instance().setDouble(kOfflineSummarySheetHeightKey, height);
  } catch (const std::exception& error) {
    platform::logLine(std::string("[offline summary] sheet height not stored: ") + error.what());
  }
}

void resetSummarySheetHeightForTesting() {
  const std::lock_guard lock(heightMutex);
  storedHeight.reset();
  loadStarted = false;
}

}  // namespace orvane::user_data
