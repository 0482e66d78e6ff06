#pragma once

#include <QWidget>
#include <functional>
#include <string>
#include <string_view>

#include <qcoro/qcorotask.h>

class QPushButton;
class QToolButton;

namespace orvane::map {

// The route of the viewfinder's 3D tiles on the service-provider page:
// "World" (Google's 3D Tiles with the user's Google key, "google_3d_tiles")
// or "EEA (European)" (the same tiles streamed by Cesium ion, "cesium_ion"),
// for accounts billed in the European Economic Area, which Google no longer
// serves. A chip tap hands its provider id to `onChoose` (the section stores
// it as the 3D-tiles provider choice and calls setRoute); the help button
// opens the explanation sheet.
class ThreeDTilesRouteChooser : public QWidget {
 public:
  ThreeDTilesRouteChooser(std::function<void(const std::string& providerId)> onChoose, QWidget* parent = nullptr);

  // Selects the chip of `route`; a text of neither id selects none.
  void setRoute(std::string_view route);
  QPushButton* worldChip() const { return world_; }
  QPushButton* eeaChip() const { return eea_; }
  QToolButton* helpButton() const { return help_; }

 private:
  QPushButton* world_;
  QPushButton* eea_;
  QToolButton* help_;
};

// The "Why EEA?" sheet over `context`: why the EEA route exists, "Learn More"
// (Google's notice on map tiles in the EEA, in the external browser; the
// sheet stays) and "Close". Completes when the sheet is gone.
QCoro::Task<> showEeaRouteExplanation(const QWidget* context);

// Google's notice on its map tiles in the European Economic Area.
inline constexpr const char* kEeaMapTilesNoticeUrl = "https://developers.google.com/maps/comms/eea/map-tiles";

}  // namespace orvane::map
