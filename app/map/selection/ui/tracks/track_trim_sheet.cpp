/*
 * Shortens a track to one contiguous run of its points, which a slider and two steppers choose
 * together. The controls do not move themselves: they report a wish to setTrimRange, which clamps
 * and stores it and has refresh push the result back into them. The two map markers follow one
 * turn of the event loop later. Applying locks the controls, hands the cut to a detached coroutine
 * and closes the popup once that has finished. Point indexes are 0-based inside and shown 1-based.
 */
#include "map/selection/ui/tracks/track_trim_sheet.h"

#include <QBuffer>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "common/format/date_formatters.h"
#include "common/format/view_format_context.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "map/pins/ui/letter_badge.h"
#include "map/state/home_map_items.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"
#include "user_data/tracks/track_index.h"

namespace orvane::map {
namespace {

using platform::ui::Theme;

constexpr double kBadgeSize = 38;
const QColor kStartColour(255, 137, 123);
const QColor kEndColour(239, 108, 0);

QString qText(const std::string& text) { return QString::fromStdString(text); }

// The colour is taken by value, so the theme's own colour stays as it is. The given opacity
// replaces the old one instead of being multiplied with it.
QColor alpha(QColor colour, double a) {
  colour.setAlphaF(static_cast<float>(a));
  return colour;
}

QFont scaled(const QWidget* view, double factor, int weight) { return Theme::of(view).font(factor, weight); }

// Changes one role in a copy of the label's palette and sets that copy, so the other roles keep
// their values.
void colourLabel(QLabel* label, const QColor& colour) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
}

// The local date and time of a point: the date by the date format (else the
// locale's default), a space, the time of day.
QString pointDateTime(const common::FormatContext& format, std::int64_t ms) {
  const base::DateTime local = base::DateTime::fromMillisecondsSinceEpoch(ms);
  return qText(common::formatDisplayDate(format, local) + " " + common::formatClockTime(format, local));
}

// Cuts the track, then closes the popup with true while the sheet is shown;
// a trim the index refuses closes it all the same.
QCoro::Task<> applyTrackTrim(QPointer<TrackTrimSheet> sheet, std::string id, int start, int end) {
  // The id belongs to the coroutine, so the cut does not depend on the sheet staying alive while
  // it runs.
  auto trimming = user_data::trackIndex().trimTrack(std::move(id), start, end);
  co_await std::move(trimming);
  // The pointer is null when the sheet was destroyed during the wait; the cut has then run and
  // there is no popup left to close.
  if (sheet) common::closeSheetOrPop(sheet, true);
}

}  // namespace

StepperButton::StepperButton(std::string icon, QWidget* parent) : QPushButton(parent), icon_(std::move(icon)) {
  setFlat(true);
  setMinimumSize(34, 34);
  setMaximumSize(42, 42);
  setCursor(Qt::PointingHandCursor);
  // Connected once for the life of the button. setAction swaps the callback instead of connecting
  // again, so one click runs one action however often the state was refreshed.
  connect(this, &QPushButton::clicked, this, [this] {
    if (onPressed_) onPressed_();
  });
}

void StepperButton::setAction(bool enabled, std::function<void()> onPressed) {
  setEnabled(enabled);
  // A disabled button holds an empty callback, which the click handler checks for before calling.
  onPressed_ = enabled ? std::move(onPressed) : std::function<void()>{};
  update();
}

// The base class is not asked to paint, so no button frame or background appears, just the icon.
void StepperButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const auto& colours = Theme::of(this).colors();
  const QColor colour = isEnabled() ? colours.text : alpha(colours.dimText, 0.35);
  platform::ui::paintMaterialIcon(painter, rect(), icon_, colour, 20);
}

StepperTile::StepperTile(QString label, QWidget* parent) : QWidget(parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(4, 0, 4, 0);
  row->setSpacing(0);
  decrease_ = new StepperButton("chevron_left", this);
  decrease_->setObjectName(QStringLiteral("decrease"));
  increase_ = new StepperButton("chevron_right", this);
  increase_->setObjectName(QStringLiteral("increase"));
  auto* middle = new QVBoxLayout();
  middle->setContentsMargins(0, 7, 0, 7);
  middle->setSpacing(1);
  label_ = new QLabel(label, this);
  label_->setAlignment(Qt::AlignCenter);
  label_->setWordWrap(true);
  label_->setFont(scaled(this, 0.85 * 0.82, 500));
  colourLabel(label_, Theme::of(this).colors().dimText);
  valueLabel_ = new QLabel(this);
  valueLabel_->setAlignment(Qt::AlignCenter);
  valueLabel_->setFont(scaled(this, 0.85, 700));
  colourLabel(valueLabel_, Theme::of(this).colors().text);
  middle->addWidget(label_);
  middle->addWidget(valueLabel_);
  row->addWidget(decrease_);
  // The stretch gives the spare width to the texts and keeps the two arrows at the outer edges.
  row->addLayout(middle, 1);
  row->addWidget(increase_);
}

// Takes over a state worked out by the caller; the tile does no counting of its own. The name
// hides QWidget::update(), so a plain repaint of a StepperTile has to be asked for through the
// base class.
void StepperTile::update(int value, bool enabled, bool canDecrease, bool canIncrease, std::function<void()> onDecrease,
                         std::function<void()> onIncrease) {
  value_ = value;
  valueLabel_->setText(QString::number(value));
  decrease_->setAction(enabled && canDecrease, std::move(onDecrease));
  increase_->setAction(enabled && canIncrease, std::move(onIncrease));
}

void StepperTile::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const auto& colours = Theme::of(this).colors();
  painter.setPen(QPen(colours.border, 1));
  painter.setBrush(alpha(colours.surfaceAlt, 0.7));
  // A 1 pixel pen is centred on its path. The inset of half a pixel puts the outline on whole
  // pixels and keeps its outer half from being cut off at the widget's edge.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
}

TrimRangeSlider::TrimRangeSlider(int count, std::function<void(double, double)> onChange, QWidget* parent)
    : QWidget(parent), count_(count), range_(user_data::wholeTrimRange(count)), onChange_(std::move(onChange)) {
  setMinimumHeight(40);
  setCursor(Qt::PointingHandCursor);
}

// Maps a point index to a pixel, with 12 pixels kept free on both sides for the thumbs of radius
// 9. At width 264 and 5 points the span is 240, so index 2 lies at 12 + 240 * 2 / 4 = 132. With
// one point or none the result is the left end, which avoids a division by zero.
double TrimRangeSlider::xOf(double value) const {
  const double left = 12;
  const double span = std::max(1.0, width() - 24.0);
  return left + span * (count_ > 1 ? value / (count_ - 1) : 0);
}

// The inverse of xOf, not yet rounded: at width 264 and 5 points, x = 100 gives 88 / 240 * 4,
// about 1.47. A drag past either end is held at the first or last index.
double TrimRangeSlider::valueAt(double x) const {
  // The lower bound of 1 keeps the division below valid while the widget is narrower than its
  // margins.
  const double span = std::max(1.0, width() - 24.0);
  return std::clamp((x - 12) / span, 0.0, 1.0) * (count_ - 1);
}

void TrimRangeSlider::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const auto& colours = Theme::of(this).colors();
  // The line sits below the middle to leave room for the numbers. At height 40 it is at 26, the
  // thumbs reach up to 17 and the text ends at 16.
  const double y = height() / 2.0 + 6;
  painter.setPen(QPen(isEnabled() ? colours.border : alpha(colours.border, 0.5), 4, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(xOf(0), y), QPointF(xOf(count_ - 1), y));
  const QColor accent = isEnabled() ? colours.accent : alpha(colours.dimText, 0.5);
  painter.setPen(QPen(accent, 4, Qt::SolidLine, Qt::RoundCap));
  // Drawn after the full line, so that the kept part covers it.
  painter.drawLine(QPointF(xOf(range_.first()), y), QPointF(xOf(range_.last()), y));
  painter.setPen(Qt::NoPen);
  painter.setFont(scaled(this, 0.72, 600));
  for (const int value : {range_.first(), range_.last()}) {
    painter.setBrush(accent);
    painter.drawEllipse(QPointF(xOf(value), y), 9, 9);
    painter.setPen(colours.text);
    painter.drawText(QRectF(xOf(value) - 30, 0, 60, y - 10), Qt::AlignHCenter | Qt::AlignBottom,
                     QString::number(value + 1));
    // Without this the second thumb would get an outline from the text pen of the first.
    painter.setPen(Qt::NoPen);
  }
}

void TrimRangeSlider::mousePressEvent(QMouseEvent* event) {
  if (!isEnabled()) return;
  const double x = event->position().x();
  // The thumb is picked once per press and kept for the whole drag, even when the pointer passes
  // the other thumb. At equal distance the start thumb is taken.
  draggingStart_ = std::abs(x - xOf(range_.first())) <= std::abs(x - xOf(range_.last()));
  // Handles the press as a first move, so a plain click already brings the thumb to the pointer.
  mouseMoveEvent(event);
}

// Reports the wished pair and leaves range_ alone; the accepted range comes back through setRange.
// The pair may be out of order when a thumb is dragged past the other, which is left to the
// receiver to settle.
void TrimRangeSlider::mouseMoveEvent(QMouseEvent* event) {
  if (!isEnabled() || !onChange_) return;
  const double value = std::round(valueAt(event->position().x()));
  if (draggingStart_) {
    onChange_(value, range_.last());
  } else {
    onChange_(range_.first(), value);
  }
}

// The points must not be empty, since the texts built by refresh read the first and the last one
// kept. range_ is sized from points_, so points_ has to stay declared before it.
TrackTrimSheet::TrackTrimSheet(user_data::Track track, std::vector<user_data::KmlPoint> points, QWidget* parent)
    : QWidget(parent),
      track_(std::move(track)),
      points_(std::move(points)),
      range_(user_data::wholeTrimRange(static_cast<int>(points_.size()))) {
  setObjectName(QStringLiteral("home.selection.track.trim"));
  const auto& colours = Theme::of(this).colors();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(4, 0, 4, 12);
  column->setSpacing(0);
  keep_ = new QLabel(this);
  keep_->setObjectName(QStringLiteral("keep"));
  keep_->setFont(scaled(this, 1.0, 600));
  colourLabel(keep_, colours.text);
  rangeText_ = new QLabel(this);
  rangeText_->setObjectName(QStringLiteral("rangeText"));
  rangeText_->setFont(scaled(this, 0.85, 400));
  colourLabel(rangeText_, colours.dimText);
  slider_ = new TrimRangeSlider(count(), [this](double a, double b) { setTrimRange(a, b); }, this);
  auto* steppers = new QHBoxLayout();
  steppers->setSpacing(8);
  const auto cards = common::appLocalizationsOf(this);
  startTile_ = new StepperTile(qText(cards->message("text_start")), this);
  startTile_->setObjectName(QStringLiteral("startTile"));
  endTile_ = new StepperTile(qText(cards->message("text_end")), this);
  endTile_->setObjectName(QStringLiteral("endTile"));
  steppers->addWidget(startTile_, 1);
  steppers->addWidget(endTile_, 1);
  apply_ = new QPushButton(qText(common::appMessagesOf(this)->message("trk_trim_apply")), this);
  apply_->setObjectName(QStringLiteral("apply"));
  apply_->setCursor(Qt::PointingHandCursor);
  connect(apply_, &QPushButton::clicked, this, [this] { applyTrim(); });
  column->addWidget(keep_);
  column->addSpacing(4);
  column->addWidget(rangeText_);
  column->addSpacing(12);
  column->addWidget(slider_);
  column->addSpacing(6);
  column->addLayout(steppers);
  column->addSpacing(10);
  column->addWidget(apply_);
  // Has to come last: refresh writes to the labels, the slider, both tiles and the button.
  refresh();
}

// The markers live in the home map's items and not among the child widgets, so they would stay on
// the map after the sheet has gone.
TrackTrimSheet::~TrackTrimSheet() {
  homeMapItems().removeMarker(startMarkerId());
  homeMapItems().removeMarker(endMarkerId());
}

void TrackTrimSheet::setTrimRange(double start, double end) {
  // Works on the current range plus the wish. An empty result means there is nothing to take over,
  // and neither the controls nor the map are touched.
  const auto next = user_data::clampedTrimRange(range_, start, end, count());
  if (!next) return;
  range_ = *next;
  refresh();
  // The map follows after the frame, so that a drag moves the badges once per frame.
  QTimer::singleShot(0, this, [this] { placeMarkers(); });
}

QString TrackTrimSheet::keepText() const {
  return qText(common::appMessagesOf(this)->formatMessage(
      "trk_trim_keep", {{"count", std::int64_t{count()}}, {"kept", std::int64_t{user_data::trimKeptCount(range_)}}}));
}

QString TrackTrimSheet::trimRangeText() const {
  const auto& first = points_[static_cast<std::size_t>(range_.first())];
  const auto& last = points_[static_cast<std::size_t>(range_.last())];
  if (first.time && last.time) {
    const common::FormatContext format = common::formatContextOf(this);
    return pointDateTime(format, *first.time) + " - " + pointDateTime(format, *last.time);
  }
  return QString::number(range_.first() + 1) + " - " + QString::number(range_.last() + 1);
}

// Brings the controls in line with range_ and applying_, and has to be called after a change to
// either.
void TrackTrimSheet::refresh() {
  keep_->setText(keepText());
  rangeText_->setText(trimRangeText());
  slider_->setRange(range_);
  slider_->setEnabled(!applying_);
  const int first = range_.first();
  const int last = range_.last();
  const int n = count();
  // The start may move up only while a point lies between the ends: with first 3 and last 4, 3 < 3
  // fails and the right arrow is off. The callbacks read range_ when clicked, not when they were
  // made.
  startTile_->update(first + 1, !applying_, first > 0, first < last - 1,
                     [this] { setTrimRange(range_.start - 1, range_.end); },
                     [this] { setTrimRange(range_.start + 1, range_.end); });
  // The mirror case: with 5 points and last 4, 4 < 4 fails, so the end cannot move past the last
  // point.
  endTile_->update(last + 1, !applying_, first + 1 < last, last < n - 1,
                   [this] { setTrimRange(range_.start, range_.end - 1); },
                   [this] { setTrimRange(range_.start, range_.end + 1); });
  apply_->setEnabled(!applying_ && user_data::trimCutsSomething(range_, n));
  apply_->setIcon(platform::ui::materialQIcon(applying_ ? "hourglass_empty" : "content_cut",
                                              Theme::of(this).colors().text, 16));
}

void TrackTrimSheet::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Show events come again whenever the sheet is hidden and shown, but the badges are requested
  // just once from here.
  if (badgesRequested_) return;
  badgesRequested_ = true;
  QTimer::singleShot(0, this, [this] { renderBadges(); });
}

// Draws the bitmaps for the sheet's current pixel ratio. The badges count as ready only as a pair,
// so if one fails neither marker is placed.
void TrackTrimSheet::renderBadges() {
  const double ratio = devicePixelRatioF();
  startBadge_ = renderLetterBadge(kStartColour, QStringLiteral("S"), ratio);
  endBadge_ = renderLetterBadge(kEndColour, QStringLiteral("E"), ratio);
  if (!badgesReady()) platform::logLine("[tracks] trim badges could not be drawn; the map shows none");
  placeMarkers();
}

void TrackTrimSheet::placeMarkers() {
  // The readiness check is also what allows both optional badges to be dereferenced below.
  if (!isVisible() || !badgesReady()) return;
  const auto cards = common::appLocalizationsOf(this);
  const auto put = [&](const std::string& id, const user_data::KmlPoint& point, const std::string& title,
                       const std::string& badge) {
    MapMarker marker;
    marker.id = id;
    marker.position = {point.latitude, point.longitude};
    marker.title = title + "\n" + track_.title;
    marker.bitmap = badge;
    marker.pixelRatio = devicePixelRatioF();
    marker.width = kBadgeSize;
    marker.height = kBadgeSize;
    marker.drawingOrder = 70;
    homeMapItems().putMarker(std::move(marker));
  };
  put(startMarkerId(), points_[static_cast<std::size_t>(range_.first())], cards->message("text_start"), *startBadge_);
  put(endMarkerId(), points_[static_cast<std::size_t>(range_.last())], cards->message("text_end"), *endBadge_);
}

void TrackTrimSheet::applyTrim() {
  if (applying_ || !user_data::trimCutsSomething(range_, count())) return;
  // Set before refresh, which then disables the slider, the steppers and the button, so the range
  // cannot be moved through them while the cut runs.
  applying_ = true;
  refresh();
  // Passes the indexes of the first and last point kept, both inclusive, as values fixed at this
  // moment.
  platform::runDetached(applyTrackTrim(this, track_.id, range_.first(), range_.last()));
}

}  // namespace orvane::map
