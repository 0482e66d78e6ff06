#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/settings/prefixed_prefs.h"
#include "planning/measure/core/measure_session.h"

namespace orvane::planning {

// One measure page's saved sessions, newest first, kept in the preference
// store under the page's prefix + "history".
class MeasureHistory {
 public:
  explicit MeasureHistory(std::string prefix) : prefs_(std::move(prefix)) {}

  const std::vector<MeasureSession>& sessions() const { return sessions_; }
  const common::PrefixedPrefs& prefs() const { return prefs_; }
  // Why the stored history could not be read at the last load; none when it could.
  const std::optional<std::string>& loadProblem() const { return loadProblem_; }

  // Opens the store and reads the stored history. A damaged one leaves the
  // list empty and its stored text untouched until the next save.
  void loadHistory();
  // Puts `session` first, replacing every entry of its id, keeps at most
  // kMeasureHistoryLimit and saves.
  void addToHistory(MeasureSession session);
  void removeFromHistory(const std::string& id);
  // Writes the list; before the store has loaded the write is dropped.
  void saveHistory();

 private:
  common::PrefixedPrefs prefs_;
  std::vector<MeasureSession> sessions_;
  std::optional<std::string> loadProblem_;
};

}  // namespace orvane::planning
