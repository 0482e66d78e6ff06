/*
 * Shows flares as a scrolling table, newest peak first, with a header above and a count below. The
 * list's constructor does the work: it sorts, measures the peak column once for all rows, then
 * builds the header and one self-painting row per flare. Header and rows follow the same split of
 * the width: a fixed peak column and three equal shares. The list has no update path here; the
 * owner makes a new one for a new highlight and carries the scroll offset from the old list to the
 * new.
 */
#include "weather/sun_imagery/ui/flare_list_view.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <utility>

#include "common/format/date_formatters.h"
#include "common/format/small_values.h"
#include "common/format/view_format_context.h"
#include "common/l10n/view_message.h"
#include "common/widgets/controls/themed_controls.h"
#include "platform/ui/theme.h"
#include "weather/sun_imagery/core/solar_flare.h"

namespace orvane::weather {
namespace {

// Also the header's side margin, so that its labels begin where the row cells begin.
constexpr int kRowPaddingX = 8;
constexpr int kRowPaddingY = 7;
constexpr int kDot = 8;
constexpr int kDotGap = 7;
const QString kDash = QString::fromUtf8("—");

// The widths of the class, region and duration cells: equal shares of what
// the peak column leaves.
int shareWidth(int inner, int peakWidth) { return std::max(0, (inner - peakWidth) / 3); }

}  // namespace

// Used both to measure the peak column and to fill it, so the measured width belongs to the very
// text that is drawn.
QString flarePeakText(const QObject* context, const base::DateTime& peakTime) {
  return QString::fromStdString(common::formatDateAndClockTime(common::formatContextOf(context), peakTime.toLocal()));
}

// A duration needs both ends; with either one missing the cell shows a dash. The length is cut to
// whole minutes before it is formatted.
QString flareDurationText(const QObject* context, const SolarFlare& flare) {
  if (!flare.beginTime || !flare.endTime) return kDash;
  const base::Duration length = flare.endTime->difference(*flare.beginTime);
  return QString::fromStdString(common::formatDurationText(context, base::Duration::minutes(length.inMinutes())));
}

// The texts are built once here and not at each paint. They read flare_, since the parameter has
// been moved from, so flare_ has to stay declared before them in the class.
FlareRow::FlareRow(SolarFlare flare, bool highlighted, int peakWidth, int rowHeight, std::function<void()> onTap,
                   QWidget* parent)
    : QWidget(parent),
      flare_(std::move(flare)),
      highlighted_(highlighted),
      peakWidth_(peakWidth),
      rowHeight_(rowHeight),
      onTap_(std::move(onTap)),
      regionText_(flare_.region ? QString::number(*flare_.region) : kDash),
      durationText_(flareDurationText(parent, flare_)),
      peakText_(flarePeakText(parent, flare_.peakTime)) {
  setObjectName("flareRow");
  setFixedHeight(rowHeight_);
  setCursor(Qt::PointingHandCursor);
}

QSize FlareRow::sizeHint() const { return QSize(320, rowHeight_); }

void FlareRow::paintEvent(QPaintEvent*) {
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  if (highlighted_) {
    painter.setPen(QPen(theme.colors().accentBorder, 1));
    painter.setBrush(theme.colors().accentSoft);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
  }
  const QRect inner = rect().adjusted(kRowPaddingX, kRowPaddingY, -kRowPaddingX, -kRowPaddingY);
  // A row 320 wide has 304 inside its padding; with a peak column of 124, each of the other three
  // cells gets (304 - 124) / 3 = 60.
  const int share = shareWidth(inner.width(), peakWidth_);
  // QRect::center gives a whole pixel index; the added half puts the dot on the middle of that
  // pixel row.
  const double middle = inner.center().y() + 0.5;
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor::fromRgba(flareClassColour(flare_.flareClass)));
  painter.drawEllipse(QPointF(inner.left() + kDot / 2.0, middle), kDot / 2.0, kDot / 2.0);

  const QFont bold = theme.font(1.0, 700);
  const QFont plain = theme.font(1.0, 400);
  // Draws one cell, shortening its text with an ellipsis when it does not fit. A cell squeezed to
  // a negative width counts as 0.
  const auto text = [&](const QRect& box, const QFont& font, const QColor& colour, const QString& value) {
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetrics(font).elidedText(value, Qt::ElideRight, std::max(0, box.width())));
  };
  const int classLeft = inner.left() + kDot + kDotGap;
  // The dot and its gap come out of the class cell's own share: of 60 pixels, 45 remain for the
  // text. The region cell therefore still starts at exactly one share.
  text(QRect(classLeft, inner.top(), share - kDot - kDotGap, inner.height()), bold, theme.colors().text,
       QString::fromStdString(flare_.flareClass));
  text(QRect(inner.left() + share, inner.top(), share, inner.height()), plain, theme.colors().dimText, regionText_);
  text(QRect(inner.left() + 2 * share, inner.top(), share, inner.height()), plain, theme.colors().dimText,
       durationText_);
  // Placed from the right edge; right() is the last pixel inside, hence the 1. Pixels lost when
  // dividing by three end up between duration and peak.
  text(QRect(inner.right() + 1 - peakWidth_, inner.top(), peakWidth_, inner.height()), plain, theme.colors().text,
       peakText_);
}

void FlareRow::mouseReleaseEvent(QMouseEvent* event) {
  // Releasing outside the row cancels the tap, as with a button.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) onTap_();
}

FlareListView::FlareListView(std::vector<SolarFlare> flares, const std::optional<SolarFlare>& highlighted,
                             int scrollOffset, std::function<void(const SolarFlare&)> onTap,
                             std::function<void(int)> onScroll, QWidget* parent)
    : QWidget(parent) {
  setObjectName("flareList");
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // An empty list consists of the message alone: no header, scroll area or count is made.
  if (flares.empty()) {
    auto* none = common::themedLabel(common::viewMessage(this, "sun_flare_none"), this, 0.85, 400,
                                     theme.colors().dimText);
    none->setObjectName("flareNone");
    column->addWidget(none);
    return;
  }
  // Flares with the same peak time keep the order in which they were given.
  std::stable_sort(flares.begin(), flares.end(),
                   [](const SolarFlare& a, const SolarFlare& b) { return a.peakTime > b.peakTime; });

  const QFont base = theme.font(1.0, 400);
  const QFontMetrics metrics(base);
  // The vertical padding takes 14 of the 18 pixels, which leaves the text box 4 pixels taller than
  // the font.
  rowHeight_ = metrics.height() + 18;
  const QString peakHeader = common::viewMessage(this, "sun_col_peak");
  // Starts from the header's text, so the column fits its title even when all the times are
  // narrower.
  int peakWidth = metrics.horizontalAdvance(peakHeader);
  for (const SolarFlare& flare : flares)
    peakWidth = std::max(peakWidth, metrics.horizontalAdvance(flarePeakText(this, flare.peakTime)));
  peakWidth += 4;

  auto* header = new QWidget(this);
  header->setObjectName("flareHeader");
  auto* headerRow = new QHBoxLayout(header);
  headerRow->setContentsMargins(kRowPaddingX, 0, kRowPaddingX, 0);
  headerRow->setSpacing(0);
  for (const char* key : {"sun_col_class", "sun_col_region", "sun_col_duration"}) {
    QLabel* label = common::themedLabel(common::viewMessage(this, key), header, 0.85, 600, theme.colors().dimText, false);
    label->setObjectName(QString::fromLatin1(key));
    headerRow->addWidget(label, 1);
  }
  QLabel* peak = common::themedLabel(peakHeader, header, 0.85, 600, theme.colors().dimText, false);
  peak->setObjectName("sun_col_peak");
  peak->setFixedWidth(peakWidth);
  headerRow->addWidget(peak);
  column->addWidget(header);
  column->addSpacing(6);

  scrollArea_ = new QScrollArea(this);
  scrollArea_->setObjectName("flareScroll");
  scrollArea_->setFrameShape(QFrame::NoFrame);
  scrollArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scrollArea_->setWidgetResizable(true);
  auto* inner = new QWidget(scrollArea_);
  auto* rows = new QVBoxLayout(inner);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(0);
  for (const SolarFlare& flare : flares) {
    // The callback holds copies of onTap and the flare, so it does not depend on the local vector,
    // which is gone after construction. onTap is called without a check, so it must be set.
    auto* row = new FlareRow(flare, highlighted && *highlighted == flare, peakWidth, rowHeight_,
                             [onTap, flare] { onTap(flare); }, inner);
    rows->addWidget(row);
    rows_.push_back(row);
  }
  scrollArea_->setWidget(inner);
  // The rows lie on the card itself (setWidget turns the fill on).
  inner->setAutoFillBackground(false);
  scrollArea_->viewport()->setAutoFillBackground(false);
  // The area is a whole number of rows high, and up to the cap all rows fit, so the scroll bar is
  // switched off.
  const int visible = std::min<int>(static_cast<int>(flares.size()), kMaxVisibleRows);
  if (static_cast<int>(flares.size()) <= kMaxVisibleRows) scrollArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scrollArea_->setFixedHeight(visible * rowHeight_);
  QScrollBar* bar = scrollArea_->verticalScrollBar();
  // The range is known only once the rows are laid out.
  connect(bar, &QScrollBar::rangeChanged, this, [bar, scrollOffset](int, int maximum) {
    if (scrollOffset > 0 && scrollOffset <= maximum && bar->value() == 0) bar->setValue(scrollOffset);
  });
  // Fires on changes only, so a new bar resting at 0 does not overwrite the owner's stored offset
  // before it is restored.
  connect(bar, &QScrollBar::valueChanged, this, [onScroll](int value) {
    if (onScroll) onScroll(value);
  });
  column->addWidget(scrollArea_);
  column->addSpacing(4);
  // Counts every flare in the list, including those scrolled out of view.
  QLabel* count = common::themedLabel(
      common::viewMessage(this, "sun_flare_count", {{"count", static_cast<int>(flares.size())}}), this, 0.72, 400,
      theme.colors().dimText);
  count->setObjectName("flareCount");
  column->addWidget(count);
}

}  // namespace orvane::weather
