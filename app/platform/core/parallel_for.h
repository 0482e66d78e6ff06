#pragma once

#include <functional>

namespace orvane::platform {

// Runs work(0) … work(count − 1), each once, spread over the global thread
// pool, and returns when all have finished. The calling thread takes items
// too, so the call completes even when every pool thread is busy (also when
// it is itself a pool thread). An exception from an item is rethrown here
// once every started item has ended; the items not yet taken are skipped.
void parallelFor(int count, const std::function<void(int)>& work);

}  // namespace orvane::platform
