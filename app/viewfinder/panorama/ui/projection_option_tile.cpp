/*
 * Measures, lays out and paints the tiles of a projection picker. The free functions work out
 * label and tile sizes from the view's theme and text scale; a tile uses them once to fix its
 * size, then creates its thumbnail as a child that reads the tile's own config through a pointer.
 * A change of selection runs an animation whose listener sets the thumbnail's opacity and repaints
 * the tile, while the label's colour and weight switch at once. Sizes are measured at weight 700
 * whatever the selection, so selecting a tile never moves its neighbours.
 */
#include "viewfinder/panorama/ui/projection_option_tile.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <algorithm>
#include <chrono>
#include <cmath>

#include "common/widgets/controls/text_scale.h"
#include "platform/ui/theme.h"

namespace orvane::viewfinder {
namespace {

constexpr double kPadding = 6;
constexpr double kThumbGap = 6;
constexpr double kLabelGap = 4;
constexpr double kIndicatorWidth = 18;
constexpr double kIndicatorHeight = 3;
constexpr double kLongLabel = 144;
constexpr double kWrapFactor = 1.4;

double textWidth(const QFont& font, const QString& text) { return QFontMetricsF(font).horizontalAdvance(text); }

// Depends on the pixel size alone, not on the weight: a 14 pixel font gives 18.2.
double lineHeight(const QFont& font) { return kProjectionTileLineHeight * font.pixelSize(); }

}  // namespace

QFont projectionTileTextStyle(const QWidget* view, int weight) {
  const platform::ui::Theme& theme = platform::ui::Theme::of(view);
  QFont font = theme.font(1.0, weight);
  // The pixel size is whole and at least 1, since QFont does not accept a size of zero or less.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(theme.textSize(0.85) * common::textScaleOf(view)))));
  return font;
}

double projectionLabelOneLineWidth(const QWidget* view, const QString& text) {
  // Rounding up and adding 2 leaves a little slack, so that a label given just this width does not
  // wrap.
  return std::ceil(textWidth(projectionTileTextStyle(view, 700), text)) + 2;
}

double projectionLabelWidestWord(const QWidget* view, const QString& text) {
  const QFont font = projectionTileTextStyle(view, 700);
  double widest = 0;
  // Only spaces separate words here; a hyphenated name counts as one word. An empty text yields
  // one empty word and so a width of 2.
  for (const QString& word : text.split(QLatin1Char(' '))) widest = std::max(widest, textWidth(font, word));
  return std::ceil(widest) + 2;
}

int projectionLabelLineCount(const QWidget* view, const QString& text, double width) {
  QTextLayout layout(text, projectionTileTextStyle(view, 700));
  QTextOption option;
  option.setWrapMode(QTextOption::WordWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  int lines = 0;
  // Stops at the second line, as the tile shows no more, so a label that needs four lines also
  // returns 2.
  while (lines < 2) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    // The width must be set before the next createLine, because it decides where that line starts.
    line.setLineWidth(width);
    ++lines;
  }
  layout.endLayout();
  return std::clamp(lines, 1, 2);
}

double projectionPickerHeight(const QWidget* view, int lines) {
  // The numbers repeat the tile's constants: 38 + 6 for thumbnail and gap, 4, 3, and twice the
  // padding of 6. They must change together with those, or the strip no longer fits its tiles. One
  // line of a 14 pixel font gives 18.2 + 63 = 81.2, which a tile's sizeHint rounds up to 82.
  return lines * lineHeight(projectionTileTextStyle(view)) + 44 + 4 + 3 + 12;
}

double projectionThumbWidthLimit(double canvasAspect) {
  // An aspect of 2 gives 76 and is held to 72; an aspect of 1 gives 38 and is raised to 64, so
  // narrow canvases still get a tile wide enough to tap.
  return std::clamp(canvasAspect * kProjectionThumbHeight, 64.0, 72.0);
}

double projectionTileWidth(const QWidget* view, const QString& label, double canvasAspect) {
  double labelWidth = projectionLabelOneLineWidth(view, label);
  const double widestWord = projectionLabelWidestWord(view, label);
  // A long label of several words wraps at its widest word.
  if (labelWidth > kLongLabel && labelWidth > kWrapFactor * widestWord) labelWidth = widestWord;
  return std::max(projectionThumbWidthLimit(canvasAspect), labelWidth);
}

// Keeps only the pointer: the config must outlive the thumbnail and stay at the same address.
// Later changes to it show at the next repaint.
ProjectionThumbnail::ProjectionThumbnail(double tileWidth, const ProjectionOptionTileConfig* config, QWidget* parent)
    : QWidget(parent), config_(config) {
  setObjectName(QStringLiteral("projectionThumbnail"));
  setFixedSize(static_cast<int>(std::ceil(tileWidth)), static_cast<int>(kProjectionThumbHeight));
}

// The width is never more than aspect × 38, so the height never exceeds 38. Aspect 2 gives 72 ×
// 36, aspect 1 gives 38 × 38 and aspect 4 gives 72 × 18. An aspect of zero or less counts as 1,
// which avoids a division by zero.
QSizeF ProjectionThumbnail::paintedSize() const {
  const double aspect = config_->canvasAspect > 0 ? config_->canvasAspect : 1;
  const double width = std::min(projectionThumbWidthLimit(aspect), aspect * kProjectionThumbHeight);
  return {width, width / aspect};
}

void ProjectionThumbnail::setOpacity(double opacity) {
  opacity_ = opacity;
  update();
}

void ProjectionThumbnail::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setOpacity(opacity_);
  const QSizeF size = paintedSize();
  const QRectF area((width() - size.width()) / 2, (height() - size.height()) / 2, size.width(), size.height());
  QPainterPath clip;
  const double radius = config_->canvas.discProjection() ? 0 : 6;
  clip.addRoundedRect(area, radius, radius);
  // The clip is set before anything is drawn and before the translation, so background, scene and
  // terrain all get the same corners.
  painter.setClipPath(clip);
  painter.fillRect(area, platform::ui::Theme::of(this).colors().surfaceAlt);
  // Without a scene or projection the plain background stays as a placeholder.
  if (!config_->scene || !config_->projection) return;
  painter.translate(area.topLeft());
  const QSize box(static_cast<int>(std::ceil(size.width())), static_cast<int>(std::ceil(size.height())));
  PanoramaCanvasPainter(config_->scene, config_->canvas, config_->projection, config_->skyRotationDeg, 0, false)
      .paint(painter, box);
  // The terrain goes on after the scene and with rotation 0, so the sky turns behind a fixed
  // landscape.
  if (config_->terrain) {
    PanoramaCanvasPainter(config_->terrain, config_->canvas, config_->projection, 0, 0, false).paint(painter, box);
  }
}

ProjectionOptionTile::ProjectionOptionTile(ProjectionOptionTileConfig config, QWidget* parent)
    : QWidget(parent), config_(std::move(config)), selection_({.duration = std::chrono::milliseconds(160)}) {
  setObjectName(QStringLiteral("projectionOptionTile"));
  setCursor(Qt::PointingHandCursor);
  // The tile width comes first: the thumbnail's box, labelRect and sizeHint all depend on it.
  tileWidth_ = projectionTileWidth(this, config_.label, config_.canvasAspect);
  thumbnail_ = new ProjectionThumbnail(tileWidth_, &config_, this);
  thumbnail_->move(static_cast<int>(kPadding), static_cast<int>(kPadding));
  // The start value is set before the listener is attached, so a new tile shows its state without
  // a fade; the opacity is therefore also set directly below.
  selection_.setValue(config_.selected ? 1.0 : 0.0);
  selectionListening_ = selection_.addListener([this] {
    // Halfway through the fade, at 0.5, the opacity is 0.85 and the bar is half transparent.
    thumbnail_->setOpacity(platform::ui::Animation::lerp(0.7, 1.0, selection_.value()));
    update();
  });
  thumbnail_->setOpacity(config_.selected ? 1.0 : 0.7);
  setFixedSize(sizeHint());
  platform::ui::Theme::repaintOnChange(this);
}

void ProjectionOptionTile::setSelected(bool selected) {
  // A repeated call with the same state returns here and leaves a running fade alone.
  if (config_.selected == selected) return;
  config_.selected = selected;
  // The size stays: only the fade, the label style and the bar change.
  if (selected) {
    selection_.forward();
  } else {
    selection_.reverse();
  }
  update();
}

QColor ProjectionOptionTile::indicatorColour() const {
  return platform::ui::withAlpha(platform::ui::Theme::of(this).colors().accent, selection_.value());
}

// Measures at weight 700 even when the label is drawn at 500, so the rect and the bar below it
// stay put when the selection changes. The top is 6 + 38 + 6 = 50.
QRectF ProjectionOptionTile::labelRect() const {
  const QFont font = projectionTileTextStyle(this, 700);
  const int lines = projectionLabelLineCount(this, config_.label, tileWidth_);
  return {kPadding, kPadding + kProjectionThumbHeight + kThumbGap, tileWidth_, lines * lineHeight(font)};
}

QSize ProjectionOptionTile::sizeHint() const {
  const QRectF label = labelRect();
  return {static_cast<int>(std::ceil(tileWidth_ + 2 * kPadding)),
          static_cast<int>(std::ceil(label.bottom() + kLabelGap + kIndicatorHeight + kPadding))};
}

void ProjectionOptionTile::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const auto& colors = platform::ui::Theme::of(this).colors();
  const QFont font = projectionTileTextStyle(this, config_.selected ? 700 : 500);
  painter.setFont(font);
  painter.setPen(config_.selected ? colors.accent : colors.text);
  const QRectF label = labelRect();
  // Centred on at most two lines, the last cut with an ellipsis.
  QTextLayout layout(config_.label, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WordWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  const QFontMetricsF metrics(font);
  for (int i = 0; i < 2; ++i) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(label.width());
    QString text = config_.label.mid(line.textStart(), line.textLength()).trimmed();
    // Only the second line can be cut: it takes all the remaining text and elides it to the
    // label's width.
    if (i == 1 && line.textStart() + line.textLength() < config_.label.size()) {
      text = metrics.elidedText(config_.label.mid(line.textStart()), Qt::ElideRight, label.width());
    }
    // Lines are placed by the tile's own line height and not by the layout's, to match labelRect.
    painter.drawText(QRectF(label.left(), label.top() + i * lineHeight(font), label.width(), lineHeight(font)),
                     Qt::AlignHCenter | Qt::AlignVCenter, text);
  }
  layout.endLayout();
  painter.setPen(Qt::NoPen);
  // The bar is drawn on every paint; its alpha follows the animation and is 0 on an unselected
  // tile at rest.
  painter.setBrush(indicatorColour());
  painter.drawRoundedRect(QRectF((width() - kIndicatorWidth) / 2, label.bottom() + kLabelGap, kIndicatorWidth,
                                 kIndicatorHeight),
                          1.5, 1.5);
}

void ProjectionOptionTile::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && config_.onTap) {
    config_.onTap();
    event->accept();
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

}  // namespace orvane::viewfinder
