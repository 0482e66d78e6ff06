/*
 * Builds and paints a folding row of tiles from plain tile data. The row copies its tiles into one
 * view each, and a view builds its text children from the tile, the theme and its live flag. New
 * tiles or another highlighted key recreate the views, while a new panel level just refolds the
 * band around them. A live flip or a theme change makes a view rebuild its own children. The row
 * registers a tour anchor per view and has to remove it while that view still exists. A left click
 * runs the tile's tap, which may itself rebuild the row.
 */
#include "planning/ephemeris/ui/ephemeris_tile.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "planning/ephemeris/core/fitted_text_layout.h"
#include "planning/ephemeris/ports.h"
#include "planning/ephemeris/ui/folding_band.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

using platform::ui::withAlpha;

constexpr int kPadX = 4;
constexpr int kPadY = 5;
constexpr double kRadius = 8;
constexpr int kGapAfterRow = 8;

// Blends each channel, alpha included, on a straight line: red 0.4 to 0.9 at t = 0.3 gives 0.55. t
// is not clamped, so callers keep it within 0 to 1.
QColor mix(const QColor& from, const QColor& to, double t) {
  return QColor::fromRgbF(static_cast<float>(from.redF() + (to.redF() - from.redF()) * t),
                          static_cast<float>(from.greenF() + (to.greenF() - from.greenF()) * t),
                          static_cast<float>(from.blueF() + (to.blueF() - from.blueF()) * t),
                          static_cast<float>(from.alphaF() + (to.alphaF() - from.alphaF()) * t));
}

// Rounds to whole pixels, so 0.72 of a 14 px base gives 10. The floor of 1 is there because Qt
// refuses a pixel size of zero or less.
QFont pixelFont(const QFont& base, double size, int weight) {
  QFont font = base;
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(size))));
  font.setWeight(static_cast<QFont::Weight>(weight));
  return font;
}

// Tabular figures, so that changing clock values keep their width. Qt
// before 6.7 cannot switch the OpenType feature; the fonts in use draw their
// digits at one width already.
QFont tabularFont(QFont font) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 7, 0)
  font.setFeature(QFont::Tag("tnum"), 1);
#endif
  return font;
}

// Text centred in its box on up to `maxLines` lines, the last cut with "…".
class CentredText : public QWidget {
 public:
  CentredText(QString text, QFont font, QColor color, int maxLines, QWidget* parent)
      : QWidget(parent), text_(std::move(text)), font_(std::move(font)), color_(std::move(color)), maxLines_(maxLines) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  void setColor(const QColor& color) {
    color_ = color;
    update();
  }
  const QString& text() const { return text_; }
  // The lines drawn at the current width.
  QStringList lines() const {
    if (maxLines_ == 1) return {QFontMetricsF(font_).elidedText(text_, Qt::ElideRight, width())};
    return layOutLines(text_, font_, maxLines_, width()).lines;
  }
  // How many lines of `font` a box `height` px tall holds (at least one).
  static int linesIn(const QFont& font, double height) {
    // Rounds down so that no line is cut: a 10 px font has 11.2 px lines, and a 33 px box holds 2
    // of them.
    return std::max(1, static_cast<int>(std::floor(height / lineHeightOf(font))));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setFont(font_);
    painter.setPen(color_);
    if (maxLines_ == 1) {
      painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine,
                       QFontMetricsF(font_).elidedText(text_, Qt::ElideRight, width()));
      return;
    }
    const LaidOutLines lines = layOutLines(text_, font_, maxLines_, width());
    const double lineHeight = lineHeightOf(font_);
    // Centres the block of lines: two 11.2 px lines in a 33 px box start at 5.3. A block taller
    // than the box gets a negative top and spills equally at both ends.
    const double top = (height() - lineHeight * lines.lines.size()) / 2;
    for (int i = 0; i < lines.lines.size(); ++i) {
      painter.drawText(QRectF(0, top + i * lineHeight, width(), lineHeight), Qt::AlignCenter, lines.lines[i]);
    }
  }

 private:
  // The line pitch shared by linesIn and the painting, so the count and the drawing agree. The
  // font must be sized in pixels, since pixelSize() is -1 for one sized in points.
  static double lineHeightOf(const QFont& font) { return font.pixelSize() * 1.12; }

  QString text_;
  QFont font_;
  QColor color_;
  int maxLines_;
};

}  // namespace

// Live wins over highlighted, for the texts as well as the frame. With neither, background and
// border are not set here, and the tile's paintEvent skips the parts that are unset.
EphemerisTileColors ephemerisTileColors(bool live, bool highlighted, const QColor& accent, const QColor& text,
                                        const QColor& dimText, const QColor& statusBad) {
  EphemerisTileColors colors;
  const QColor soft = mix(dimText, text, 0.3);
  colors.title = live ? statusBad : highlighted ? accent : soft;
  colors.value = live ? statusBad : highlighted ? accent : text;
  colors.hint = live ? statusBad : soft;
  if (live) {
    colors.background = withAlpha(statusBad, 0.18);
    colors.border = statusBad;
    colors.borderWidth = 0.8;
  } else if (highlighted) {
    colors.background = withAlpha(accent, 0.16);
    colors.border = accent;
    colors.borderWidth = 1;
  }
  return colors;
}

TileHintText::TileHintText(QString text, QFont font, QColor color, QWidget* parent)
    : QWidget(parent),
      text_(std::move(text)),
      font_(std::move(font)),
      color_(std::move(color)),
      fade_({std::chrono::milliseconds(260), platform::ui::curves::easeOut},
            {std::chrono::milliseconds(260), platform::ui::curves::easeIn}) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  // Starts at the end of the fade, so the first text shows at full strength at once.
  fade_.setValue(1);
  fading_ = fade_.addListener([this] { update(); });
}

// The same text returns early and so does not restart a running fade. One outgoing text is kept: a
// change in mid-fade replaces the older one.
void TileHintText::setText(const QString& text) {
  if (text == text_) return;
  previous_ = text_;
  text_ = text;
  // At 0 the old text has its full alpha and the new one none, so the swap itself causes no jump
  // from a finished fade.
  fade_.setValue(0);
  fade_.forward();
}

void TileHintText::setColor(const QColor& color) {
  color_ = color;
  update();
}

void TileHintText::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setFont(font_);
  const QFontMetricsF metrics(font_);
  // The two alphas share the colour's own alpha: at t = 0.25 an opaque colour draws the old text
  // at 0.75 and the new one at 0.25. At 1 the old text is skipped, though it is still stored.
  const double t = fade_.value();
  // The incoming text eases out, the outgoing one eases in (the reverse curve).
  if (t < 1 && !previous_.isEmpty()) {
    painter.setPen(withAlpha(color_, color_.alphaF() * (1 - t)));
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, metrics.elidedText(previous_, Qt::ElideRight, width()));
  }
  painter.setPen(withAlpha(color_, color_.alphaF() * t));
  painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, metrics.elidedText(text_, Qt::ElideRight, width()));
}

EphemerisTileView::EphemerisTileView(EphemerisTile tile, bool highlighted, QWidget* parent)
    : QWidget(parent), tile_(std::move(tile)), highlighted_(highlighted) {
  setObjectName(QString::fromStdString(tile_.key));
  setCursor(Qt::PointingHandCursor);
  if (tile_.live != nullptr) {
    // Read before the first build(), which picks the colours and the value from live_.
    live_ = tile_.live->value();
    liveListening_ = const_cast<platform::ValueNotifier<bool>*>(tile_.live)->addListener([this] {
      // A notification that leaves the flag as it was must not cost a rebuild of the children.
      if (live_ == tile_.live->value()) return;
      live_ = tile_.live->value();
      build();
    });
  }
  build();
  // Fonts, colours and fixed heights are baked into the children, so a repaint alone would keep
  // the old theme.
  platform::ui::Theme::repaintOnChange(this, [this] { build(); });
}

// Falls back to the ordinary value when the tile is live but has no live value. build() reads it
// once, so a flip of live_ shows through a rebuild.
QString EphemerisTileView::shownValue() const {
  return live_ && tile_.liveValue ? *tile_.liveValue : tile_.value;
}

// Two small lines, one large line and the two 2 px gaps: line heights of 12 and 19 give 47. It
// does not depend on the tile's content, so tiles of every form ask for the same height, and the
// row can size its dividers from it.
int EphemerisTileView::contentHeight(const QFont& base, double baseSize) {
  return static_cast<int>(std::ceil(2 * sampleLineHeight(base, 0.72 * baseSize) + sampleLineHeight(base, 1.15 * baseSize) + 4));
}

void EphemerisTileView::build() {
  for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) delete child;
  // Qt does not install a second layout on a widget that has one, so the old one goes before the
  // new column is made.
  delete layout();
  // The children are gone, and the forms below fill different members. Clearing them all keeps no
  // dangling pointer and lets reasonLines() tell by null that no reason is shown.
  title_ = nullptr;
  value_ = nullptr;
  hint_ = nullptr;
  message_ = nullptr;
  reason_ = nullptr;

  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const platform::ui::ThemeColors& palette = theme.colors();
  const EphemerisTileColors colors =
      ephemerisTileColors(live_, highlighted_, palette.accent, palette.text, palette.dimText, palette.statusBad);
  const double b = theme.baseFontSize();
  const QFont base = theme.font();
  const int small = static_cast<int>(std::ceil(sampleLineHeight(base, 0.72 * b)));
  const int large = static_cast<int>(std::ceil(sampleLineHeight(base, 1.15 * b)));

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(kPadX, kPadY, kPadX, kPadY);
  column->setSpacing(0);
  // Picks one of three forms: a message fills the whole tile and wins over the rest, a reason
  // takes the place of value and hint, and otherwise all three lines show.
  if (tile_.message) {
    message_ = new CentredText(*tile_.message, pixelFont(base, b, 600), colors.value, 3, this);
    message_->setFixedHeight(contentHeight(base, b));
    column->addWidget(message_);
  } else {
    auto* title = new CentredText(tile_.title, pixelFont(base, 0.72 * b, 500), colors.title, 1, this);
    title->setFixedHeight(small);
    title_ = title;
    column->addWidget(title_);
    column->addSpacing(2);
    if (tile_.hintIsReason) {
      // The value's line and the hint's, with the gap between them.
      const int room = large + 2 + small;
      const QFont font = pixelFont(base, 0.72 * b, 400);
      reason_ = new CentredText(tile_.hint, font, colors.hint, CentredText::linesIn(font, room), this);
      reason_->setFixedHeight(room);
      column->addWidget(reason_);
      update();
      return;
    }
    auto* valueLine = new QWidget(this);
    valueLine->setAttribute(Qt::WA_TransparentForMouseEvents);
    valueLine->setFixedHeight(large);
    auto* row = new QHBoxLayout(valueLine);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    if (tile_.badge) {
      // The badge is made with the value line as its parent. The factory may return null, and the
      // value then has the line to itself.
      if (QWidget* badge = tile_.badge(valueLine)) row->addWidget(badge, 0, Qt::AlignVCenter);
    }
    value_ = new FittedValueText(shownValue(), tabularFont(pixelFont(base, 1.15 * b, 500)), colors.value, valueLine);
    row->addWidget(value_, 1);
    column->addWidget(valueLine);
    column->addSpacing(2);
    hint_ = new TileHintText(tile_.hint, tabularFont(pixelFont(base, 0.72 * b, 400)), colors.hint, this);
    hint_->setFixedHeight(small);
    column->addWidget(hint_);
  }
  update();
}

QStringList EphemerisTileView::reasonLines() const {
  // The cast holds because build() assigns reason_ nothing but a CentredText. The lines depend on
  // the current width, so ask after the tile has been laid out.
  return reason_ ? static_cast<const CentredText*>(reason_)->lines() : QStringList();
}

QSize EphemerisTileView::sizeHint() const {
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  return {60, contentHeight(theme.font(), theme.baseFontSize()) + 2 * kPadY};
}

void EphemerisTileView::paintEvent(QPaintEvent*) {
  const platform::ui::ThemeColors& palette = platform::ui::Theme::of(this).colors();
  const EphemerisTileColors colors =
      ephemerisTileColors(live_, highlighted_, palette.accent, palette.text, palette.dimText, palette.statusBad);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  // A stroke is centred on its path, so half its width would fall outside the widget and be
  // clipped; a 1 px border moves the path in by 0.5.
  const double inset = colors.borderWidth / 2;
  shape.addRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), kRadius, kRadius);
  if (colors.background) painter.fillPath(shape, *colors.background);
  if (pressed_) painter.fillPath(shape, withAlpha(palette.text, 0.08));
  if (colors.border) {
    painter.setPen(QPen(*colors.border, colors.borderWidth));
    painter.drawPath(shape);
  }
}

void EphemerisTileView::mousePressEvent(QMouseEvent* event) {
  // Other buttons go to the base class, which ignores them so that they reach the parent.
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  pressed_ = true;
  update();
}

void EphemerisTileView::mouseReleaseEvent(QMouseEvent* event) {
  if (!pressed_) return QWidget::mouseReleaseEvent(event);
  pressed_ = false;
  update();
  // A release outside the tile cancels the tap. The tap comes last because it may rebuild the row
  // and retire this view, whose own state is settled by then.
  if (rect().contains(event->position().toPoint()) && tile_.tap) tile_.tap();
}

EphemerisTileRow::EphemerisTileRow(std::vector<EphemerisTile> tiles, std::optional<std::string> highlightedKey,
                                   double panelLevel, QWidget* parent)
    : QWidget(parent), tiles_(std::move(tiles)), highlightedKey_(std::move(highlightedKey)), level_(panelLevel) {
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  strip_ = new QWidget;
  // foldFactor() reads level_, set in the initialiser list, and rebuild() needs both strip_ and
  // band_, so this order matters.
  band_ = new FoldingBand(strip_, foldFactor(), this);
  rebuild();
}

// Runs while the views are still alive; the QWidget base destructor deletes the child widgets
// afterwards.
EphemerisTileRow::~EphemerisTileRow() { unregisterAnchors(); }

double EphemerisTileRow::foldFactor() const { return tileFoldFactor(level_); }

void EphemerisTileRow::setTiles(std::vector<EphemerisTile> tiles) {
  tiles_ = std::move(tiles);
  rebuild();
}

void EphemerisTileRow::setHighlightedKey(std::optional<std::string> key) {
  // The highlight is handed to a view when it is made, so a real change needs new views.
  if (key == highlightedKey_) return;
  highlightedKey_ = std::move(key);
  rebuild();
}

void EphemerisTileRow::setPanelLevel(double level) {
  if (level == level_) return;
  level_ = level;
  // The views stay as they are while the panel moves. The fraction is set first because the
  // geometry calls below ask the band for its height.
  band_->setFraction(foldFactor());
  updateGeometry();
  layOut();
}

void EphemerisTileRow::unregisterAnchors() {
  const EphemerisPageHooks& hooks = ephemerisPageHooksPort.get();
  if (!hooks.removeTourAnchor) return;
  // Takes the key from the view's own tile, because setTiles() has already replaced tiles_ by the
  // time this runs.
  for (const EphemerisTileView* view : views_) hooks.removeTourAnchor(view->tile().key, view);
}

void EphemerisTileRow::rebuild() {
  // Must come before views_ is cleared, or the old anchors could no longer be found.
  unregisterAnchors();
  // A tile's own tap may be what rebuilds the row, so the old views go once
  // the event that runs here has returned.
  for (QWidget* child : strip_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    child->hide();
    child->deleteLater();
  }
  delete strip_->layout();
  views_.clear();

  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  // The height of a tile without its vertical padding, so a divider stops 5 px short of the tile
  // at both ends.
  const int dividerHeight = EphemerisTileView::contentHeight(theme.font(), theme.baseFontSize());
  auto* row = new QHBoxLayout(strip_);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  const EphemerisPageHooks& hooks = ephemerisPageHooksPort.get();
  for (std::size_t i = 0; i < tiles_.size(); ++i) {
    // Dividers stand between tiles: three tiles get two, and one tile or an empty row gets none.
    if (i > 0) {
      auto* divider = new QWidget(strip_);
      divider->setFixedSize(1, dividerHeight);
      divider->setAutoFillBackground(true);
      QPalette palette = divider->palette();
      palette.setColor(QPalette::Window, withAlpha(theme.colors().border, 0.55));
      divider->setPalette(palette);
      row->addWidget(divider, 0, Qt::AlignVCenter);
      divider->show();
    }
    const bool highlighted = highlightedKey_ && *highlightedKey_ == tiles_[i].key;
    auto* view = new EphemerisTileView(tiles_[i], highlighted, strip_);
    row->addWidget(view, 1);
    // Children made after the row is shown stay hidden until asked.
    view->show();
    views_.push_back(view);
    if (hooks.addTourAnchor) hooks.addTourAnchor(tiles_[i].key, view, tiles_[i].tap);
  }
  strip_->adjustSize();
  updateGeometry();
  // New tiles need not change the row's width, so there may be no resize event to place the band.
  layOut();
}

int EphemerisTileRow::heightForWidth(int width) const {
  // The gap below the row folds with it: 8 px at factor 1, 4 px at 0.5 and none at 0.
  return band_->heightForWidth(width) + static_cast<int>(std::lround(kGapAfterRow * foldFactor()));
}

QSize EphemerisTileRow::sizeHint() const {
  // Before the first layout the width may be 0, so 360 stands in to give a usable height.
  const int w = width() > 0 ? width() : 360;
  return {w, heightForWidth(w)};
}

void EphemerisTileRow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layOut();
}

// The band gets its own height without the gap, which stays empty below it.
void EphemerisTileRow::layOut() { band_->setGeometry(0, 0, width(), band_->heightForWidth(width())); }

}  // namespace orvane::planning
