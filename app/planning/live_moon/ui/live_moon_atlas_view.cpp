/*
 * Draws the Moon panel: a square disc with landmark labels and a stop button over it, a status
 * line and a filter for landmark kinds. The page pushes its whole state through setInputs, which
 * updates the disc and creates, refreshes or drops the landmark layer and the filter as needed.
 * Taps travel the other way, through the callbacks stored in the inputs. The disc copies the
 * snapshot it draws, so a later repaint does not depend on the page's object.
 */
#include "planning/live_moon/ui/live_moon_atlas_view.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <utility>

#include "common/widgets/cards/card_elements.h"
#include "planning/live_moon/ui/live_moon_view_texts.h"
#include "planning/live_moon/ui/lunar_landmark_filter.h"
#include "planning/live_moon/ui/lunar_landmark_layer.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

namespace {

constexpr int kInset = 6;
const QColor kPanelColour = QColor::fromRgba(0xFF080A10u);

}  // namespace

LunarDiscSquare::LunarDiscSquare(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("liveMoonAtlasDisk"));
  // Tells Qt not to clear the background first; this holds because paintEvent fills the whole
  // rectangle before drawing.
  setAttribute(Qt::WA_OpaquePaintEvent);
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  // Makes the layout ask heightForWidth, which keeps the disc square as the panel's width changes.
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

void LunarDiscSquare::setSurface(LunarSurfacePainter surface) {
  // Compared before anything is assigned: surface_ points at shown_, so after the copy below the
  // old snapshot would be gone.
  const bool repaint = surface.shouldRepaint(surface_);
  // The painter keeps its own copy, so the page may replace its snapshots freely.
  if (surface.snapshot) shown_ = *surface.snapshot;
  else shown_.reset();
  surface_.snapshot = shown_ ? &*shown_ : nullptr;
  surface_.vivizShadow = surface.vivizShadow;
  if (repaint) update();
}

void LunarDiscSquare::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), kPanelColour);
  surface_.paint(painter, size());
}

// Accepting the press keeps it from passing on to the parent and brings the matching release here.
void LunarDiscSquare::mousePressEvent(QMouseEvent* event) { event->accept(); }

void LunarDiscSquare::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  // Releasing outside the square cancels the tap.
  if (rect().contains(event->position().toPoint()) && onTap) onTap();
}

void LunarDiscSquare::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The landmark layer is in no layout, so it has to follow the disc's size by hand.
  for (QWidget* child : findChildren<LunarLandmarkLayer*>(Qt::FindDirectChildrenOnly)) child->setGeometry(rect());
}

LiveMoonAtlasView::LiveMoonAtlasView(QWidget* parent)
    : QWidget(parent), disc_(new LunarDiscSquare(this)), status_(nullptr) {
  setObjectName(QStringLiteral("liveMoonAtlas"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(kInset, kInset, kInset, 0);
  column->setSpacing(0);
  column->addWidget(disc_);

  auto* stop = new common::CompactIconButton("close", [this] {
    if (inputs_.onStop) inputs_.onStop();
  }, {}, disc_);
  stop->setObjectName(QStringLiteral("liveMoonStop"));
  // The button is a child of the disc, outside the column layout, so it floats over the drawing at
  // a fixed place.
  stop->move(4, 4);
  stop->hide();
  stop_ = stop;

  auto* bar = new QWidget(this);
  bar->setObjectName(QStringLiteral("liveMoonStatusBar"));
  bar->setAutoFillBackground(true);
  QPalette barPalette = bar->palette();
  barPalette.setColor(QPalette::Window, Qt::black);
  bar->setPalette(barPalette);
  auto* barRow = new QVBoxLayout(bar);
  barRow->setContentsMargins(10, 6, 10, 6);
  status_ = liveMoonLabel({}, platform::ui::Theme::of(parent).font(0.85, 600), Qt::white, bar);
  status_->setObjectName(QStringLiteral("liveMoonStatusText"));
  barRow->addWidget(status_);
  column->addWidget(bar);
}

void LiveMoonAtlasView::setInputs(LiveMoonAtlasInputs inputs) {
  inputs_ = std::move(inputs);
  // The callbacks look into inputs_ when they fire, so they use the handlers of the latest
  // setInputs.
  disc_->onTap = [this] {
    if (inputs_.onDiscTap) inputs_.onDiscTap();
  };
  disc_->setSurface({inputs_.snapshot, inputs_.vivizShadow});
  if (inputs_.landmarksOn && inputs_.snapshot) {
    if (!layer_) {
      layer_ = new LunarLandmarkLayer(disc_);
      layer_->setGeometry(disc_->rect());
      layer_->show();
      // A new child lies above its older siblings, so without this the layer would cover the stop
      // button.
      stop_->raise();
    }
    layer_->setInputs(*inputs_.snapshot, inputs_.enabledKinds, inputs_.selectedLandmark, [this](const LunarLandmark* l) {
      if (inputs_.onLandmarkTap) inputs_.onLandmarkTap(l);
    });
  } else if (layer_) {
    // A chip of the layer may be calling out right now: it goes after this turn.
    layer_->hide();
    layer_->deleteLater();
    layer_ = nullptr;
  }
  stop_->setVisible(inputs_.showStop);
  showStatusText();
  // Rebuilt only when the set of kinds differs, or on the first call, so an ordinary time-lapse
  // frame leaves the filter alone. The old filter may be the sender of the toggle that led here,
  // hence the late deletion.
  if (!filter_ || filterKinds_ != inputs_.enabledKinds) {
    if (filter_) {
      filter_->hide();
      layout()->removeWidget(filter_);
      filter_->deleteLater();
    }
    filterKinds_ = inputs_.enabledKinds;
    filter_ = new LunarLandmarkFilter(filterKinds_, [this](LunarLandmarkKind kind, bool on) {
      if (inputs_.onKindToggled) inputs_.onKindToggled(kind, on);
    }, this);
    static_cast<QVBoxLayout*>(layout())->addWidget(filter_);
    filter_->show();
  }
}

void LiveMoonAtlasView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), kPanelColour);
}

void LiveMoonAtlasView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The text was shortened for the old width and has to be cut again from the full string.
  showStatusText();
}

void LiveMoonAtlasView::showStatusText() {
  // One line: what does not fit ends in an ellipsis, the whole text stays in the tooltip.
  const QFontMetrics metrics(status_->font());
  // The 20 stands for the bar's left and right margins of 10: a panel 352 wide leaves 352 - 12 -
  // 20 = 320 pixels. The floor of 40 covers a panel that has no real width yet.
  status_->setText(metrics.elidedText(inputs_.statusText, Qt::ElideRight, std::max(40, width() - 2 * kInset - 20)));
  status_->setToolTip(inputs_.statusText);
}

}  // namespace orvane::planning
