/*
 * Holds one process-wide, observable list of paste texts, created on first use.
 */
#include "home/shell/paste_candidates.h"

namespace orvane::home {

platform::ValueNotifier<std::vector<std::string>>& pasteCandidates() {
  static platform::ValueNotifier<std::vector<std::string>> candidates;
  return candidates;
}

bool hasPasteCandidates() { return !pasteCandidates().value().empty(); }

}  // namespace orvane::home
