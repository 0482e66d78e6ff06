#include "viewfinder/overlays/debounced_load.h"

namespace orvane::viewfinder {

void cancelDebouncedLoad(DebouncedLoad& task) {
  if (task.timer) task.timer->stop();
}

}  // namespace orvane::viewfinder
