#pragma once

#include <QPointer>
#include <QRect>
#include <QWidget>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "home/tour/tour_step.h"
#include "platform/core/value_notifier.h"
#include "platform/ui/overlay_host.h"

namespace orvane::home {

// A feature tour in progress: its steps, the overlay its highlight is drawn
// in and the home page it runs for. At most one at a time, held in the
// process-wide slot (currentFeatureTourRun). Once cancelled, no further step
// runs and no failure is shown.
struct FeatureTourRun {
  std::vector<TourStep> steps{};
  QPointer<platform::ui::OverlayHost> overlay{};
  QPointer<QWidget> hostContext{};  // the home page, for its messages
  // The rectangle highlighted now, global screen coordinates; none between
  // highlights.
  platform::ValueNotifier<std::optional<QRect>> highlight{std::nullopt};
  std::optional<platform::ui::OverlayEntry> overlayEntry{};
  bool cancelled = false;
  // Anchors whose next activation is skipped once (the home page adds
  // "home.menu_button" when its menu drawer opened by itself).
  std::set<std::string> skipActivation{};
};

// The run in the slot, or null.
std::shared_ptr<FeatureTourRun> currentFeatureTourRun();
// Puts `run` in the slot and sets the tour-active notifier.
void setCurrentFeatureTourRun(std::shared_ptr<FeatureTourRun> run);
// True while a run is in the slot.
platform::ValueNotifier<bool>& featureTourActive();

// While a tour runs, its next activation of `anchorId` is skipped once: the
// user or the application already did it (the home menu reports
// "home.menu_button" when its drawer opens).
void markTourAnchorActivated(const std::string& anchorId);

// Takes the run out of the slot, cancels it and clears the tour-active flag.
void closeFeatureTour();
// Marks the run cancelled, removes its overlay entry and clears its highlight.
void cancelTourRun(FeatureTourRun& run);
// Unless the run is cancelled, and while its home page is still shown:
// clears the highlight and tells the user that the guide could not go on.
void failTourRun(FeatureTourRun& run);

}  // namespace orvane::home
