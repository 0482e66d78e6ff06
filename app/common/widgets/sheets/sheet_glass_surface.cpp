/*
 * Puts a sheet's content on a glass panel, with an optional handle strip stacked above it. The
 * constructor packs the colour and radii into the decoration for the base panel, then gives that
 * panel a single column widget holding the strip and the content. The strip only paints its pill
 * and handles no input itself.
 */
#include "common/widgets/sheets/sheet_glass_surface.h"

#include <QPainter>
#include <QVBoxLayout>

#include "platform/ui/route_surface.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {

using platform::ui::RouteSurface;
using platform::ui::Theme;

namespace {

// The strip above the content with the handle pill: the same look as the
// handle a sheet route draws itself.
class DragHandleStrip : public QWidget {
 public:
  explicit DragHandleStrip(QWidget* parent) : QWidget(parent) {
    setFixedHeight(RouteSurface::kHandleStripHeight);
    Theme::repaintOnChange(this);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor handle = Theme::of(this).colors().dimText;
    handle.setAlphaF(0.6f);
    // Dividing by 2.0 keeps the pill exactly centred: 7 spare pixels leave 3.5 on each side, which
    // antialiasing can draw.
    const QRectF pill((width() - RouteSurface::kHandleWidth) / 2.0,
                      (height() - RouteSurface::kHandleHeight) / 2.0, RouteSurface::kHandleWidth,
                      RouteSurface::kHandleHeight);
    painter.setPen(Qt::NoPen);
    painter.setBrush(handle);
    painter.drawRoundedRect(pill, RouteSurface::kHandleHeight / 2.0, RouteSurface::kHandleHeight / 2.0);
  }
};

BoxDecoration sheetDecoration(QColor background, platform::ui::CornerRadii radii) {
  BoxDecoration decoration;
  decoration.color = background;
  decoration.radii = radii;
  return decoration;
}

}  // namespace

SheetGlassSurface::SheetGlassSurface(QWidget* content, QColor background, platform::ui::CornerRadii radii,
                                     bool dragHandle, QWidget* parent)
    : GlassChromePanel(sheetDecoration(background, radii), parent) {
  auto* column = new QWidget;
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  if (dragHandle) {
    handle_ = new DragHandleStrip(column);
    layout->addWidget(handle_);
  }
  // The strip has a fixed height, so the stretch gives the content all the height that remains.
  layout->addWidget(content, 1);
  setChild(column);
}

}  // namespace orvane::common::widgets
