#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>

#include "aerospace/rockets/core/rocket_launch.h"
#include "aerospace/rockets/core/rocket_transit_map.h"
#include "aerospace/rockets/core/visibility_map_html.h"
#include "aerospace/rockets/ui/launch_heading_adjuster.h"

class QLabel;
class QStackedLayout;
class QVBoxLayout;

namespace orvane::platform::web {
class WebPageHost;
}

namespace orvane::aerospace {

class RocketVisibilityModeBar;

// Preference keys of the visibility map page's map library folder and tile
// address (Leaflet's {s}/{z}/{x}/{y} form); empty or absent: the defaults.
inline constexpr const char* kVisibilityMapLibraryUrlKey = "rockets.visibility_map_library_url";
inline constexpr const char* kVisibilityMapTileUrlKey = "rockets.visibility_map_tile_url";
// Where the page's document stands, so that the bundled library resolves.
inline constexpr const char* kVisibilityMapBaseUrl = "qrc:/web/rocket_visibility_map.html";

// The settings and the palette's colours for the page's HTML.
VisibilityMapHtmlOptions visibilityMapHtmlOptions();

// For one launch: where its sunlit plume (or, in the second mode, its
// passivation cloud) can be seen and from where it crosses the Sun or the
// Moon, on an embedded web map under the mode and heading controls. Without
// a web view, or without a visible region, a dimmed text says so.
class RocketVisibilityMap : public QWidget {
 public:
  explicit RocketVisibilityMap(RocketLaunch launch, QWidget* parent = nullptr);
  ~RocketVisibilityMap() override;

  // Recomputes the transit map for the mode and reloads the web page.
  void recomputeVisibilityMap();
  void setPassivationMode(bool passivation);
  void setPassivationSeconds(double seconds);

  const RocketLaunch& launch() const { return launch_; }
  bool passivationMode() const { return passivation_; }
  double passivationSeconds() const { return passivationSeconds_; }
  const std::optional<RocketTransitMap>& transitMap() const { return transitMap_; }
  platform::web::WebPageHost* webController() const { return web_.get(); }
  // The HTML last loaded into the web view (empty when none was).
  const std::string& loadedHtml() const { return loadedHtml_; }
  int loadCount() const { return loadCount_; }
  bool mapShown() const;
  // The no-region text shown in place of the map (empty while the map is).
  QString noRegionText() const;
  RocketVisibilityModeBar* modeBar() const { return modeBar_; }
  // The heading adjuster of the controls, or null when the launch has a
  // trajectory of its own.
  LaunchHeadingAdjuster* headingAdjuster() const { return adjuster_.data(); }
  QWidget* legend() const { return legend_; }
  QWidget* sourceChip() const { return sourceChip_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void rebuild();
  void placeOverlays();

  RocketLaunch launch_;
  bool passivation_ = false;
  double passivationSeconds_;
  std::optional<RocketTransitMap> transitMap_;
  std::unique_ptr<platform::web::WebPageHost> web_;
  std::string loadedHtml_;
  int loadCount_ = 0;
  QVBoxLayout* column_ = nullptr;
  QWidget* controls_ = nullptr;
  RocketVisibilityModeBar* modeBar_ = nullptr;
  QPointer<LaunchHeadingAdjuster> adjuster_;
  QWidget* mapArea_ = nullptr;
  QLabel* noRegion_ = nullptr;
  QWidget* legend_ = nullptr;
  QWidget* sourceChip_ = nullptr;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The page of the route: the visibility map of the launch with the id, as the
// cached upcoming list holds it, once its backend record is recent (a
// spinner meanwhile); a "not listed" text when the list no longer holds it.
class RocketVisibilityMapRoutePage : public QWidget {
 public:
  explicit RocketVisibilityMapRoutePage(std::string launchId, QWidget* parent = nullptr);
  ~RocketVisibilityMapRoutePage() override;

  bool loading() const { return loading_; }
  // The map page once the launch was found, else null.
  RocketVisibilityMap* mapPage() const { return map_; }
  // The text shown when the launch is not listed (empty otherwise).
  QString notFoundText() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void showNotFound();

  std::string launchId_;
  bool started_ = false;
  bool loading_ = true;
  QStackedLayout* stack_ = nullptr;
  RocketVisibilityMap* map_ = nullptr;
  QLabel* notFound_ = nullptr;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace orvane::aerospace
