#include "camera/remote/shot_in_progress.h"

namespace orvane::camera {

namespace {
// One flag for the process; the UI loop alone reads and writes it.
bool running = false;
}  // namespace

bool shotInProgress() { return running; }
void setShotInProgress(bool value) { running = value; }

}  // namespace orvane::camera
