/*
 * Turns colours and sizes into closures that create a widget only when a legend row calls them
 * with its parent. The simple samples go through sample(), which wraps a paint function in a
 * SampleView; the text badge and the rocket bar build their widgets themselves, as one must
 * measure its font and the other needs a layout. Painting happens in paintEvent through the
 * captured function, so theme colours read there are current at each repaint. gradientOf serves
 * the gradient samples and LegendGradientBar alike.
 */
#include "map/legend/legend_samples.h"

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <functional>

#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::map {

namespace {

using platform::ui::Theme;

// Scales the alpha the colour already has instead of replacing it: an opaque colour at 0.55 gets
// alpha 0.55, one at alpha 0.5 gets 0.275.
QColor faded(QColor colour, double opacity) {
  colour.setAlphaF(static_cast<float>(colour.alphaF() * opacity));
  return colour;
}

// Spreads the colours evenly from the first point to the second: three colours land at 0, 0.5 and
// 1. A single colour is set at both ends, because the even spacing would divide by zero. An empty
// list sets no stops, which leaves Qt's default gradient.
QLinearGradient gradientOf(const std::vector<QColor>& colours, QPointF from, QPointF to) {
  QLinearGradient gradient(from, to);
  if (colours.size() == 1) {
    gradient.setColorAt(0, colours.front());
    gradient.setColorAt(1, colours.front());
  }
  for (std::size_t i = 0; colours.size() > 1 && i < colours.size(); ++i) {
    gradient.setColorAt(static_cast<double>(i) / static_cast<double>(colours.size() - 1), colours[i]);
  }
  return gradient;
}

// A fixed-size view that paints with a function of its painter and size.
class SampleView : public QWidget {
 public:
  using Paint = std::function<void(QPainter&, const QWidget&)>;
  SampleView(QSize size, Paint paint, QWidget* parent) : QWidget(parent), paint_(std::move(paint)) {
    setFixedSize(size);
    // Clicks pass through the picture to the widget beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The view is handed over as well, so that a paint function can read its size, pixel ratio and
    // theme at paint time.
    paint_(painter, *this);
  }

 private:
  Paint paint_;
};

// The builder can be called repeatedly: each call copies the paint function into a new view, which
// the given parent owns.
LegendViewBuilder sample(QSize size, SampleView::Paint paint) {
  return [size, paint = std::move(paint)](QWidget* parent) -> QWidget* { return new SampleView(size, paint, parent); };
}

}  // namespace

LegendViewBuilder legendLineSample(QColor colour, double thickness) {
  const int height = std::max(1, static_cast<int>(std::ceil(thickness)));
  return sample(QSize(16, height), [colour, thickness](QPainter& painter, const QWidget& view) {
    // The widget height is a whole number but the bar keeps its exact thickness, centred: a
    // thickness of 2.5 gives a 3 px view with the bar starting at y = 0.25. Half the thickness as
    // radius makes the ends round.
    const QRectF bar(0, (view.height() - thickness) / 2, 16, thickness);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawRoundedRect(bar, thickness / 2, thickness / 2);
  });
}

LegendViewBuilder legendBoxSample(QColor colour) {
  return sample(QSize(12, 12), [colour](QPainter& painter, const QWidget& view) {
    painter.setPen(QPen(Theme::of(&view).colors().border, 1));
    painter.setBrush(colour);
    // A 1 px pen straddles the outline, so the half-pixel inset with a size of 11 makes the border
    // fill the 12 px box exactly without being cut at the edge.
    painter.drawEllipse(QRectF(0.5, 0.5, 11, 11));
  });
}

LegendViewBuilder legendHaloSample(QColor colour) {
  return sample(QSize(12, 12), [colour](QPainter& painter, const QWidget&) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(faded(colour, 0.55));
    painter.drawRoundedRect(QRectF(0, 0, 12, 12), 3, 3);
  });
}

LegendViewBuilder legendAreaSample(QColor colour, double fillOpacity, double borderOpacity) {
  return sample(QSize(14, 12), [colour, fillOpacity, borderOpacity](QPainter& painter, const QWidget&) {
    painter.setPen(QPen(faded(colour, borderOpacity), 1));
    painter.setBrush(faded(colour, fillOpacity));
    // Inset by half the pen width, so the outline's outer edge meets the 14 x 12 view. The halo
    // sample has no pen and fills its box without an inset.
    painter.drawRoundedRect(QRectF(0.5, 0.5, 13, 11), 3, 3);
  });
}

LegendViewBuilder legendGradientSample(std::vector<QColor> colours, double height) {
  const int box = std::max(1, static_cast<int>(std::ceil(height)));
  return sample(QSize(16, box), [colours = std::move(colours), height](QPainter& painter, const QWidget& view) {
    const QRectF bar(0, (view.height() - height) / 2, 16, height);
    painter.setPen(Qt::NoPen);
    // The gradient runs between the bar's own corners, so the first colour is at the left edge and
    // the last at the right.
    painter.setBrush(gradientOf(colours, bar.topLeft(), bar.topRight()));
    painter.drawRoundedRect(bar, 1.5, 1.5);
  });
}

LegendViewBuilder legendGradientIcon(std::vector<QColor> colours) {
  return sample(QSize(15, 15), [colours = std::move(colours)](QPainter& painter, const QWidget& view) {
    // The glyph is drawn white into a layer, then the gradient is kept only where it is.
    QImage layer(view.size() * view.devicePixelRatioF(), QImage::Format_ARGB32_Premultiplied);
    // The image holds device pixels while drawing stays in logical ones: at a ratio of 2 it is 30
    // x 30 pixels, still addressed as 0 to 15. Without this the glyph would cover only a quarter
    // of it.
    layer.setDevicePixelRatio(view.devicePixelRatioF());
    // A new QImage has undefined contents, and the masking below depends on the alpha being zero
    // outside the glyph.
    layer.fill(Qt::transparent);
    QPainter glyph(&layer);
    glyph.setRenderHint(QPainter::Antialiasing);
    platform::ui::paintMaterialIcon(glyph, QRectF(0, 0, 15, 15), "flight_rounded", Qt::white, 15);
    // SourceIn multiplies what is drawn next by the alpha already in the layer, so the smooth
    // edges of the glyph carry over to the gradient. It must be set after the glyph is painted.
    glyph.setCompositionMode(QPainter::CompositionMode_SourceIn);
    glyph.fillRect(QRectF(0, 0, 15, 15), gradientOf(colours, QPointF(0, 15), QPointF(0, 0)));
    // The painter has to let go of the image before it is drawn into the view.
    glyph.end();
    painter.drawImage(QPointF(0, 0), layer);
  });
}

LegendViewBuilder legendDashSample(QColor colour) {
  return sample(QSize(16, 2), [colour](QPainter& painter, const QWidget& view) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    const double top = (view.height() - 1.5) / 2;
    // The dashes start at x = 0, 6 and 12; the last ends at 16, the full width of the view.
    for (int i = 0; i < 3; ++i) painter.drawRect(QRectF(i * 6.0, top, 4, 1.5));
  });
}

LegendViewBuilder legendTextSample(QString text, std::string viewId) {
  return [text = std::move(text), viewId = std::move(viewId)](QWidget* parent) -> QWidget* {
    QFont font = Theme::of(parent).font(1.0, 700);
    font.setPixelSize(8);
    // The width follows the text with 2 px on either side, but not below 16: a 9 px text still
    // gets 16, a 20 px text gets 24.
    const int width = QFontMetrics(font).horizontalAdvance(text) + 4;
    auto* view = new SampleView(QSize(std::max(16, width), 12),
                                [text, font](QPainter& painter, const QWidget& self) {
                                  painter.setPen(Qt::NoPen);
                                  // Fixed light box and dark text, the same in every theme.
                                  painter.setBrush(QColor(0xEE, 0xEE, 0xEE));
                                  painter.drawRoundedRect(QRectF(self.rect()), 2, 2);
                                  painter.setPen(QColor(0x22, 0x22, 0x22));
                                  painter.setFont(font);
                                  painter.drawText(self.rect(), Qt::AlignCenter, text);
                                },
                                parent);
    view->setObjectName(QString::fromStdString(viewId));
    return view;
  };
}

LegendViewBuilder rocketSegmentLegendRow(std::vector<std::pair<std::string, QColor>> segments, double height,
                                         std::string viewId) {
  return [segments = std::move(segments), height, viewId = std::move(viewId)](QWidget* parent) -> QWidget* {
    auto* bar = new QWidget(parent);
    bar->setObjectName(QString::fromStdString(viewId));
    bar->setFixedSize(16, std::max(1, static_cast<int>(std::ceil(height))));
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (std::size_t i = 0; i < segments.size(); ++i) {
      const bool first = i == 0;
      const bool last = i + 1 == segments.size();
      const QColor colour = segments[i].second;
      // The width of 1 is only a start: SampleView fixes its size, so the minimum, maximum and
      // policy set below open the width again and let the layout share out the bar. Four segments
      // get 4 px each.
      auto* cell = new SampleView(QSize(1, bar->height()),
                                  [colour, first, last](QPainter& painter, const QWidget& self) {
                                    QPainterPath path;
                                    const QRectF box(self.rect());
                                    // Rounded only at the bar's two ends.
                                    path.addRoundedRect(box.adjusted(first ? 0 : -2, 0, last ? 0 : 2, 0), 1.5, 1.5);
                                    // The inner sides reach 2 px past the cell, more than the 1.5
                                    // radius, so their curves fall outside the clip and
                                    // neighbouring cells meet with straight edges.
                                    painter.setClipRect(box);
                                    painter.fillPath(path, colour);
                                  },
                                  bar);
      cell->setMinimumWidth(1);
      cell->setMaximumWidth(16);
      cell->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
      cell->setObjectName(QString::fromStdString("legend-rocket-" + segments[i].first + "-segment"));
      layout->addWidget(cell, 1);
    }
    return bar;
  };
}

LegendViewBuilder legendIconSample(std::string icon, double size, QColor colour) {
  const int box = static_cast<int>(std::ceil(size));
  return sample(QSize(box, box), [icon = std::move(icon), size, colour](QPainter& painter, const QWidget& view) {
    // Resolved at each paint, so an icon without its own colour follows the theme's text colour.
    const QColor ink = colour.isValid() ? colour : Theme::of(&view).colors().text;
    platform::ui::paintMaterialIcon(painter, QRectF(view.rect()), icon, ink, size);
  });
}

LegendViewBuilder legendEmptySample() {
  return sample(QSize(16, 1), [](QPainter&, const QWidget&) {});
}

LegendGradientBar::LegendGradientBar(std::vector<QColor> colours, QWidget* parent)
    : QWidget(parent), colours_(std::move(colours)) {
  // The height is fixed at 6 while the width may grow from 36 with the layout.
  setMinimumSize(36, 6);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFixedHeight(6);
}

void LegendGradientBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  const QRectF bar(rect());
  // Built from the current rectangle at each paint, so the colours stretch with the bar.
  painter.setBrush(gradientOf(colours_, bar.topLeft(), bar.topRight()));
  painter.drawRoundedRect(bar, 3, 3);
}

}  // namespace orvane::map
