#pragma once

#include <qcoro/qcorotask.h>

#include <QPointF>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "base/date_time.h"
#include "planning/skyglow/core/skyglow_dome.h"

namespace orvane::planning {

class SkyDomeBox;
class SkyDomeLayerChip;

// The layers a dome's chips switch, in chip order.
enum class SkyDomeLayer { lightPollution, terrain, halpha };

// What a sky dome shows: the instant and the observer, the place's skyglow
// dome (none while it is not known), which of the stars, the Moon and the
// core marker are drawn, the box's width / height, which layer chips are
// offered and which layers start on, and a view placed 6 px from the box's
// top-left corner (the dome takes it over as a child).
struct SkyDomeViewInputs {
  base::DateTime time{};
  double latitude = 0;   // degrees
  double longitude = 0;  // degrees, east positive
  std::shared_ptr<const SkyglowDome> skyglowDome{};
  bool showStars = false;
  bool showMoon = false;
  bool showCoreMarker = false;
  double aspectRatio = 1;
  std::set<SkyDomeLayer> offeredLayers{};
  std::set<SkyDomeLayer> initiallyOn{};
  QWidget* overlay = nullptr;
};

// The three layer switches of one dome; each starts as the initially-on set
// says and afterwards changes only by its chip.
struct SkyDomeViewState {
  bool lightPollution = false;
  bool terrain = false;
  bool halpha = false;
};

// The square all-sky chart of one instant and place: zenith in the centre,
// horizon on the rim, north up, east right; the Milky Way picture, optionally
// the bright stars in their figures, the Moon's phase icon with its label and
// the core marker, the site's light-pollution glow and its terrain; under it
// the layer chips. Showing it selects the app-wide Milky Way picture of its
// H-alpha switch and starts the picture and, with stars, the sky catalogue
// loading.
class SkyDomeView : public QWidget {
 public:
  explicit SkyDomeView(SkyDomeViewInputs inputs, QWidget* parent = nullptr);
  ~SkyDomeView() override;

  // New inputs from the owner (a moved dome slider, a new place or skyglow
  // dome); the layer switches keep their state and an overlay given anew
  // replaces the old one.
  void setInputs(SkyDomeViewInputs inputs);
  const SkyDomeViewInputs& inputs() const { return inputs_; }
  const SkyDomeViewState& layerState() const { return state_; }

  // What a tap on the layer's chip does: flips its switch (for halpha it then
  // selects that Milky Way picture) and redraws.
  void toggleLayer(SkyDomeLayer layer);

  // The chips shown, in order; empty when none is offered.
  std::vector<SkyDomeLayer> shownChips() const;
  // The box the dome is drawn in.
  QWidget* domeBox() const;
  // The chip's label, empty when the layer is not offered.
  QString chipLabel(SkyDomeLayer layer) const;
  // The Moon's altitude (degrees, normal refraction) as drawn; none while the
  // Moon is not shown.
  std::optional<double> moonAltitude() const;
  // The Moon's icon centre in the dome box, none while it is not drawn.
  std::optional<QPointF> moonPoint() const;
  // The Moon's label, null while it is not drawn.
  QWidget* moonLabel() const;

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void buildChips();
  void refresh();
  void adoptOverlay(QWidget* overlay);
  int boxHeight(int width) const;
  void layoutChildren();
  QCoro::Task<> loadCatalogueAndRedraw();

  SkyDomeViewInputs inputs_;
  SkyDomeViewState state_;
  bool shownOnce_ = false;
  SkyDomeBox* box_ = nullptr;
  QWidget* chipRow_ = nullptr;
  std::vector<std::pair<SkyDomeLayer, SkyDomeLayerChip*>> chips_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace orvane::planning
