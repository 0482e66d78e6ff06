#pragma once

#include <QObject>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/listener_handle.h"

namespace orvane::map {

// Draws the marker "home_map_selection_marker" at the selected bare location
// for as long as it lives, unless the location is the device's own or the
// selection marker is suppressed. It lives with the sheet host of each map
// presentation; the marker goes only when the last of them goes.
class SelectionMarkerView : public QObject {
 public:
  static constexpr const char* kMarkerId = "home_map_selection_marker";
  static constexpr double kSize = 40;
  static constexpr int kZIndex = 30;

  // `devicePixelRatio`: of the screen the map is on (3 when unknown).
  explicit SelectionMarkerView(std::optional<double> devicePixelRatio = std::nullopt, QObject* parent = nullptr);
  ~SelectionMarkerView() override;

  // Puts or removes the marker for the current selection.
  void refresh();
  // The marker image (PNG), empty until loaded or when the asset is missing.
  const std::string& image() const { return image_; }

 private:
  void loadImage();

  double pixelRatio_;
  std::string image_;
  std::vector<platform::ListenerHandle> listeners_;
};

}  // namespace orvane::map
