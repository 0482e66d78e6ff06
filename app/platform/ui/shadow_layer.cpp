#include "platform/ui/shadow_layer.h"

#include <QEvent>
#include <QPainter>
#include <QSplitter>
#include <algorithm>

#include "platform/ui/glass_panel.h"

namespace orvane::platform::ui {
namespace {

// Where a target's layer goes: the widget holding it, the child of that
// widget it is stacked under, and every widget from the target up to the
// holder (their changes move the layer).
struct Placement {
  QWidget* host = nullptr;
  QWidget* under = nullptr;
  std::vector<QPointer<QWidget>> chain;
};

Placement placementOf(QWidget* target) {
  Placement placement;
  if (!target) return placement;
  // Watched even as a window of its own, to learn when it gets a parent.
  placement.chain.emplace_back(target);
  if (target->isWindow()) return placement;
  QWidget* inner = target;
  QWidget* host = target->parentWidget();
  // A parent that the shadowed widget covers entirely has no room for the
  // shadows; its own parent may. A splitter would take the layer as one of
  // its panes. A glass panel clips its content, so shadows inside one stay
  // inside it.
  auto noRoom = [](const QWidget* inner, const QWidget* host) {
    return inner->geometry().contains(host->rect()) || qobject_cast<const QSplitter*>(host);
  };
  while (!host->isWindow() && !dynamic_cast<GlassPanel*>(host) && noRoom(inner, host)) {
    inner = host;
    host = host->parentWidget();
    placement.chain.emplace_back(inner);
  }
  placement.chain.emplace_back(host);
  placement.host = host;
  placement.under = inner;
  return placement;
}

// Whether `layer` lies below `under` among their parent's children.
bool isBelow(const QWidget* layer, const QWidget* under) {
  const QObjectList& siblings = layer->parentWidget()->children();
  const auto layerAt = std::find(siblings.begin(), siblings.end(), layer);
  const auto underAt = std::find(siblings.begin(), siblings.end(), under);
  return layerAt < underAt;
}

}  // namespace

ShadowLayer::ShadowLayer(QWidget* target) : target_(target) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::NoFocus);
  follow();
}

ShadowLayer::~ShadowLayer() {
  for (const QPointer<QWidget>& w : watched_) {
    if (w) w->removeEventFilter(this);
  }
}

void ShadowLayer::setShadows(std::vector<BoxShadow> shadows) {
  if (shadows == shadows_) return;
  shadows_ = std::move(shadows);
  imageStale_ = true;
  follow();
  update();
}

void ShadowLayer::setCornerRadii(const CornerRadii& radii) {
  if (radii == radii_) return;
  radii_ = radii;
  imageStale_ = true;
  update();
}

void ShadowLayer::watch(std::vector<QPointer<QWidget>> chain) {
  if (chain == watched_) return;
  for (const QPointer<QWidget>& w : watched_) {
    if (w) w->removeEventFilter(this);
  }
  watched_ = std::move(chain);
  for (const QPointer<QWidget>& w : watched_) w->installEventFilter(this);
}

void ShadowLayer::follow() {
  const Placement placement = placementOf(target_);
  watch(placement.chain);
  if (placement.host != parentWidget()) setParent(placement.host);  // hides the layer
  if (!placement.host) {
    hide();
    return;
  }
  const QRect box(target_->mapTo(placement.host, QPoint(0, 0)), target_->size());
  const QRect bounds = shadowBounds(QRectF(box), shadows_);
  if (bounds.isEmpty()) {
    hide();
    return;
  }
  boxOffset_ = box.topLeft() - bounds.topLeft();
  setGeometry(bounds);
  if (!isBelow(this, placement.under)) stackUnder(placement.under);
  setVisible(target_->isVisibleTo(placement.host));
}

bool ShadowLayer::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::ZOrderChange:
      // Raised or lowered: stay directly beneath, under anything stacked since.
      if (const QWidget* host = parentWidget()) {
        for (const QPointer<QWidget>& w : watched_) {
          if (w == watched && w->parentWidget() == host) stackUnder(w);
        }
      }
      follow();
      break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
    case QEvent::ParentChange:
      follow();
      break;
    default:
      break;
  }
  return false;
}

void ShadowLayer::paintEvent(QPaintEvent*) {
  if (!target_) return;
  const double ratio = devicePixelRatioF();
  const QSize boxSize = target_->size();
  if (imageStale_ || boxSize != imageBoxSize_ || boxOffset_ != imageBoxOffset_ || ratio != imageRatio_) {
    image_ = renderBoxShadows(QRectF(QPointF(boxOffset_), QSizeF(boxSize)), radii_, shadows_, rect(), ratio);
    imageBoxSize_ = boxSize;
    imageBoxOffset_ = boxOffset_;
    imageRatio_ = ratio;
    imageStale_ = false;
  }
  QPainter(this).drawImage(QPoint(0, 0), image_);
}

}  // namespace orvane::platform::ui
