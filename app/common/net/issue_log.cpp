/*
 * Keeps a bounded list of a feature's problems and notifies listeners once the list has changed.
 * Warnings and errors both pass through addIssueEntry, which applies the repeat and size rules.
 * staleDataSince stands apart and works only on the times it is given.
 */
#include "common/net/issue_log.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "platform/core/uncaught_error.h"

namespace orvane::common::inline net {

void IssueLog::addIssueEntry(CardSeverity level, std::string message) {
  if (level == CardSeverity::ok) return;
  IssueLogEntry entry{base::DateTime::now(), level, std::move(message)};
  // Only the newest entry is compared: A, A leaves one entry, while A, B, A leaves three. A repeat
  // in a full log pushes nothing out.
  if (!entries_.empty() && entries_.back().level == entry.level && entries_.back().message == entry.message) {
    entries_.back() = std::move(entry);
  } else {
    if (entries_.size() >= kMaxEntries) entries_.pop_front();
    entries_.push_back(std::move(entry));
  }
  notify();
}

void IssueLog::addIssueWarning(std::string message) { addIssueEntry(CardSeverity::warning, std::move(message)); }

void IssueLog::addIssueError(std::string message) { addIssueEntry(CardSeverity::error, std::move(message)); }

void IssueLog::clearIssueLog() {
  if (entries_.empty()) return;
  entries_.clear();
  notify();
}

std::vector<IssueLogEntry> IssueLog::issueLogEntries() const { return {entries_.begin(), entries_.end()}; }

CardSeverity IssueLog::issueLogWorstLevel() const {
  CardSeverity worst = CardSeverity::ok;
  // Relies on CardSeverity being declared from mildest to worst; reordering it would change the
  // result.
  for (const auto& entry : entries_) worst = std::max(worst, entry.level);
  return worst;
}

platform::ListenerHandle IssueLog::addListener(std::function<void()> listener) {
  return listeners_.add([listener = std::move(listener)] {
    platform::invokeReportingErrors(listener);
  });
}

void IssueLog::notify() const { listeners_.notify(); }

std::optional<base::DateTime> staleDataSince(const std::vector<base::DateTime>& fetchedAt,
                                                 const base::DateTime& now) {
  if (fetchedAt.empty()) return std::nullopt;
  const base::DateTime oldest = *std::min_element(fetchedAt.begin(), fetchedAt.end());
  // The oldest time decides, so one source fetched 7 hours ago is reported even among fresh ones.
  // Exactly 6 hours does not count.
  if (now.difference(oldest) > base::Duration::hours(6)) return oldest;
  return std::nullopt;
}

}  // namespace orvane::common::net
