/*
 * Shows search hits as rows painted by a single widget inside a scroll area, rather than one
 * widget per hit. New parameters enter through setParams, which updates the count line, starts the
 * selection fade, sizes the scroll box and, when the list scrolls, schedules a reveal for after
 * the next frame. The rows widget holds no hits of its own: it reads them from the list through a
 * reference, so the list must outlive it. Painting, hit testing and sizing share one measuring
 * function, which keeps a tap on the row that was drawn under it. Taps go back to the list, which
 * calls the page's handlers.
 */
#include "weather/tides/ui/tide_hit_list.h"

#include <QFontMetricsF>
#include <QHelpEvent>
#include <QToolTip>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "common/format/date_formatters.h"
#include "common/l10n/view_message.h"
#include "common/widgets/controls/view_format_context.h"
#include "common/widgets/controls/view_text.h"
#include "platform/core/frame_scheduler.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"
#include "weather/tides/tide_height_format.h"
#include "weather/tides/ui/tide_search_texts.h"

namespace orvane::weather {
namespace {

constexpr int kStackedRows = 8;
constexpr double kInset = 4;
constexpr double kClockIcon = 14;
constexpr double kClockGap = 8;
constexpr double kBellWidth = 32;
constexpr double kDetailsGap = 8;

std::string kindIcon(TideHitKind kind) {
  switch (kind) {
    case TideHitKind::high: return "keyboard_double_arrow_up";
    case TideHitKind::low: return "keyboard_double_arrow_down";
    case TideHitKind::rising: return "arrow_upward";
    case TideHitKind::falling: return "arrow_downward";
    case TideHitKind::unknown: break;
  }
  return {};
}

// Rounds to the nearest whole degree, so 12.5 gives 13. NaN has no defined result in lround, so
// callers test for it first. The leading space separates the number from the icon before it.
QString degrees(double altitude) { return QStringLiteral(" %1°").arg(std::lround(altitude)); }

}  // namespace

// The pair is height first, then width, and both are 0 for an empty list. The two maxima may come
// from different texts.
std::pair<double, double> measureTextExtents(const std::vector<QString>& texts, const QFont& font) {
  const QFontMetricsF metrics(font);
  double height = 0;
  double width = 0;
  for (const QString& text : texts) {
    // The huge box leaves the text unconstrained, so its natural height is measured.
    const QRectF box = metrics.boundingRect(QRectF(0, 0, 1e6, 1e6), Qt::TextSingleLine, text);
    height = std::max(height, box.height());
    width = std::max(width, metrics.horizontalAdvance(text));
  }
  return {height, width};
}

// A line height of 15 gives 39 + 10 = 49. At 10 the two lines need only 26, so the minimum applies
// and the row is 32 + 10 = 42.
double tideHitRowExtent(double lineHeight) { return std::max(2 * 1.3 * lineHeight, 32.0) + 10; }

bool tideHitFitsOneLine(double dateWidth, double timeWidth, double heightWidth, double width) {
  // The 66 matches the positions in paintEvent: 4 + 14 + 8 before the date, and 4 + 32 + 4 from
  // the end of the texts to the right edge. Changing one of those constants means changing this
  // number too.
  return dateWidth + timeWidth + heightWidth <= width - 66;
}

std::optional<std::string_view> tideHitKindLabelKey(TideHitKind kind, bool compact) {
  if (kind == TideHitKind::unknown) return std::nullopt;
  // An empty key is not the same as no key: it asks for the icon without a label, while nullopt
  // drops the whole part.
  if (compact) return std::string_view();
  switch (kind) {
    case TideHitKind::high: return "tsearch_high";
    case TideHitKind::low: return "tide_low";
    case TideHitKind::rising: return "tide_rising";
    case TideHitKind::falling: return "tide_falling";
    case TideHitKind::unknown: break;
  }
  return std::nullopt;
}

std::optional<double> revealScrollTarget(int index, double rowExtent, double offset, double viewportHeight,
                                         double maxOffset) {
  const double rowTop = index * rowExtent;
  std::optional<double> target;
  if (rowTop < offset) {
    target = rowTop;
  } else if (rowTop + rowExtent > offset + viewportHeight) {
    // With row 10, an extent of 49, an offset of 100 and a view of 392, the row ends at 539, below
    // the view's end at 492, so the target is 539 - 392 = 147.
    target = rowTop + rowExtent - viewportHeight;
  }
  if (!target) return std::nullopt;
  // The inner max keeps the upper bound from falling below 0, because std::clamp requires ordered
  // bounds.
  return std::clamp(*target, 0.0, std::max(0.0, maxOffset));
}

QString tideHitSeparator(bool compact) { return compact ? QStringLiteral(" · ") : QStringLiteral("  ·  "); }

std::vector<TideHitDetailPart> tideHitDetailParts(const QObject* context, const TideSearchHit& hit, bool compact) {
  std::vector<TideHitDetailPart> parts;
  // NaN marks an altitude that is not known, and its part is left out. The order of the parts here
  // is the order in which they are painted.
  if (!std::isnan(hit.sunAltitude)) parts.push_back({"wb_sunny_outlined", false, degrees(hit.sunAltitude)});
  if (!std::isnan(hit.moonAltitude)) parts.push_back({"dark_mode_outlined", false, degrees(hit.moonAltitude)});
  if (const std::optional<std::string_view> key = tideHitKindLabelKey(hit.kind, compact)) {
    const QString label = key->empty() ? QString() : QStringLiteral(" ") + common::viewMessage(context, *key);
    parts.push_back({kindIcon(hit.kind), true, label});
  }
  return parts;
}

TideHitList::TideHitList(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("tideHitList"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  heading_ = new QLabel(this);
  heading_->setObjectName(QStringLiteral("tideHitCount"));
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  heading_->setFont(theme.font(0.85, 600));
  QPalette palette = heading_->palette();
  palette.setColor(QPalette::WindowText, theme.colors().dimText);
  heading_->setPalette(palette);
  column->addWidget(heading_);
  scroll_ = new QScrollArea(this);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setAttribute(Qt::WA_TranslucentBackground);
  scroll_->viewport()->setAutoFillBackground(false);
  rows_ = new TideHitRows(*this, scroll_);
  scroll_->setWidget(rows_);
  column->addWidget(scroll_, 1);
  // The run goes from 0 to 1 and is mapped onto the two stored scroll positions, so both must be
  // set before it starts.
  scrollListener_ = scrollRun_.addListener([this] {
    scroll_->verticalScrollBar()->setValue(
        static_cast<int>(std::lround(platform::ui::Animation::lerp(scrollFrom_, scrollTo_, scrollRun_.value()))));
  });
}

bool TideHitList::scrolls() const {
  return params_.expanded || static_cast<int>(params_.hits.size()) > kStackedRows;
}

TideHitListMetrics TideHitList::metrics() const { return rows_->measure(std::max(1, rows_->width())); }

void TideHitList::setParams(TideHitListParams params) {
  // Copied before params_ is replaced, because the row that loses the selection has to fade out.
  const std::optional<int> previous = params_.selectedIndex;
  params_ = std::move(params);
  heading_->setText(tideSearchCountText(this, static_cast<int>(params_.hits.size())));
  if (previous != params_.selectedIndex) rows_->selectionChanged(previous);
  // The layout comes before the reveal, whose target depends on the height of the rows and the
  // range of the scroll bar.
  layoutRows();
  rows_->update();
  // Stacked rows never scroll to reveal, and leave the request for later.
  if (scrolls()) scheduleReveal();
}

void TideHitList::layoutRows() {
  // Measuring with the list's own width is enough here: the width decides only whether a row fits
  // on one line, not its extent.
  const double extent = rows_->measure(std::max(1, width())).rowExtent;
  const int count = static_cast<int>(params_.hits.size());
  // The minimum height makes the content taller than the scroll box, which is what gives it
  // something to scroll. At an extent of 49, 20 hits need 980 pixels while the box below shows 8 ×
  // 49 = 392.
  rows_->setMinimumHeight(static_cast<int>(std::ceil(count * extent)));
  if (params_.expanded) {
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Both limits are reset because setFixedHeight in the other branch sets the minimum and the
    // maximum, and the list may switch between the two modes.
    scroll_->setMinimumHeight(0);
    scroll_->setMaximumHeight(QWIDGETSIZE_MAX);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
  } else {
    const int shown = std::min(count, kStackedRows);
    const int height = static_cast<int>(std::ceil(shown * extent));
    scroll_->setVerticalScrollBarPolicy(count > kStackedRows ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    scroll_->setFixedHeight(height);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  }
  rows_->updateGeometry();
  updateGeometry();
}

void TideHitList::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutRows();
}

void TideHitList::scheduleReveal() {
  if (!params_.revealIndex) return;
  const int index = *params_.revealIndex;
  // The request is taken in this build, so a later one does not scroll again.
  if (params_.onRevealed) params_.onRevealed();
  params_.revealIndex.reset();
  // The callback may run after the list is gone. It holds its own share of this flag, which the
  // destructor sets to false, and tests it before touching any member.
  const std::shared_ptr<bool> alive = alive_;
  platform::FrameScheduler::instance().addPostFrameCallback([this, alive, index] {
    if (*alive) revealNow(index);
  });
  platform::FrameScheduler::instance().scheduleFrame();
}

void TideHitList::revealNow(int index) {
  // The index is checked again, since the hits may have been replaced between the request and this
  // frame.
  if (index < 0 || index >= static_cast<int>(params_.hits.size())) return;
  QScrollBar* bar = scroll_->verticalScrollBar();
  const double extent = rows_->measure(std::max(1, rows_->width())).rowExtent;
  const std::optional<double> target =
      revealScrollTarget(index, extent, bar->value(), scroll_->viewport()->height(), bar->maximum());
  if (!target) return;
  // The end points are stored before the run is reset, because its listener reads them. At 0 it
  // yields the current position, so the scroll starts without a jump.
  scrollFrom_ = bar->value();
  scrollTo_ = *target;
  scrollRun_.setValue(0);
  scrollRun_.forward();
}

void TideHitList::tapRow(int index) {
  if (index >= 0 && index < static_cast<int>(params_.hits.size()) && params_.onSelect) params_.onSelect(index);
}

void TideHitList::tapBell(int index) {
  if (index >= 0 && index < static_cast<int>(params_.hits.size()) && params_.onRemind) {
    // The handler gets a reference into params_.hits, which is valid only until the hits are
    // replaced.
    params_.onRemind(params_.hits[static_cast<std::size_t>(index)]);
  }
}

TideHitRows::TideHitRows(TideHitList& list, QWidget* parent) : QWidget(parent), list_(list) {
  setObjectName(QStringLiteral("tideHitRows"));
  setMouseTracking(true);
  // 1 means that no fade is under way: the selected row has its full shade and the previous one
  // has none.
  selection_.setValue(1);
  repaint_ = selection_.addListener([this] { update(); });
}

QFont TideHitRows::valueFont() const { return platform::ui::Theme::of(this).font(0.85, 600); }
QFont TideHitRows::captionFont() const { return common::captionTextStyle(this).font; }

// Formats and measures the texts of all hits on each call, so the cost grows with the list. The
// column widths are shared by the rows, which lines up their dates and times.
TideHitListMetrics TideHitRows::measure(double width) const {
  const common::FormatContext format = common::viewFormatContext(this);
  std::vector<QString> dates;
  std::vector<QString> times;
  std::vector<QString> heights;
  for (const TideSearchHit& hit : list_.params().hits) {
    const base::DateTime local = hit.time.toLocal();
    dates.push_back(QString::fromStdString(common::formatMonthDay(format, local)));
    times.push_back(QString::fromStdString(common::formatClockTime(format, local)));
    heights.push_back(QString::fromStdString(formatTideHeight(hit.height, 2)));
  }
  const auto [dateHeight, dateWidth] = measureTextExtents(dates, valueFont());
  const auto [timeHeight, timeWidth] = measureTextExtents(times, valueFont());
  const auto heightExtents = measureTextExtents(heights, valueFont());
  TideHitListMetrics metrics;
  // The font's own height is included, so the line height is sensible even when there are no hits.
  metrics.lineHeight = std::max({dateHeight, timeHeight, QFontMetricsF(valueFont()).height()});
  metrics.rowExtent = tideHitRowExtent(metrics.lineHeight);
  // The 10 added to the date and time widths is the gap before the next column, and it counts in
  // the one-line test.
  metrics.dateWidth = dateWidth + 10;
  metrics.timeWidth = timeWidth + 10;
  metrics.heightWidth = heightExtents.second;
  metrics.oneLine = tideHitFitsOneLine(metrics.dateWidth, metrics.timeWidth, metrics.heightWidth, width);
  return metrics;
}

QSize TideHitRows::sizeHint() const {
  const TideHitListMetrics metrics = measure(std::max(1, width()));
  return QSize(200, static_cast<int>(std::ceil(metrics.rowExtent * list_.params().hits.size())));
}

std::optional<std::pair<int, bool>> TideHitRows::hitAt(QPoint point) const {
  const TideHitListMetrics metrics = measure(width());
  // Negative positions are refused before the division, because the cast truncates towards zero
  // and -10 / 49 would otherwise land on row 0.
  if (point.y() < 0 || metrics.rowExtent <= 0) return std::nullopt;
  const int index = static_cast<int>(point.y() / metrics.rowExtent);
  if (index >= static_cast<int>(list_.params().hits.size())) return std::nullopt;
  // The bell's zone is the last 36 pixels of the row over its whole height, right margin included.
  // At a width of 300 it starts at x = 264.
  const bool bell = point.x() >= width() - kInset - kBellWidth;
  return std::make_pair(index, bell);
}

std::vector<QString> TideHitRows::rowTexts(int index) const {
  // at() throws for an index outside the hits, so callers must pass a valid one.
  const TideSearchHit& hit = list_.params().hits.at(static_cast<std::size_t>(index));
  const common::FormatContext format = common::viewFormatContext(this);
  const base::DateTime local = hit.time.toLocal();
  const bool compact = !measure(width()).oneLine;
  QString details;
  const std::vector<TideHitDetailPart> parts = tideHitDetailParts(this, hit, compact);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) details += tideHitSeparator(compact);
    // An icon is written as its name in brackets, so the painted line can be expressed as plain
    // text.
    details += QStringLiteral("[") + QString::fromStdString(parts[i].icon) + QStringLiteral("]") + parts[i].text;
  }
  return {QString::fromStdString(common::formatMonthDay(format, local)),
          QString::fromStdString(common::formatClockTime(format, local)),
          QString::fromStdString(formatTideHeight(hit.height, 2)), details};
}

void TideHitRows::selectionChanged(std::optional<int> previous) {
  // Both fades share one value: as it runs from 0 to 1 the new row gains its shade while this one
  // loses it.
  fadingOut_ = previous;
  if (isVisible()) {
    selection_.setValue(0);
    selection_.forward();
  } else {
    selection_.setValue(1);
  }
}

void TideHitRows::paintEvent(QPaintEvent* event) {
  const TideHitListParams& params = list_.params();
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(this).colors();
  const TideHitListMetrics metrics = measure(width());
  const common::FormatContext format = common::viewFormatContext(this);
  const common::TextStyle caption = common::captionTextStyle(this);
  const QFont value = valueFont();
  const double line = metrics.lineHeight * 1.3;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Only rows touching the exposed area are painted. With an extent of 49, an area from y = 100 to
  // 200 covers rows 2 to 4. Without hits, last is -1 and the loop does not run.
  const int first = std::max(0, static_cast<int>(event->rect().top() / metrics.rowExtent));
  const int last = std::min(static_cast<int>(params.hits.size()) - 1,
                            static_cast<int>(event->rect().bottom() / metrics.rowExtent));
  for (int i = first; i <= last; ++i) {
    const TideSearchHit& hit = params.hits[static_cast<std::size_t>(i)];
    const QRectF row(0, i * metrics.rowExtent, width(), metrics.rowExtent);
    const bool selected = params.selectedIndex == i;
    double shade = selected ? selection_.value() : 0;
    // At a value of 0.25 the new row has a quarter of the shade and the old one three quarters,
    // giving fill alphas of 0.04 and 0.12.
    if (!selected && fadingOut_ == i) shade = 1 - selection_.value();
    if (shade > 0) {
      QColor fill = colors.accent;
      fill.setAlphaF(static_cast<float>(0.16 * shade));
      painter.setPen(Qt::NoPen);
      painter.setBrush(fill);
      painter.drawRoundedRect(row.adjusted(0, 1, 0, -1), 8, 8);
    }
    // Half of the 10 extra pixels in the row extent goes above the two lines, the rest stays
    // below.
    const double top = row.top() + 5;
    double x = kInset;
    platform::ui::paintMaterialIcon(painter, QRectF(x, top, kClockIcon, line), "schedule",
                                    selected ? colors.accent : colors.dimText, kClockIcon);
    x += kClockIcon + kClockGap;
    const double right = width() - kInset - kBellWidth - 4;
    // Texts stay clear of the bell.
    painter.setClipRect(QRectF(0, row.top(), std::max(0.0, right), metrics.rowExtent));
    const base::DateTime local = hit.time.toLocal();
    painter.setFont(value);
    painter.setPen(colors.text);
    painter.drawText(QRectF(x, top, metrics.dateWidth, line), Qt::AlignLeft | Qt::AlignVCenter,
                     QString::fromStdString(common::formatMonthDay(format, local)));
    painter.drawText(QRectF(x + metrics.dateWidth, top, metrics.timeWidth, line), Qt::AlignLeft | Qt::AlignVCenter,
                     QString::fromStdString(common::formatClockTime(format, local)));
    const QString heightText = QString::fromStdString(formatTideHeight(hit.height, 2));
    painter.setFont(caption.font);
    painter.setPen(caption.color);
    if (metrics.oneLine) {
      const double from = x + metrics.dateWidth + metrics.timeWidth;
      painter.drawText(QRectF(from, top, std::max(0.0, right - from), line), Qt::AlignRight | Qt::AlignVCenter,
                       heightText);
    }
    // The second line: inline icons and texts.
    const bool compact = !metrics.oneLine;
    const QFontMetricsF captionMetrics(caption.font);
    // QFont returns -1 as the pixel size when the font was set in points, so the point size is the
    // fallback.
    const double iconSize = caption.font.pixelSize() > 0 ? caption.font.pixelSize() + 1 : caption.font.pointSizeF() + 1;
    double cx = x;
    const double secondTop = top + line;
    const std::vector<TideHitDetailPart> parts = tideHitDetailParts(this, hit, compact);
    for (std::size_t p = 0; p < parts.size(); ++p) {
      if (p > 0) {
        const QString separator = tideHitSeparator(compact);
        painter.drawText(QRectF(cx, secondTop, 200, line), Qt::AlignLeft | Qt::AlignVCenter, separator);
        cx += captionMetrics.horizontalAdvance(separator);
      }
      platform::ui::paintMaterialIcon(painter, QRectF(cx, secondTop, iconSize, line), parts[p].icon,
                                      parts[p].accent ? colors.accent : caption.color, iconSize);
      cx += iconSize;
      if (!parts[p].text.isEmpty()) {
        painter.drawText(QRectF(cx, secondTop, std::max(0.0, right - cx), line), Qt::AlignLeft | Qt::AlignVCenter,
                         captionMetrics.elidedText(parts[p].text, Qt::ElideRight, std::max(0.0, right - cx)));
        // Advances by the full width even if the text was elided. The position then lies past the
        // right limit, so later texts get a width of 0 and later icons are clipped.
        cx += captionMetrics.horizontalAdvance(parts[p].text);
      }
    }
    // When the height did not fit on the first line it follows the details here, with a gap only
    // if there are any.
    if (compact) {
      if (!parts.empty()) cx += kDetailsGap;
      painter.drawText(QRectF(cx, secondTop, std::max(0.0, right - cx), line), Qt::AlignLeft | Qt::AlignVCenter,
                       heightText);
    }
    // The clip must be lifted before the bell is drawn, which lies in the strip it excludes, and
    // before the next row's shade, which spans the full width.
    painter.setClipping(false);
    platform::ui::paintMaterialIcon(painter,
                                    QRectF(width() - kInset - kBellWidth, row.top(), kBellWidth, metrics.rowExtent),
                                    "notifications_none", colors.dimText, 18);
  }
}

bool TideHitRows::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const std::optional<std::pair<int, bool>> at = hitAt(help->pos());
    if (at && at->second) {
      QToolTip::showText(help->globalPos(), common::viewMessage(this, "tide_remind"), this);
    } else {
      // Hides a tooltip still showing from a bell when the pointer rests elsewhere.
      QToolTip::hideText();
    }
    return true;
  }
  return QWidget::event(event);
}

void TideHitRows::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const std::optional<std::pair<int, bool>> at = hitAt(event->position().toPoint());
  if (!at) return;
  // The bell and the rest of the row are exclusive: a tap on the bell does not select the row as
  // well.
  at->second ? list_.tapBell(at->first) : list_.tapRow(at->first);
}

}  // namespace orvane::weather
