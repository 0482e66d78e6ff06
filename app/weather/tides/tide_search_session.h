#pragma once

#include <qcoro/qcorotask.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "common/l10n/app_localizations.h"
#include "common/state/coalesced_notifier.h"
#include "weather/tides/core/tide_search_session_state.h"

namespace orvane::weather {

// The preference key of the stored session (JSON text).
inline constexpr const char* kTideSearchSessionKey = "tide_search_session_v1";

// The one tide search session of the application: the criteria, places,
// station, hits and selection (the fields of TideSearchSessionState, which
// the tide search page sets directly before it calls persistSession and
// notifyChanged), kept in the preferences across restarts. UI thread only.
class TideSearchSession : public common::CoalescedNotifier, public TideSearchSessionState {
 public:
  // The stored form of the current state.
  nlohmann::ordered_json sessionToJson() const;
  // Applies a stored object (see applyTideSearchSessionJson); no notification.
  void applySessionJson(const nlohmann::json& stored);

  // Writes the state as it is now under kTideSearchSessionKey. Writes reach
  // the store in call order; a failure is logged ("tide search: session
  // persist failed: ...") and does not stop later writes.
  void persistSession();
  // Reads the stored session, applies it and notifies; a failure is logged
  // ("tide search: session restore failed: ...") and keeps what was applied,
  // without a notification.
  void restoreSession();
  // Ends once the stored session has been read; it is read once per run,
  // however many callers ask.
  QCoro::Task<> ensureSessionRestored();
  bool restored() const { return restored_; }

  // Selects the hit at `index` (nothing outside the list): moves the
  // planning time to it, notifies and persists.
  void selectHit(int index);
  // The index a step (-1, +1) from the selection would select; without a
  // selection the last hit for a step back and the first for a step on.
  std::optional<int> stepTarget(int step) const;
  bool canStep(int step) const { return stepTarget(step).has_value(); }
  // "3 / 12" with the third of 12 selected, "12" without a selection.
  std::string hitPositionLabel() const;
  // Forgets the hits, the searched flag and the selection; notifies and persists.
  void clearSearchResults();

  // Back to the initial state, not yet restored (tests).
  void resetForTesting();

 private:
  bool restored_ = false;
};

// The application's session, created on first use.
TideSearchSession& tideSearchSession();

// The display text of a sky event ("Golden hour").
std::string skyEventLabel(const common::AppLocalizations& messages, SkyEvent event);

}  // namespace orvane::weather
