#pragma once

#include <QWidget>
#include <optional>

#include "aerospace/satellites/core/satellite_now_state.h"
#include "aerospace/satellites/core/tle_record.h"
#include "base/date_time.h"

class QAbstractButton;

namespace orvane::aerospace {

class AngleChip;

// One satellite at one instant: above or below the user's horizon, in which
// direction and how high, and when expanded its sub-satellite point, its
// distance from the user, its speed, height and element-set age. The globe
// button opens the satellite's station map page. A satellite that cannot be
// propagated to the instant leaves the card an empty box of no size.
class SatelliteNowCard : public QWidget {
 public:
  SatelliteNowCard(QString name, TleRecord elementSet, base::DateTime at, QWidget* parent = nullptr);

  const std::optional<SatelliteNowState>& nowState() const { return now_; }
  bool expanded() const { return expanded_; }
  void setExpanded(bool expanded);
  // The header's second line ("Above your horizon · …" or "Below your horizon").
  QString horizonText() const { return horizonText_; }
  AngleChip* angleChip() const { return chip_; }
  QAbstractButton* globeButton() const { return globe_; }
  QAbstractButton* expandButton() const { return expand_; }
  QWidget* details() const { return details_; }
  // The station map request the globe button opens (route arguments).
  nlohmann::json stationMapArguments() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void build();

  QString name_;
  TleRecord elementSet_;
  base::DateTime at_;
  double observerLatitude_ = 0;
  double observerLongitude_ = 0;
  std::optional<SatelliteNowState> now_;
  bool expanded_ = false;
  QString horizonText_;
  AngleChip* chip_ = nullptr;
  QAbstractButton* globe_ = nullptr;
  QAbstractButton* expand_ = nullptr;
  QWidget* details_ = nullptr;
};

// The age of an element set at `at`: the absolute difference of the two
// instants, at least one minute, in the compact duration form of `localeName`.
std::string formatElementSetAge(const base::DateTime& at, const base::DateTime& epoch, std::string_view localeName);

}  // namespace orvane::aerospace
