/*
 * Keeps one data source per calendar mode in a map shared through a single instance. Registration
 * stores a source and returns a handle that takes it out again. The list of providers and the
 * aurora listener both go through the lookup by mode, so a mode with nothing registered is skipped
 * or yields an empty handle.
 */
#include "common/widgets/cards/calendar_day_providers.h"

#include <stdexcept>
#include <utility>

namespace orvane::common {

CalendarDayProviders& CalendarDayProviders::instance() {
  static CalendarDayProviders registry;
  return registry;
}

platform::ListenerHandle CalendarDayProviders::registerProvider(std::shared_ptr<CalendarDataSource> provider) {
  if (!provider) throw std::invalid_argument("calendar day provider: null provider");
  const CalendarKind kind = provider->kind();
  if (kind == CalendarKind::events) {
    throw std::invalid_argument("calendar day provider: the events mode has no provider");
  }
  providers_[kind] = provider;
  std::weak_ptr<CalendarDataSource> registered = provider;
  // The weak reference keeps the handle from prolonging the provider's life. If B has replaced A
  // under the same kind, running A's handle finds B in the map, the comparison fails and B stays
  // registered.
  return platform::ListenerHandle([this, kind, registered] {
    const auto found = providers_.find(kind);
    if (found != providers_.end() && found->second == registered.lock()) providers_.erase(found);
  });
}

std::shared_ptr<CalendarDataSource> CalendarDayProviders::providerOf(CalendarKind kind) const {
  const auto found = providers_.find(kind);
  return found == providers_.end() ? nullptr : found->second;
}

std::vector<std::shared_ptr<CalendarDataSource>> CalendarDayProviders::providers() const {
  std::vector<std::shared_ptr<CalendarDataSource>> all;
  for (const CalendarKind kind : kCalendarKinds) {
    if (auto provider = providerOf(kind)) all.push_back(std::move(provider));
  }
  return all;
}

platform::ListenerHandle CalendarDayProviders::listenToAuroraTables(std::function<void()> changed) const {
  const std::shared_ptr<CalendarDataSource> aurora = providerOf(CalendarKind::aurora);
  if (!aurora) return {};
  return aurora->listenToTables(std::move(changed));
}

}  // namespace orvane::common
