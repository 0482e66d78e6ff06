/*
 * Loads, edits and stores one page's list of sessions. Both edits change the list in memory first
 * and then write the whole of it back under a single key.
 */
#include "planning/measure/measure_history.h"

#include <algorithm>

#include "platform/core/log.h"

namespace orvane::planning {
namespace {

constexpr const char* kHistoryKey = "history";

}  // namespace

void MeasureHistory::loadHistory() {
  prefs_.load();
  MeasureHistoryRead read = readMeasureHistory(prefs_.getString(kHistoryKey).value_or(""));
  sessions_ = std::move(read.sessions);
  loadProblem_ = std::move(read.problem);
  if (loadProblem_) {
    platform::logLine("[measure] history " + prefs_.prefix() + kHistoryKey + " not read: " + *loadProblem_);
  }
}

void MeasureHistory::addToHistory(MeasureSession session) {
  sessions_ = withSessionFirst(std::move(sessions_), std::move(session));
  saveHistory();
}

void MeasureHistory::removeFromHistory(const std::string& id) {
  // An id that matches nothing leaves the list as it was, yet it is still written.
  std::erase_if(sessions_, [&](const MeasureSession& session) { return session.id == id; });
  saveHistory();
}

void MeasureHistory::saveHistory() {
  // A refused write is only logged, so the list in memory keeps the change.
  if (!prefs_.setString(kHistoryKey, writeMeasureHistory(sessions_))) {
    platform::logLine("[measure] history " + prefs_.prefix() + kHistoryKey + " not stored: the preferences are not loaded");
  }
}

}  // namespace orvane::planning
