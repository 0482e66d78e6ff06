#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "aerospace/satellites/core/tle_record.h"
#include "aerospace/station_transits/core/station_entry.h"
#include "aerospace/station_transits/core/station_transit_prediction.h"
#include "platform/core/listener_handle.h"

class QLabel;
class QVBoxLayout;

namespace orvane::common::inline widgets {
class CollapsibleContent;
}

namespace orvane::aerospace {

class TransitShootButton;

// The detail view of one predicted transit: a header with the body icon, the
// title, the badge, the detail stars, the local date line, the countdown and
// the chevron, over the value grid (target position, path, speed, size,
// pixels, shutter, light) and the button that opens the transit shoot page.
// A framed, openable view opens the transit on the map when tapped.
class StationTransitCard : public QWidget {
 public:
  struct Fields {
    StationTransitPrediction prediction;
    // The caller's element set of the satellite, handed to the map and shoot pages.
    TleRecord satelliteRef;
    // Window distance (km) for the map page; 0 when the caller has none.
    double windowKm = 0;
    // Label and value of the path-width cell instead of the computed width.
    std::optional<QString> pathWidthLabel;
    std::optional<QString> pathWidthText;
    // The same transit from the other element source, for the shoot page.
    std::optional<StationTransitPrediction> otherSourcePrediction;
    // Shown instead of the prediction's own values.
    std::optional<double> centreDistanceKmHere;
    std::optional<double> separationDegHere;
    std::optional<bool> insidePathHere;
    // Run by a header tap while the home map hosts the station transit layer.
    std::function<void()> onOpen;
    bool embedded = false;
    // First value of the grid's open state; none means `embedded`.
    std::optional<bool> initiallyExpanded;
    bool openable = false;
    bool showShootButton = false;
  };

  explicit StationTransitCard(Fields fields, QWidget* parent = nullptr);
  ~StationTransitCard() override;

  const Fields& fields() const { return fields_; }
  bool expanded() const { return expanded_; }
  // Flips the grid open or closed, as the chevron does.
  void toggleExpanded();
  std::optional<double> chosenFocalMm() const { return chosenFocalMm_; }
  // The focal length change of the focal-length cell: a value that is not a
  // positive finite number is dropped; else it is kept for this view and
  // becomes the app's lens focal length.
  void chooseFocalLength(double millimetres);
  // The tap of the framed header or the date line.
  void openTransitOnMap();

  // Texts of the view, for its tests and accessibility.
  QString titleText() const;
  QString badgeText() const;
  QString dateText() const;
  QString countdownText() const;
  // The grid's cells as (label, value) in row order; empty while closed.
  std::vector<std::pair<QString, QString>> cellTexts() const;
  QString solarWarningText() const;
  // The shoot button while the grid is open, else null.
  TransitShootButton* shootButton() const { return expanded_ ? shootButton_ : nullptr; }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  // `toggled`: the grid eases from its other state to the current one.
  void rebuild(bool toggled = false);
  void refreshClock();
  void chooseCardFocalLength();
  double cardFocalLengthMm() const;

  Fields fields_;
  bool expanded_ = false;
  std::optional<double> chosenFocalMm_;
  QVBoxLayout* column_ = nullptr;
  QLabel* title_ = nullptr;
  QLabel* badge_ = nullptr;
  QLabel* date_ = nullptr;
  QLabel* countdown_ = nullptr;
  QWidget* grid_ = nullptr;
  common::CollapsibleContent* collapsible_ = nullptr;
  QLabel* warning_ = nullptr;
  TransitShootButton* shootButton_ = nullptr;
  platform::ListenerHandle lensListener_;
  platform::ListenerHandle cameraListener_;
  platform::ListenerHandle tickListener_;
};

// The framed result card of a prediction among the page's entries: the
// device's distance from the transit's centre line (from latitude 0,
// longitude 0 before start-up knows a position), the separation expected
// there and whether the device lies inside the corridor; openable, with the
// shoot button and its grid closed; `onOpen` runs `open` with the entry and
// the prediction. None when no entry carries the prediction's name.
// Propagation errors reach the caller.
std::optional<StationTransitCard::Fields> buildStationTransitCard(
    const std::vector<StationEntry>& entries, const StationTransitPrediction& prediction, double windowKm,
    std::optional<StationTransitPrediction> otherSourcePrediction,
    std::function<void(const StationEntry& entry, const StationTransitPrediction& prediction)> open);

}  // namespace orvane::aerospace
