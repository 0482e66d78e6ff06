#pragma once

#include <QString>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "common/geo/geo_point.h"
#include "common/markers/nearby_markers.h"
#include "map/selection/ports.h"
#include "platform/core/listener_handle.h"

namespace orvane::map {

class LabeledNumberField;
class PinRadiusRow;

// A length as a field text: the display value (metres, or feet at
// 3.280839895 per metre) with exactly two decimals.
QString formatSceneLengthField(double metres, bool feet);
// A field text read back in metres; none when it is not a number.
std::optional<double> parseSceneLengthField(const QString& text, bool feet);

// The scene height popup: the scene's height with the nearby marker heights,
// and the ground elevation at the scene pin with the elevation sources, and
// Save. Nothing is written until Save. A field the sheet filled itself
// follows later outside changes; text the user typed or picked is kept.
class SceneHeightSheet : public QWidget {
 public:
  explicit SceneHeightSheet(QWidget* parent = nullptr);
  ~SceneHeightSheet() override;

  LabeledNumberField* heightField() const { return height_; }
  LabeledNumberField* elevationField() const { return elevation_; }
  bool sourcesBusy() const { return sourcesBusy_; }
  bool nearbyBusy() const { return nearbyBusy_; }
  // Whether saving remembers the typed ground elevation for the scene spot,
  // and within which radius (metres): on while a remembered spot applies,
  // until the user sets the row themselves. While on, the circle of that
  // radius around the scene pin is drawn on the map.
  bool rememberHere() const { return rememberHere_; }
  double rememberRadiusM() const { return rememberRadiusM_; }
  PinRadiusRow* radiusRow() const { return radiusRow_; }
  const std::vector<PointElevationReading>& elevationCandidates() const { return candidates_; }

  // The sheet's actions: the sources list, the nearby marker heights and Save.
  QCoro::Task<> chooseSceneElevationSource();
  QCoro::Task<> pickNearbyMarkerHeight();
  void saveSceneHeightSheet();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void writeHeight(std::optional<double> metres, bool remember);
  void writeElevation(std::optional<double> metres, bool remember);
  void adoptSavedSpot();
  void refreshRadiusCircle();
  QCoro::Task<> loadSceneElevationSources();

  bool feet_ = false;
  LabeledNumberField* height_ = nullptr;
  LabeledNumberField* elevation_ = nullptr;
  PinRadiusRow* radiusRow_ = nullptr;
  QString lastHeightText_;
  QString lastElevationText_;
  bool sourcesBusy_ = false;
  bool nearbyBusy_ = false;
  bool loading_ = false;
  bool rememberHere_ = false;
  double rememberRadiusM_ = 5.0;
  bool radiusTouched_ = false;
  std::vector<PointElevationReading> candidates_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::vector<platform::ListenerHandle> listeners_;
};

// The nearby marker heights as a list to choose from (an empty list says
// none was found); the chosen entry, or none when dismissed.
QCoro::Task<std::optional<common::NearbyHeightMarker>> showNearbyMarkerHeights(
    const QWidget* context, std::vector<common::NearbyHeightMarker> candidates);

}  // namespace orvane::map
