#pragma once

#include <QWidget>
#include <functional>
#include <string>

#include "common/state/core/port_registry.h"

namespace orvane::user_data {

// What the feature finder needs of the home screen's feature index and its
// locator. While the port is empty, no feature counts as available or
// openable and every "Open It Here" line shows the guide's own text.
struct FeatureFinderIndexPort {
  // The feature's place in the index: its titles from the top-level section
  // down, joined by " > " (led by the menu's name for the home menu's
  // sections); `fallback` when the index lacks the id. In `view`'s language.
  std::function<std::string(const QWidget* view, const std::string& featureId, const std::string& fallback)>
      pathText{};
  // Whether the index holds the feature as available now.
  std::function<bool(const std::string& featureId)> isAvailable{};
  // Whether the feature can be opened from a guide card.
  std::function<bool(const std::string& featureId)> canOpen{};
  // Opens the feature from the page `view`.
  std::function<void(QWidget* view, const std::string& featureId)> open{};
};
inline common::Port<FeatureFinderIndexPort> featureFinderIndexPort{"user_data/views/FeatureFinderIndexPort",
                                                                   common::PortNeed::optional};

// The time slider of the date-time panel, which a section page resets when it
// closes itself. While empty, closing leaves the slider as it is.
struct SectionPageTimeSliderPort {
  // Clamps `step` to 0..4 and makes it the slider's scale step.
  std::function<void(double step)> setTimeScaleStep{};
};
inline common::Port<SectionPageTimeSliderPort> sectionPageTimeSliderPort{"user_data/views/SectionPageTimeSliderPort",
                                                                         common::PortNeed::optional};

}  // namespace orvane::user_data
