/*
 * Stacks the camera chip, the compass and the undo/redo pill in a column at a fixed corner of the
 * map. The chip hides itself, the compass card follows its button through the event filter, and
 * the pill follows the history's flag. Compass and pill changes, like a resized map, lead to
 * place(), which fits the size, restores the position and raises the column. The registrar at the
 * end creates it as part of the home map's layers.
 */
#include "map/overlays/map_chrome/ui/home_map_chrome.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_state.h"
#include "map/overlays/map_chrome/ui/camera_activity_chip.h"
#include "map/overlays/map_chrome/ui/map_compass_button.h"
#include "map/overlays/map_chrome/ui/scene_history_button.h"
#include "map/state/home_map_views.h"
#include "map/state/map_layer_registry.h"

namespace orvane::map {
namespace {

constexpr QPoint kCorner{12, 84};

// A rounded card in the surface colour behind the controls it holds.
class ChromeCard : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    const auto& palette = common::settings::currentPalette();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(common::settings::toQColor(palette.border), 1));
    p.setBrush(common::settings::toQColor(palette.surface));
    // Radius 21 is half of the 42 px compass button, which fills its card without margins, so that
    // card comes out round.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 21, 21);
  }
};

}  // namespace

HomeMapChrome::HomeMapChrome(QWidget* map, HomeMapController& controller, user_data::SceneHistory& history)
    : QWidget(map), history_(history) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  // Holds the widget at the layout's size hint, so it shrinks when a control hides and does not
  // cover map it has no use for.
  column->setSizeConstraint(QLayout::SetFixedSize);
  chip_ = new CameraActivityChip(this);
  column->addWidget(chip_, 0, Qt::AlignLeft);
  auto* compassCard = new ChromeCard(this);
  auto* compassBox = new QHBoxLayout(compassCard);
  compassBox->setContentsMargins(0, 0, 0, 0);
  // The card has to stay the button's direct parent, because eventFilter() shows and hides
  // compass_->parentWidget().
  compass_ = new MapCompassButton(compassCard, controller.camera());
  compassBox->addWidget(compass_);
  column->addWidget(compassCard, 0, Qt::AlignLeft);
  pill_ = new ChromeCard(this);
  auto* pillRow = new QHBoxLayout(pill_);
  pillRow->setContentsMargins(0, 0, 0, 0);
  pillRow->setSpacing(0);
  const QColor icon = common::settings::toQColor(common::settings::currentPalette().text);
  pillRow->addWidget(new SceneHistoryButton(true, icon, pill_, history_));
  auto* divider = new QFrame(pill_);
  divider->setFrameShape(QFrame::VLine);
  divider->setFixedHeight(22);
  pillRow->addWidget(divider);
  pillRow->addWidget(new SceneHistoryButton(false, icon, pill_, history_));
  column->addWidget(pill_, 0, Qt::AlignLeft);
  // The compass card shows exactly when its button does.
  compassCard->setVisible(compass_->isVisibleTo(compassCard));
  // The button sets its own visibility from the camera; this filter is how the card learns of it.
  compass_->installEventFilter(this);
  pill_->setVisible(history_.controlsVisible.value());
  controlsListener_ = history_.controlsVisible.addListener([this] {
    pill_->setVisible(history_.controlsVisible.value());
    place();
  });
  if (map) map->installEventFilter(this);
  place();
  // A child made after its parent is on screen stays hidden until it is shown explicitly.
  show();
}

// The listener captures this and the history is not owned here, so it must be removed first.
HomeMapChrome::~HomeMapChrome() { controlsListener_.remove(); }

bool HomeMapChrome::eventFilter(QObject* watched, QEvent* event) {
  // The ToParent events are needed: they arrive even while the card is hidden. A plain Show event
  // would not reach a button inside a hidden card, and the card would never come back.
  if (watched == compass_ && (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)) {
    compass_->parentWidget()->setVisible(event->type() == QEvent::ShowToParent);
    // A child added to the map later would lie on top, so place() raises the column again.
    place();
  } else if (watched == parentWidget() && (event->type() == QEvent::Resize || event->type() == QEvent::ChildAdded)) {
    place();
  }
  // Watched events are passed on, so the map and the button still handle them.
  return QWidget::eventFilter(watched, event);
}

void HomeMapChrome::place() {
  adjustSize();
  move(kCorner);
  raise();
}

namespace {

// The corner controls over the home page's map; the host owns them.
[[maybe_unused]] const MapLayerRegistrar kRegistrar({
    .key = "map_chrome",
    .place = MapLayerPlace::layerHost,
    .order = kMapChromeOrder,
    .create = [](const MapLayerSetup& setup) -> std::unique_ptr<MapLayer> {
      // The parent, setup.owner, deletes this widget; the returned MapLayer holds no reference to
      // it.
      new HomeMapChrome(setup.owner, setup.controller);
      return std::make_unique<MapLayer>();
    },
});

}  // namespace

}  // namespace orvane::map
