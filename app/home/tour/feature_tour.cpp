/*
 * Holds the tour in progress in a static slot, mirrors its presence in a notifier, and ends tours
 * by cancelling or failing them. The slot is written before the notifier, so code that reacts to
 * the flag finds the slot up to date. Cancelling does not interrupt the step coroutine, which has
 * its own reference to the run and leaves when it next checks the cancelled flag.
 */
#include "home/tour/feature_tour.h"

#include <QString>
#include <utility>

#include "common/l10n/message_lookup.h"
#include "common/widgets/messages/snack_messages.h"

namespace orvane::home {

namespace {

std::shared_ptr<FeatureTour>& slot() {
  static std::shared_ptr<FeatureTour> run;
  return run;
}

}  // namespace

std::shared_ptr<FeatureTour> currentFeatureTour() { return slot(); }

void setCurrentFeatureTour(std::shared_ptr<FeatureTour> run) {
  // Read before the move below, which leaves run null.
  const bool active = run != nullptr;
  slot() = std::move(run);
  featureTourRunning().setValue(active);
}

platform::ValueNotifier<bool>& featureTourRunning() {
  static platform::ValueNotifier<bool> active{false};
  return active;
}

void markTourAnchorActivated(const std::string& anchorId) {
  if (const std::shared_ptr<FeatureTour>& run = slot()) run->consumedActivations.insert(anchorId);
}

void cancelFeatureTour() {
  // The slot is emptied first, so code reached while the run is being stopped finds no current
  // tour; the local pointer keeps the run alive until then.
  const std::shared_ptr<FeatureTour> run = std::exchange(slot(), nullptr);
  if (run) stopFeatureTour(*run);
  featureTourRunning().setValue(false);
}

void stopFeatureTour(FeatureTour& run) {
  run.cancelled = true;
  // A cancelled tour is stopped again when its coroutine ends; the entry is empty by then and the
  // removal is skipped.
  if (run.overlayEntry) {
    run.overlayEntry->remove();
    run.overlayEntry.reset();
  }
  run.highlight.setValue(std::nullopt);
}

void failFeatureTour(FeatureTour& run) {
  if (run.cancelled) return;
  QWidget* home = run.hostContext.data();
  if (!home || !home->isVisible()) return;
  run.highlight.setValue(std::nullopt);
  const std::string text = common::appMessagesOf(home)->message("fi_tour_could_not_continue");
  common::showSnackMessage(home, QString::fromStdString(text));
}

}  // namespace orvane::home
