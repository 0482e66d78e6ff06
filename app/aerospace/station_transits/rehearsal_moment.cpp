/*
 * Keeps one optional instant and a revision counter in function-local statics; readers fetch the
 * instant and watch the counter for changes.
 */
#include "aerospace/station_transits/rehearsal_moment.h"

namespace orvane::aerospace {
namespace {

std::optional<base::DateTime>& momentSlot() {
  static std::optional<base::DateTime> moment;
  return moment;
}

}  // namespace

const std::optional<base::DateTime>& rehearsalMoment() { return momentSlot(); }

void setRehearsalMoment(std::optional<base::DateTime> moment) {
  if (momentSlot() == moment) return;
  // Stored before the revision rises, so a listener reacting to the counter reads the new moment.
  momentSlot() = std::move(moment);
  rehearsalMomentRevision().setValue(rehearsalMomentRevision().value() + 1);
}

platform::ValueNotifier<std::int64_t>& rehearsalMomentRevision() {
  static platform::ValueNotifier<std::int64_t> revision{0};
  return revision;
}

}  // namespace orvane::aerospace
