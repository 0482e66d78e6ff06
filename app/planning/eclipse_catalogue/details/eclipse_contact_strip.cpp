/*
 * Shows eclipse contacts as a row of tiles, each painting a label, a clock time and an altitude,
 * and passes a tapped contact's time to a callback. The strip rebuilds its content when its width
 * changes: tiles share the width if their natural widths fit, otherwise they go into a horizontal
 * scroller at natural width. All tiles of a build get one label height, so their times line up.
 * Measuring and painting use the same font and text helpers, which keeps the reserved space and
 * the drawn text in step.
 */
#include "planning/eclipse_catalogue/details/eclipse_contact_strip.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "astronomy/time_zones/services/selected_time_zone.h"
#include "base/number_text.h"
#include "common/format/date_formatters.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/text_scale.h"
#include "common/widgets/controls/themed_text.h"
#include "common/widgets/controls/view_format_context.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

using platform::ui::Theme;

namespace {

constexpr double kTimePixels = 14.0;
constexpr double kLabelFactor = 0.85;
constexpr double kAltitudeFactor = 0.72;
constexpr double kLabelLineHeight = 1.15;
constexpr double kTilePadding = 18.0;
constexpr double kTimeGap = 3.0;
constexpr double kAltitudeGap = 1.0;
constexpr int kMaxLabelLines = 2;

QFont scaledFont(const QWidget* context, double pixels, int weight) {
  QFont font = Theme::of(context).font(1.0, weight);
  // QFont rejects pixel sizes of zero or less, hence the floor of 1. For example, 14 pixels at a
  // text scale of 1.5 give 21.
  font.setPixelSize(std::max(1, qRound(pixels * common::textScaleOf(context))));
  return font;
}

QFont timeFont(const QWidget* context, bool emphasised) {
  return scaledFont(context, kTimePixels, emphasised ? 800 : 700);
}
QFont labelFont(const QWidget* context) {
  return scaledFont(context, Theme::of(context).textSize(kLabelFactor), 600);
}
QFont altitudeFont(const QWidget* context) {
  return scaledFont(context, Theme::of(context).textSize(kAltitudeFactor), 400);
}
// Derived from the pixel size rather than the font's metrics: a 10-pixel label font gives lines of
// 11.5 pixels.
double labelLineHeight(const QWidget* context) { return labelFont(context).pixelSize() * kLabelLineHeight; }

QString contactTimeText(const QWidget* context, const EclipseContact& contact) {
  // The display zone's clock fields in a UTC value, so the formatter writes exactly them.
  const base::WallClock clock = platform::toSelectedTimeZone(contact.time.toUtc()).wallClock();
  // A contact at 18:05 UTC shown in a zone two hours ahead is handed over as 20:05 UTC.
  const base::DateTime fields =
      base::DateTime::utc(clock.year, clock.month, clock.day, clock.hour, clock.minute, clock.second, clock.millisecond);
  return QString::fromStdString(common::formatTimeWithSeconds(common::viewFormatContext(context), fields));
}

QString contactAltitudeText(const QWidget* context, const EclipseContact& contact) {
  // One decimal, with ties rounded away from zero: 12.25 becomes 12.3.
  return QString::fromStdString(common::appLocalizationsOf(context)->formatMessage(
      "comet_alt", {{"alt", base::fixedTextTiesAway(contact.altitude, 1)}}));
}

QStringList labelLines(const QFont& font, const QString& text, double width) {
  return common::wrappedTextLines(font, text, width, kMaxLabelLines);
}

// Measured with the emphasised time font for every tile, so plain and emphasised tiles in a row
// are equally high.
double tileHeight(const QWidget* context, double labelHeight) {
  return labelHeight + kTimeGap + QFontMetricsF(timeFont(context, true)).height() + kAltitudeGap +
         QFontMetricsF(altitudeFont(context)).height();
}

}  // namespace

double contactTileWidth(const QWidget* context, const std::vector<ContactTileSpec>& tiles) {
  // The heavier weight is used for plain tiles too, so the width does not depend on which tile is
  // emphasised. Labels are left out because they wrap to the width found here.
  const QFontMetricsF time(timeFont(context, true));
  const QFontMetricsF altitude(altitudeFont(context));
  double widest = 0.0;
  for (const ContactTileSpec& tile : tiles) {
    widest = std::max(widest, time.horizontalAdvance(contactTimeText(context, tile.contact)));
    widest = std::max(widest, altitude.horizontalAdvance(contactAltitudeText(context, tile.contact)));
  }
  return widest + kTilePadding;
}

double contactLabelHeight(const QWidget* context, const std::vector<ContactTileSpec>& tiles, double tileWidth) {
  const QFont font = labelFont(context);
  // The 4 pixels of side room must match those in the tile's paintEvent, or labels would wrap
  // differently from the height reserved for them.
  const double width = std::max(tileWidth - 4.0, 0.0);
  // Starting at 1 reserves a line even when the labels are empty. Labels of 1, 2 and 1 lines
  // reserve two lines for every tile, 23 pixels at a line height of 11.5.
  qsizetype lines = 1;
  for (const ContactTileSpec& tile : tiles)
    lines = std::max(lines, labelLines(font, QString::fromStdString(tile.label), width).size());
  return static_cast<double>(std::min<qsizetype>(lines, kMaxLabelLines)) * labelLineHeight(context);
}

EclipseContactTile::EclipseContactTile(ContactTileSpec tile, double labelHeight, ContactTapAction tap,
                                       QWidget* parent)
    : QWidget(parent), tile_(std::move(tile)), labelHeight_(labelHeight), tap_(std::move(tap)) {
  setObjectName("eclipseContactTile");
  if (tap_) setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  // The height is fixed once, from the label height the caller worked out for the whole row.
  setFixedHeight(static_cast<int>(std::ceil(tileHeight(this, labelHeight_))));
  Theme::repaintOnChange(this);
}

QString EclipseContactTile::timeText() const { return contactTimeText(this, tile_.contact); }
QString EclipseContactTile::altitudeText() const { return contactAltitudeText(this, tile_.contact); }

QColor EclipseContactTile::altitudeColor() const {
  const auto& colors = Theme::of(this).colors();
  // An altitude of exactly 0 already gets the bad-status colour.
  return tile_.contact.altitude > 0.0 ? colors.dimText : colors.statusBad;
}

QSize EclipseContactTile::sizeHint() const {
  // Only this tile's own texts are measured here; the strip measures all its tiles together to get
  // a common width.
  return {static_cast<int>(std::ceil(contactTileWidth(this, {tile_}))),
          static_cast<int>(std::ceil(tileHeight(this, labelHeight_)))};
}

void EclipseContactTile::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::TextAntialiasing);
  const auto& colors = Theme::of(this).colors();
  const double w = width();

  const QFont label = labelFont(this);
  painter.setFont(label);
  painter.setPen(tile_.emphasised ? colors.text : colors.dimText);
  const double lineHeight = labelLineHeight(this);
  const QStringList lines = labelLines(label, QString::fromStdString(tile_.label), std::max(w - 4.0, 0.0));
  // Starts low enough for the last line to end at labelHeight_: with 23 pixels reserved and lines
  // of 11.5, a single line starts at 11.5 and two lines start at 0.
  double y = labelHeight_ - lineHeight * static_cast<double>(lines.size());
  for (const QString& line : lines) {
    painter.drawText(QRectF(0, y, w, lineHeight), Qt::AlignHCenter | Qt::AlignVCenter, line);
    y += lineHeight;
  }

  y = labelHeight_ + kTimeGap;
  const QFont time = timeFont(this, tile_.emphasised);
  const double timeHeight = QFontMetricsF(time).height();
  painter.setFont(time);
  painter.setPen(colors.text);
  painter.drawText(QRectF(0, y, w, timeHeight), Qt::AlignCenter, timeText());

  y += timeHeight + kAltitudeGap;
  const QFont altitude = altitudeFont(this);
  painter.setFont(altitude);
  painter.setPen(altitudeColor());
  painter.drawText(QRectF(0, y, w, QFontMetricsF(altitude).height()), Qt::AlignCenter, altitudeText());
}

void EclipseContactTile::mousePressEvent(QMouseEvent* event) {
  // A press counts only when there is an action, which is why the release handler can call tap_
  // without testing it.
  pressed_ = tap_ && event->button() == Qt::LeftButton;
  event->setAccepted(pressed_);
}

void EclipseContactTile::mouseReleaseEvent(QMouseEvent* event) {
  const bool tapped = pressed_ && rect().contains(event->position().toPoint());
  pressed_ = false;
  // The action comes last, so no member of the tile is read after it returns.
  if (tapped) tap_(tile_.contact.time.toLocal());
}

EclipseContactScroller::EclipseContactScroller(std::vector<ContactTileSpec> tiles, double tileWidth,
                                               double viewportWidth, double labelHeight, ContactTapAction tap,
                                               QWidget* parent)
    : QWidget(parent), area_(new QScrollArea(this)) {
  setObjectName("eclipseContactScroller");
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  area_->setFrameShape(QFrame::NoFrame);
  area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  area_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The row keeps its own full width instead of being squeezed to the viewport, which is what
  // leaves something to scroll.
  area_->setWidgetResizable(false);
  area_->viewport()->setAutoFillBackground(false);
  outer->addWidget(area_);

  auto* row = new QWidget;
  row->setAutoFillBackground(false);
  // Rounded up to whole pixels so the texts still fit: three tiles of 80.4 take 81 each and the
  // row is 243 wide.
  const int width = static_cast<int>(std::ceil(tileWidth));
  int height = 0;
  int x = 0;
  for (ContactTileSpec& contact : tiles) {
    auto* tile = new EclipseContactTile(std::move(contact), labelHeight, tap, row);
    // The tiles are placed by hand, without a layout. They share one label height, so the height
    // of the last one serves for the whole row.
    tile->setGeometry(x, 0, width, tile->height());
    height = tile->height();
    x += width;
  }
  row->resize(x, height);
  // The scroll area takes ownership of the row, which was created without a parent.
  area_->setWidget(row);
  area_->setFixedHeight(height);
  setFixedHeight(height);

  // Computed once: a later resize keeps wherever the user has scrolled to.
  initialOffset_ = qRound(contactScrollerInitialOffset(tiles, tileWidth, viewportWidth));
  resize(static_cast<int>(viewportWidth), height);
}

int EclipseContactScroller::scrollOffset() const { return area_->horizontalScrollBar()->value(); }

void EclipseContactScroller::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (!initialOffset_) return;
  // The area sets its range for the new viewport only when it handles its own resize.
  area_->resize(event->size());
  // The scroll bar clamps to its range, so setting the offset while the range is still empty would
  // lose it.
  area_->horizontalScrollBar()->setValue(*initialOffset_);
  // Emptying the optional makes this a one-time step.
  initialOffset_.reset();
}

EclipseContactStrip::EclipseContactStrip(std::vector<ContactTileSpec> tiles, ContactTapAction tap, QWidget* parent)
    : QWidget(parent), tiles_(std::move(tiles)), tap_(std::move(tap)) {
  setObjectName("eclipseContactStrip");
  setSizePolicy(QSizePolicy::Expanding, tiles_.empty() ? QSizePolicy::Fixed : QSizePolicy::Preferred);
  // Without contacts the strip takes no space at all, and build never creates content.
  if (tiles_.empty()) setFixedSize(0, 0);
}

std::vector<EclipseContactTile*> EclipseContactStrip::tileViews() const {
  // The search is recursive, so it finds the tiles both in the plain row and inside the scroller.
  const QList<EclipseContactTile*> found = findChildren<EclipseContactTile*>();
  std::vector<EclipseContactTile*> views(found.begin(), found.end());
  // Sorted by window position, left to right, because the order of child objects need not be the
  // order on screen.
  std::sort(views.begin(), views.end(),
            [](const EclipseContactTile* a, const EclipseContactTile* b) {
              return a->mapTo(a->window(), QPoint()).x() < b->mapTo(b->window(), QPoint()).x();
            });
  return views;
}

QSize EclipseContactStrip::sizeHint() const {
  if (tiles_.empty()) return {0, 0};
  const double natural = contactTileWidth(this, tiles_);
  // A width of 0 never fits, so this asks for the height of the scrolling form, where labels wrap
  // at the natural width.
  return {static_cast<int>(std::ceil(natural * static_cast<double>(tiles_.size()))), heightForWidth(0)};
}

int EclipseContactStrip::heightForWidth(int width) const {
  if (tiles_.empty()) return 0;
  const double natural = contactTileWidth(this, tiles_);
  const double n = static_cast<double>(tiles_.size());
  // The same test as in build, and the two must agree. Five tiles of natural width 80 need 400: at
  // 500 labels wrap at 100, at 399 they wrap at 80 in the scroller.
  const bool fit = width >= natural * n;
  return static_cast<int>(std::ceil(tileHeight(this, contactLabelHeight(this, tiles_, fit ? width / n : natural))));
}

void EclipseContactStrip::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // build changes the strip's own height, which causes another resize; comparing widths alone
  // keeps that from starting a rebuild.
  if (event->size().width() != builtWidth_) build(event->size().width());
}

void EclipseContactStrip::build(int width) {
  if (tiles_.empty()) return;
  // Recorded before any geometry changes, so a resize event raised during the build finds the
  // width already handled.
  builtWidth_ = width;
  const double natural = contactTileWidth(this, tiles_);
  const double n = static_cast<double>(tiles_.size());
  const bool fit = width >= natural * n;
  if (!fit && scroller_) {
    // Still scrolling: the same scroller, so the user's position stays.
    scroller_->setGeometry(0, 0, width, scroller_->height());
    return;
  }
  // scroller_ points to the same widget as content_ when it is set, so one delete covers both and
  // both pointers must be cleared.
  delete content_;
  content_ = nullptr;
  scroller_ = nullptr;
  if (fit) {
    const double labelHeight = contactLabelHeight(this, tiles_, width / n);
    content_ = new QWidget(this);
    auto* row = new QHBoxLayout(content_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // Equal stretch factors divide the width evenly among the tiles.
    for (const ContactTileSpec& contact : tiles_) row->addWidget(new EclipseContactTile(contact, labelHeight, tap_, content_), 1);
  } else {
    scroller_ = new EclipseContactScroller(tiles_, natural, width, contactLabelHeight(this, tiles_, natural), tap_, this);
    content_ = scroller_;
  }
  const int height = heightForWidth(width);
  content_->setGeometry(0, 0, width, height);
  // A child added to a parent that is already visible stays hidden until it is shown explicitly.
  content_->show();
  // The tiles' height, not the space a column could offer.
  if (maximumHeight() != height) setFixedHeight(height);
}

}  // namespace orvane::planning
