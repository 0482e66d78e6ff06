#pragma once

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

#include "base/date_time.h"
#include "common/l10n/app_localizations.h"
#include "planning/meteors/core/meteor_rate_model.h"
#include "planning/meteors/core/meteor_shower.h"
#include "platform/core/listener_handle.h"
#include "platform/core/value_notifier.h"

class QCheckBox;
class QComboBox;

namespace orvane::planning {

// How long the sky's meteor simulation gathers trails: the accumulate
// switch and a drop-down of the spans the night leaves room for (1, 2, 4,
// 6 h, all night). Choosing a span also turns accumulation on; a stored span
// the night no longer offers becomes all night after the current frame.
class MeteorAccumulationPicker : public QWidget {
 public:
  MeteorAccumulationPicker(const common::AppLocalizations& messages, double latitude, double longitude,
                           const base::DateTime& reference, platform::ValueNotifier<bool>& accumulate,
                           platform::ValueNotifier<std::optional<double>>& hours, QWidget* parent = nullptr);
  ~MeteorAccumulationPicker() override;

  const std::vector<std::optional<double>>& choices() const { return choices_; }
  QCheckBox* toggle() const { return toggle_; }
  QComboBox* dropDown() const { return dropDown_; }
  // Chooses the entry at `index` as the drop-down does.
  void choose(int index);

 private:
  void showValues();

  const common::AppLocalizations& messages_;
  platform::ValueNotifier<bool>& accumulate_;
  platform::ValueNotifier<std::optional<double>>& hours_;
  std::vector<std::optional<double>> choices_;
  QCheckBox* toggle_ = nullptr;
  QComboBox* dropDown_ = nullptr;
  std::vector<platform::ListenerHandle> listening_;
};

// What the radiant panel shows of one shower at one place and time.
struct MeteorRadiantRowInputs {
  const MeteorShowerRecord* shower = nullptr;
  int year = 0;
  base::DateTime reference;
  double latitude = 0;
  double longitude = 0;
  bool showHeader = true;
  std::function<void()> onClose;
};

// The panel of the shower selected for the sky: its activity bars, name and
// close chevron; the tiles ZHR, ZHR now and Radiant (the last aims the
// camera at a radiant above the horizon); then the accumulation picker.
class MeteorRadiantRow : public QWidget {
 public:
  MeteorRadiantRow(const common::AppLocalizations& messages, MeteorRadiantRowInputs inputs,
                   platform::ValueNotifier<bool>& accumulate, platform::ValueNotifier<std::optional<double>>& hours,
                   std::function<void(double altitude, double azimuth)> aimCameraAt, QWidget* parent = nullptr);

  const HorizonDirection& radiant() const { return radiant_; }
  // Whether a tap on the radiant tile aims the camera.
  bool radiantTileTappable() const;
  // A tap on the radiant tile.
  void tapRadiant();

 private:
  HorizonDirection radiant_{};
  std::function<void(double altitude, double azimuth)> aimCameraAt_;
};

}  // namespace orvane::planning
