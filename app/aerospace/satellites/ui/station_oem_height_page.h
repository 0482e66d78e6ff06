#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "aerospace/satellites/core/orbit_messages.h"
#include "aerospace/satellites/satellite_catalogue.h"

namespace orvane::aerospace {

class StationOemHeightChart;
class StationSwitcher;
class StationHeightHeader;

// The status view of one station's load: the chart of the ephemeris, the
// unavailable text on an error, else a loading card. With a landscape
// header and no data the header stands in a 224 px column at the left.
class StationHeightBody : public QWidget {
 public:
  StationHeightBody(std::optional<OemEphemeris> data, std::optional<std::string> error, QWidget* header,
                    std::function<base::DateTime()> clock, QWidget* parent = nullptr);
  StationOemHeightChart* chart() const { return chart_; }
  // "loading", "unavailable" or "chart".
  const char* state() const { return state_; }

 private:
  StationOemHeightChart* chart_ = nullptr;
  const char* state_ = "loading";
};

// How high a crewed station flies over its published OEM ephemeris, with a
// switch between the offered stations. Each station's download starts the
// first time it is shown and is kept for the life of the page. Made before
// it is placed (as a named route's page), it builds its views when first shown.
class StationOemHeightPage : public QWidget {
 public:
  // Throws std::invalid_argument for an empty list of stations.
  StationOemHeightPage(std::vector<SpaceStation> stations, SatelliteCatalogue catalogue,
                       std::function<base::DateTime()> clock = {}, QWidget* parent = nullptr);

  SpaceStation station() const { return station_; }
  // Shows another station (the switcher's choice).
  void selectStation(SpaceStation station);
  StationHeightBody* body() const { return body_; }
  // The portrait switcher (with more than one station) and the landscape header, or null.
  StationSwitcher* switcher() const { return switcher_; }
  StationHeightHeader* header() const { return header_; }
  bool landscape() const { return landscape_; }
  // How many downloads the page started.
  int downloadsStarted() const { return downloads_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  // The views are made once the page stands where its texts come from.
  void showEvent(QShowEvent* event) override;

 private:
  struct Load {
    bool done = false;
    std::optional<OemEphemeris> data;
    std::optional<std::string> error;
  };
  void rebuild();
  std::shared_ptr<Load> loadOf(SpaceStation station);
  QString title() const;

  std::vector<SpaceStation> stations_;
  SatelliteCatalogue catalogue_;
  std::function<base::DateTime()> clock_;
  SpaceStation station_;
  std::map<SpaceStation, std::shared_ptr<Load>> loads_;
  QWidget* content_ = nullptr;
  StationHeightBody* body_ = nullptr;
  StationSwitcher* switcher_ = nullptr;
  StationHeightHeader* header_ = nullptr;
  bool landscape_ = false;
  int downloads_ = 0;
};

}  // namespace orvane::aerospace
