/*
 * Translates Params into the decoration and padding of a GlassChromePanel that fills the surface
 * and receives the child. The border takes one of two ways: normally it is part of the panel's
 * decoration, while with layeredGlass a BorderOverlay paints it on top. That overlay is in no
 * layout, so resizeEvent has to keep it at full size and above the panel.
 */
#include "map/overlays/settings_and_about/ui/sheet_surface.h"

#include <QPainter>
#include <cmath>
#include <QPainterPath>
#include <QVBoxLayout>

#include "common/widgets/controls/glass_chrome_panel.h"
#include "platform/ui/theme.h"

namespace orvane::map {

namespace {

// Runs clockwise from the top left. Each corner is a quadratic curve with the rectangle's own
// corner as control point, so a radius of 0 gives a sharp corner.
QPainterPath roundedPath(const QRectF& rect, const platform::ui::CornerRadii& r) {
  QPainterPath path;
  path.moveTo(rect.left() + r.topLeft, rect.top());
  path.lineTo(rect.right() - r.topRight, rect.top());
  path.quadTo(rect.right(), rect.top(), rect.right(), rect.top() + r.topRight);
  path.lineTo(rect.right(), rect.bottom() - r.bottomRight);
  path.quadTo(rect.right(), rect.bottom(), rect.right() - r.bottomRight, rect.bottom());
  path.lineTo(rect.left() + r.bottomLeft, rect.bottom());
  path.quadTo(rect.left(), rect.bottom(), rect.left(), rect.bottom() - r.bottomLeft);
  path.lineTo(rect.left(), rect.top() + r.topLeft);
  path.quadTo(rect.left(), rect.top(), rect.left() + r.topLeft, rect.top());
  return path;
}

// The layered look's border, drawn above the content.
class BorderOverlay : public QWidget {
 public:
  BorderOverlay(SheetSurface::Border border, platform::ui::CornerRadii radii, QWidget* parent)
      : QWidget(parent), border_(border), radii_(radii) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setObjectName(QStringLiteral("sheetSurfaceBorder"));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A pen paints half its width on either side of the path. Moving the path in by that half, 1
    // pixel for a width of 2, keeps the whole line inside the widget.
    const double half = border_.width / 2;
    painter.setPen(QPen(border_.colour, border_.width));
    painter.drawPath(roundedPath(QRectF(rect()).adjusted(half, half, -half, -half), radii_));
  }

 private:
  SheetSurface::Border border_;
  platform::ui::CornerRadii radii_;
};

}  // namespace

SheetSurface::SheetSurface(Params params, QWidget* parent) : QWidget(parent), params_(std::move(params)) {
  setObjectName(QStringLiteral("sheetSurface"));
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(parent).colors();
  // Only an absent list gets the default shadow; a list that is present but empty means no shadow.
  const std::vector<platform::ui::BoxShadow> shadows = params_.shadows.value_or(
      std::vector<platform::ui::BoxShadow>{{QColor::fromRgbF(0, 0, 0, 0.28), QPointF(0, 0), 18, 0}});
  common::BoxDecoration decoration;
  decoration.color = params_.colour.value_or(colors.surface);
  decoration.radii = params_.borderRadius;
  decoration.shadows = shadows;
  QMargins padding = params_.padding;
  if (!params_.layeredGlass && params_.border) {
    decoration.borderColor = params_.border->colour;
    decoration.borderWidth = params_.border->width;
  } else if (params_.layeredGlass && params_.border) {
    // The content stays inside the border painted over it.
    const int inset = static_cast<int>(std::ceil(params_.border->width));
    padding += QMargins(inset, inset, inset, inset);
  }
  // keepClearOfBottomInset: a desktop window has no system inset at its foot,
  // so there is nothing to keep clear of.
  panel_ = new common::GlassChromePanel(decoration, common::GlassChromePanel::Options{.padding = padding}, this);
  if (params_.child) panel_->setChild(params_.child);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(panel_);
  if (params_.layeredGlass && params_.border) {
    borderOverlay_ = new BorderOverlay(*params_.border, params_.borderRadius, this);
    borderOverlay_->raise();
  }
}

void SheetSurface::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Null unless the layered look has a border.
  if (borderOverlay_) {
    borderOverlay_->setGeometry(rect());
    borderOverlay_->raise();
  }
}

}  // namespace orvane::map
