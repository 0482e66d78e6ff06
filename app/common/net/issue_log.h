#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "platform/core/listenable.h"
#include "platform/core/listener_handle.h"

namespace orvane::common::inline net {

// How bad a card's problem is; error is the worst.
enum class CardSeverity { ok, warning, error };

struct IssueLogEntry {
  base::DateTime time{};  // local, when the entry was made
  CardSeverity level = CardSeverity::ok;
  std::string message{};  // already localised
};

// The user-facing problems of one data feature (forecasts, tides, passes...):
// the feature adds a warning or an error when a fetch fails or its data is
// stale, and its card shows the worst level and the entries. Listeners are
// called synchronously after each change; one that throws goes to the
// uncaught-error handler and the others still run. Used on the UI loop.
class IssueLog : public platform::Listenable {
 public:
  static constexpr std::size_t kMaxEntries = 50;

  IssueLog() = default;
  IssueLog(const IssueLog&) = delete;
  IssueLog& operator=(const IssueLog&) = delete;

  // Adds (now, level, message) and notifies. An ok level is ignored; a repeat
  // of the last entry (same level and text) replaces it with the new time; the
  // oldest entry goes when 50 are held.
  void addIssueEntry(CardSeverity level, std::string message);
  void addIssueWarning(std::string message);
  void addIssueError(std::string message);
  // Removes every entry and notifies; an empty log stays silent.
  void clearIssueLog();
  // A copy of the entries, oldest first.
  std::vector<IssueLogEntry> issueLogEntries() const;
  // error when any entry is an error, else warning when any is, else ok.
  CardSeverity issueLogWorstLevel() const;

  platform::ListenerHandle addListener(std::function<void()> listener) override;

 private:
  void notify() const;

  std::deque<IssueLogEntry> entries_;
  platform::ListenerList<> listeners_;
};

// The oldest of the fetched-at times when it lies more than 6 hours before
// `now`; none for an empty list or when the oldest is 6 hours old or newer.
std::optional<base::DateTime> staleDataSince(const std::vector<base::DateTime>& fetchedAt,
                                                 const base::DateTime& now = base::DateTime::now());

}  // namespace orvane::common::net
