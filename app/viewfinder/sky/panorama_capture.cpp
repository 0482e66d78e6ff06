/*
 * Keeps a plain flag without a lock; whoever sets it for a capture must clear it afterwards.
 */
#include "viewfinder/sky/panorama_capture.h"

namespace orvane::viewfinder {
namespace {

bool captureInProgress = false;

}  // namespace

bool panoramaCaptureInProgress() { return captureInProgress; }

void setPanoramaCaptureInProgress(bool capturing) { captureInProgress = capturing; }

}  // namespace orvane::viewfinder
