#pragma once

#include "platform/core/listenable.h"

namespace orvane::aerospace {

// One change source over the chosen live aircraft source and the chosen
// user-defined source: a listener added here is told each time either
// changes, and its handle removes it from both. Made at its first read and
// kept for the rest of the run; it holds no value of its own.
platform::Listenable& aircraftSourceChanges();

}  // namespace orvane::aerospace
