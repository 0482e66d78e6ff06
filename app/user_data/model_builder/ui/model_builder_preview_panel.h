#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/geo/geo_point.h"
#include "geodata/imagery/core/satellite_imagery_source.h"
#include "user_data/model_builder/core/model_preview_rules.h"

class QHBoxLayout;
class QStackedLayout;

namespace orvane::user_data {

class ModelOrbitPreview;
class ImageryFootprintView;

// The satellite sources the preview offers at a place: outside mainland
// China only the default; inside it also AMap and Tencent, and Tianditu and
// Geovis when their provider keys are active.
std::vector<geodata::ViewfinderSatelliteSource> satelliteSourcesForPreview(const common::GeoPoint& location);

// The chip label of an imagery source ("Google", "AMap", ...).
std::string previewSourceLabel(geodata::ViewfinderSatelliteSource source);

// The builder's preview card: the orbit view or, in map mode, the imagery
// footprint view, with the mode and source chips over its top-left corner.
// It starts in 3D with the default source and rebuilds once the provider
// keys have loaded, so that sources needing a key appear.
class ModelBuilderPreviewPanel : public QWidget {
 public:
  explicit ModelBuilderPreviewPanel(QWidget* parent = nullptr);

  void setInputs(const std::string& text, common::GeoPoint location, std::optional<LineRange> range,
                 std::optional<std::string> selectedName, std::function<void()> clearSelection);

  bool mapMode() const { return mapMode_; }
  geodata::ViewfinderSatelliteSource source() const { return source_; }
  ModelOrbitPreview* orbitView() const { return orbit_; }
  // The imagery view while the map is shown, else null.
  ImageryFootprintView* satelliteView() const { return satellite_; }

  void chooseOrbit();
  void chooseMap();
  void chooseSource(geodata::ViewfinderSatelliteSource source);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void rebuild();
  void rebuildChips();
  void placeChips();

  std::string text_;
  common::GeoPoint location_{};
  bool hasLocation_ = false;
  bool mapMode_ = false;
  geodata::ViewfinderSatelliteSource source_;
  QWidget* body_ = nullptr;
  QStackedLayout* stack_ = nullptr;
  ModelOrbitPreview* orbit_ = nullptr;
  ImageryFootprintView* satellite_ = nullptr;
  QWidget* chipBox_ = nullptr;
  QWidget* chips_ = nullptr;
  QHBoxLayout* chipRow_ = nullptr;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace orvane::user_data
