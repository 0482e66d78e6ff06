#pragma once

#include <QWidget>
#include <vector>

#include "platform/core/listener_handle.h"

class QScrollArea;
class QVBoxLayout;

namespace orvane::common::inline settings {

class SettingsSliderRow;
class AltitudeRangeSlider;

// The ephemeris settings page ("Ephemeris"): decimals of angles and of the
// clock, event-list seconds, the night and target altitudes, the moonlight
// policy with its limits (shown only for low moonlight), the Milky-Way eye,
// golden-hour and blue-hour bands and the altitude readout. It keeps no state
// of its own: it loads the store from the preferences when it opens, reads it
// for every build and rebuilds whenever the store changes (while a slider is
// dragged only the sliders follow, so the drag goes on).
class EphemerisSettingsPage : public QWidget {
 public:
  explicit EphemerisSettingsPage(QWidget* parent = nullptr);

  // Whether the section of the low-moonlight limits is shown.
  bool lowMoonlightShown() const { return lowMoonlightShown_; }
  const std::vector<SettingsSliderRow*>& sliderRows() const { return sliders_; }
  const std::vector<AltitudeRangeSlider*>& rangeRows() const { return ranges_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void rebuild();
  void storeChanged();

  bool built_ = false;
  bool lowMoonlightShown_ = false;
  QScrollArea* scroll_ = nullptr;
  std::vector<SettingsSliderRow*> sliders_;
  std::vector<AltitudeRangeSlider*> ranges_;
  platform::ListenerHandle listener_;
};

}  // namespace orvane::common::settings
