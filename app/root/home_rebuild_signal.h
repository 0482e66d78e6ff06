#pragma once

#include "common/state/coalesced_notifier.h"

namespace orvane::root {

// Rebuilds the home page: the privacy gate builds its content anew whenever
// this notifies (after a change of the interface language, so that place
// names are fetched again in the new language). One instance for the process.
common::CoalescedNotifier& homeRebuildSignal();

}  // namespace orvane::root
