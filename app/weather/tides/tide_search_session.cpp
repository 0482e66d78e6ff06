/*
 * Carries the shared search state between memory and the preferences. Selecting a hit or clearing
 * the results changes the state first, then notifies, then persists, so the stored text holds the
 * finished change. Restoring runs the other way, from text through a parsed object into the
 * fields, and happens at most once until a test resets it. Storage and parse failures end in the
 * log and do not reach the caller.
 */
#include "weather/tides/tide_search_session.h"

#include <exception>

#include "base/json_parse.h"
#include "common/context/planning_context.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"
#include "platform/core/uncaught_error.h"

namespace orvane::weather {

nlohmann::ordered_json TideSearchSession::sessionToJson() const { return tideSearchSessionToJson(*this); }

void TideSearchSession::applySessionJson(const nlohmann::json& stored) { applyTideSearchSessionJson(*this, stored); }

void TideSearchSession::persistSession() {
  // The text is taken now; the store is written at once, so writes land in call order.
  const std::string text = sessionToJson().dump();
  try {
    platform::Preferences::instance().setString(kTideSearchSessionKey, text);
  } catch (...) {
    platform::logLine("tide search: session persist failed: " + platform::describeError(std::current_exception()));
  }
}

void TideSearchSession::restoreSession() {
  try {
    const std::optional<std::string> text = platform::Preferences::instance().getString(kTideSearchSessionKey);
    if (!text) return;
    const nlohmann::json stored = base::parseJson(*text);
    // Valid JSON that is an array or a number is thrown into the catch below, so it is logged like
    // unreadable text and no field changes.
    if (!stored.is_object()) throw TideSearchSessionFormatError("the stored text is no JSON object");
    applySessionJson(stored);
    notifyChanged();
  } catch (...) {
    platform::logLine("tide search: session restore failed: " + platform::describeError(std::current_exception()));
  }
}

QCoro::Task<> TideSearchSession::ensureSessionRestored() {
  if (!restored_) {
    // Marked first: the store is read once per run, even when the read fails.
    restored_ = true;
    restoreSession();
  }
  co_return;
}

void TideSearchSession::selectHit(int index) {
  if (index < 0 || index >= static_cast<int>(hits.size())) return;
  selectedIndex = index;
  common::context::setPlanningTime(hits[static_cast<std::size_t>(index)].time, true);
  notifyChanged();
  persistSession();
}

std::optional<int> TideSearchSession::stepTarget(int step) const {
  const int count = static_cast<int>(hits.size());
  if (count == 0 || step == 0) return std::nullopt;
  // With 12 hits and no selection, a step of -1 gives 11 and +1 gives 0. With 11 selected, +1
  // gives 12, which the range check rejects, so steps do not wrap around.
  const int candidate = selectedIndex ? *selectedIndex + step : (step < 0 ? count - 1 : 0);
  if (candidate < 0 || candidate >= count) return std::nullopt;
  return candidate;
}

std::string TideSearchSession::hitPositionLabel() const { return resultPositionLabel(selectedIndex, hits.size()); }

void TideSearchSession::clearSearchResults() {
  hits.clear();
  searched = false;
  selectedIndex.reset();
  notifyChanged();
  persistSession();
}

void TideSearchSession::resetForTesting() {
  // Assigning through the base reference replaces the state fields alone and leaves the notifier
  // part as it is; restored_ lies outside those fields and needs its own reset.
  static_cast<TideSearchSessionState&>(*this) = TideSearchSessionState{};
  restored_ = false;
}

TideSearchSession& tideSearchSession() {
  static TideSearchSession* session = new TideSearchSession();  // lives for the process
  return *session;
}

std::string skyEventLabel(const common::AppLocalizations& messages, SkyEvent event) {
  return messages.message(skyEventMessageKey(event));
}

}  // namespace orvane::weather
