#pragma once

#include <QPointer>
#include <QRect>
#include <QWidget>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "home/tour/feature_tour_step.h"
#include "platform/core/value_notifier.h"
#include "platform/ui/overlay_host.h"

namespace orvane::home {

// A feature tour in progress: its steps, the overlay its highlight is drawn
// in and the home page it runs for. At most one at a time, held in the
// process-wide slot (currentFeatureTour). Once cancelled, no further step
// runs and no failure is shown.
struct FeatureTour {
  std::vector<FeatureTourStep> steps{};
  QPointer<platform::ui::OverlayHost> overlay{};
  QPointer<QWidget> hostContext{};  // the home page, for its messages
  // The rectangle highlighted now, global screen coordinates; none between
  // highlights.
  platform::ValueNotifier<std::optional<QRect>> highlight{std::nullopt};
  std::optional<platform::ui::OverlayEntry> overlayEntry{};
  bool cancelled = false;
  // Anchors whose next activation is skipped once (the home page adds
  // "home.menu_button" when its menu drawer opened by itself).
  std::set<std::string> consumedActivations{};
};

// The run in the slot, or null.
std::shared_ptr<FeatureTour> currentFeatureTour();
// Puts `run` in the slot and sets the tour-active notifier.
void setCurrentFeatureTour(std::shared_ptr<FeatureTour> run);
// True while a run is in the slot.
platform::ValueNotifier<bool>& featureTourRunning();

// While a tour runs, its next activation of `anchorId` is skipped once: the
// user or the application already did it (the home menu reports
// "home.menu_button" when its drawer opens).
void markTourAnchorActivated(const std::string& anchorId);

// Takes the run out of the slot, cancels it and clears the tour-active flag.
void cancelFeatureTour();
// Marks the run cancelled, removes its overlay entry and clears its highlight.
void stopFeatureTour(FeatureTour& run);
// Unless the run is cancelled, and while its home page is still shown:
// clears the highlight and tells the user that the guide could not go on.
void failFeatureTour(FeatureTour& run);

}  // namespace orvane::home
