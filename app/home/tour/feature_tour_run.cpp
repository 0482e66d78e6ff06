/*
 * Keeps at most one FeatureTourRun for the process and a boolean notifier that follows the slot.
 * Replacing the run through setCurrentFeatureTourRun does not cancel the earlier one;
 * closeFeatureTour takes the run out and cancels it. Ending a run only changes its state, so
 * whoever executes its steps has to check cancelled.
 */
#include "home/tour/feature_tour_run.h"

#include <QString>
#include <utility>

#include "common/l10n/message_lookup.h"
#include "common/widgets/messages/snack_messages.h"

namespace orvane::home {

namespace {

std::shared_ptr<FeatureTourRun>& slot() {
  static std::shared_ptr<FeatureTourRun> run;
  return run;
}

}  // namespace

// Returns a copy of the pointer, so the caller's run stays alive even if the slot changes
// meanwhile.
std::shared_ptr<FeatureTourRun> currentFeatureTourRun() { return slot(); }

void setCurrentFeatureTourRun(std::shared_ptr<FeatureTourRun> run) {
  const bool active = run != nullptr;
  slot() = std::move(run);
  featureTourActive().setValue(active);
}

platform::ValueNotifier<bool>& featureTourActive() {
  static platform::ValueNotifier<bool> active{false};
  return active;
}

void markTourAnchorActivated(const std::string& anchorId) {
  // The ids form a set, so marking an anchor twice still records one skip; without a run nothing
  // is recorded.
  if (const std::shared_ptr<FeatureTourRun>& run = slot()) run->skipActivation.insert(anchorId);
}

void closeFeatureTour() {
  const std::shared_ptr<FeatureTourRun> run = std::exchange(slot(), nullptr);
  if (run) cancelTourRun(*run);
  featureTourActive().setValue(false);
}

void cancelTourRun(FeatureTourRun& run) {
  run.cancelled = true;
  if (run.overlayEntry) {
    run.overlayEntry->remove();
    run.overlayEntry.reset();
  }
  run.highlight.setValue(std::nullopt);
}

void failTourRun(FeatureTourRun& run) {
  if (run.cancelled) return;
  QWidget* home = run.hostContext.data();
  // The pointer is null once the home page is destroyed; a hidden page gets no message either, and
  // the highlight is left as it is.
  if (!home || !home->isVisible()) return;
  run.highlight.setValue(std::nullopt);
  const std::string text = common::appMessagesOf(home)->message("fi_tour_could_not_continue");
  common::showSnackMessage(home, QString::fromStdString(text));
}

}  // namespace orvane::home
