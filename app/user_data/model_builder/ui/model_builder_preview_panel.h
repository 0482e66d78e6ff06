#pragma once

#include <QWidget>
#include <functional>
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
class ModelSatellitePreview;

// The satellite sources the preview offers at a place: outside mainland
// China only the default; inside it also AMap and Tencent, and Tianditu and
// Geovis when their provider keys are active.
std::vector<geodata::ViewfinderSatelliteSource> satelliteSourcesForPreview(const common::GeoPoint& location);

// The builder's preview box: the orbit view or, in map mode, the satellite
// view, with the view chips over it.
class ModelBuilderPreviewPanel : public QWidget {
 public:
  explicit ModelBuilderPreviewPanel(QWidget* parent = nullptr);

  void setInputs(const std::string& text, common::GeoPoint location, std::optional<LineRange> range,
                 std::optional<std::string> selectedName, std::function<void()> clearSelection);

  bool mapMode() const { return mapMode_; }
  geodata::ViewfinderSatelliteSource source() const { return source_; }
  ModelOrbitPreview* orbitView() const { return orbit_; }
  ModelSatellitePreview* satelliteView() const { return satellite_; }

  void chooseOrbit();
  void chooseMap();
  void chooseSource(geodata::ViewfinderSatelliteSource source);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void rebuild();
  void rebuildChips();

  std::string text_;
  common::GeoPoint location_{};
  bool hasLocation_ = false;
  bool mapMode_ = false;
  geodata::ViewfinderSatelliteSource source_;
  QWidget* body_ = nullptr;
  QStackedLayout* stack_ = nullptr;
  ModelOrbitPreview* orbit_ = nullptr;
  ModelSatellitePreview* satellite_ = nullptr;
  QWidget* chips_ = nullptr;
  QHBoxLayout* chipRow_ = nullptr;
};

}  // namespace orvane::user_data
