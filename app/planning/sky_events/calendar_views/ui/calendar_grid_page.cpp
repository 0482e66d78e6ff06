/*
 * Draws one page of day cells from a fixed model and turns a left click into a picked date.
 * Painting and hit testing share the same cell geometry, so what is drawn in a cell and what a
 * click there picks stay in step. Under the day number comes a mark chosen by the calendar kind:
 * event icons, a data source's own mark, or the built-in night and moon marks when no source is
 * set. The model does not change after construction; new content means a new page.
 */
#include "planning/sky_events/calendar_views/ui/calendar_grid_page.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <cmath>

#include "planning/sky_events/calendar_views/calendar_day_marks.h"
#include "planning/sky_events/calendar_views/core/calendar_grid_layout.h"
#include "planning/sky_events/calendar_views/ui/calendar_text_style.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

namespace {
constexpr double kRowGap = 4;
constexpr double kMarkHeight = 20;
const QColor kStarColour = QColor(0xFF, 0xC9, 0x3C);
const QColor kDotColour = QColor(0x4E, 0xD4, 0x7A);
}  // namespace

// The fixed height counts a gap after each row, the last one included, and is rounded up: five
// rows of 44.5 take 5 * 48.5 = 242.5, so 243.
CalendarGridPage::CalendarGridPage(CalendarGridPageModel model, QWidget* parent)
    : QWidget(parent), model_(std::move(model)) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFixedHeight(static_cast<int>(std::ceil(calendarGridRows(model_.weekView) * (cellHeight() + kRowGap))));
  platform::ui::Theme::repaintOnChange(this);
}

// Measures the bold weight, which today and the selected day use, so a cell's height does not
// depend on which day is highlighted.
double CalendarGridPage::cellHeight() const {
  const QFontMetricsF metrics(calendarFont(this, 1.0, 700));
  return calendarCellHeight(model_.weekView, metrics.boundingRect(QStringLiteral("31")).height());
}

// Cells run on by date without a break at the month's end: row 1, column 2 is nine days after the
// first cell.
base::CalendarDate CalendarGridPage::dateAt(int row, int column) const { return model_.firstCell.addDays(7 * row + column); }

// Columns split the width evenly without rounding, while rows are spaced by cell height plus gap:
// at width 350 and cell height 40, row 2, column 3 starts at (150, 88).
QRectF CalendarGridPage::cellRect(int row, int column) const {
  const double w = width() / 7.0;
  return {column * w, row * (cellHeight() + kRowGap), w, cellHeight()};
}

// A point in the gap between two rows gives no date. On an edge shared by two columns the left
// cell wins, because QRectF::contains counts edges as inside and the scan runs from left to right.
std::optional<base::CalendarDate> CalendarGridPage::dateAtPoint(QPointF at) const {
  for (int r = 0; r < calendarGridRows(model_.weekView); ++r) {
    for (int c = 0; c < 7; ++c) {
      if (cellRect(r, c).contains(at)) return dateAt(r, c);
    }
  }
  return std::nullopt;
}

QSize CalendarGridPage::sizeHint() const {
  return {7 * 48, static_cast<int>(std::ceil(calendarGridRows(model_.weekView) * (cellHeight() + kRowGap)))};
}

// Picking can make the owner replace this page while the handler is still running, so nothing here
// touches the page after the callback.
void CalendarGridPage::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const auto date = dateAtPoint(event->position());
  if (date && model_.onPick) model_.onPick(*date);
}

void CalendarGridPage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  for (int r = 0; r < calendarGridRows(model_.weekView); ++r) {
    for (int c = 0; c < 7; ++c) paintCell(painter, cellRect(r, c), dateAt(r, c));
  }
}

void CalendarGridPage::paintCell(QPainter& painter, const QRectF& cell, const base::CalendarDate& date) {
  const auto& colors = platform::ui::Theme::of(this).colors();
  // In the week view no day is dimmed, even when the week spans two months.
  const bool inMonth = model_.weekView || date.sameMonthAs(model_.month);
  const bool isToday = date == model_.today;
  const bool selected = date == model_.selectedDay;
  if (selected) {
    painter.setPen(QPen(colors.accent, 1.6));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(cell.adjusted(1, 1, -1, -1), 12, 12);
  }

  const QFont numberFont = calendarFont(this, 1.0, isToday || selected ? 700 : 500);
  const QFontMetricsF metrics(numberFont);
  const QString number = QString::number(date.day);
  const double numberHeight = metrics.height();
  // Number, 2 of space and the mark are centred as one block: a number 16 high makes a block of
  // 38, which starts 4 below the top of a cell 46 high. The mark's room is reserved even when
  // there is none, so numbers of equal height stay level along a row.
  const double block = numberHeight + 2 + kMarkHeight;
  const double top = cell.top() + (cell.height() - block) / 2.0;
  const double numberWidth = metrics.horizontalAdvance(number);
  const double numberLeft = cell.center().x() - numberWidth / 2.0;
  painter.setFont(numberFont);
  // Today's accent colour takes precedence over dimming, so today stands out even on a
  // neighbouring month's page.
  painter.setPen(isToday ? colors.accent : inMonth ? colors.text : platform::ui::withAlpha(colors.dimText, 0.45));
  painter.drawText(QPointF(numberLeft, top + metrics.ascent()), number);
  if (model_.planDayKeys.count(date.dayKey())) {
    // A day with a saved plan: its number is underlined in the accent colour.
    const double y = top + metrics.ascent() + metrics.underlinePos() + 1.75;
    // The offset of 1.75 is half the pen's width, so the stroke's upper edge, not its middle, lies
    // at the font's underline position.
    painter.setPen(QPen(colors.accent, 3.5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(numberLeft, y), QPointF(numberLeft + numberWidth, y));
  }

  const QRectF mark(cell.left(), top + numberHeight + 2, cell.width(), kMarkHeight);
  switch (model_.kind) {
    case CalendarKind::events: {
      const auto it = model_.eventIcons.find(date.dayKey());
      if (it == model_.eventIcons.end()) break;
      // The row's count must not exceed the number of painters passed in, because it is used to
      // index them below.
      const CellIconRow row = cellIconRow(static_cast<int>(it->second.size()));
      // There is one gap fewer than icons: three icons of 14 with gaps of 2 take 46, so the first
      // starts 23 left of the centre.
      const double total = row.count * row.size + (row.count - 1) * row.gap;
      double x = mark.center().x() - total / 2.0;
      for (int i = 0; i < row.count; ++i) {
        const QRectF box(x, mark.center().y() - row.size / 2.0, row.size, row.size);
        if (it->second[i]) it->second[i](painter, box, row.size);
        x += row.size + row.gap;
      }
      break;
    }
    case CalendarKind::night: {
      if (model_.source) {
        paintSourceMark(painter, mark, date, selected);
        break;
      }
      const CalendarDayData* data = nullptr;
      if (model_.pageData) {
        const auto found = model_.pageData->find(date.dayKey());
        if (found != model_.pageData->end()) data = found->second.get();
      }
      paintNightMark(painter, mark, data);
      break;
    }
    case CalendarKind::moon: {
      if (model_.source) {
        paintSourceMark(painter, mark, date, selected);
        break;
      }
      if (!model_.pageData) break;
      const auto found = model_.pageData->find(date.dayKey());
      if (found == model_.pageData->end()) break;
      // Data of another type, or a null entry, fails the cast and leaves the cell without a
      // picture.
      if (const auto* moon = dynamic_cast<const MoonCalendarDayData*>(found->second.get())) {
        moon->paintPhasePicture(painter, QRectF(mark.center().x() - 8, mark.center().y() - 8, 16, 16));
      }
      break;
    }
    case CalendarKind::aurora:
    case CalendarKind::weather: {
      if (model_.source) paintSourceMark(painter, mark, date, selected);
      break;
    }
  }
}

// Callers check that the source is set. A day without data is still passed on, as null, and the
// painter's state is restored so that the source's pens or clips do not leak into later cells.
void CalendarGridPage::paintSourceMark(QPainter& painter, const QRectF& mark, const base::CalendarDate& date,
                                       bool selected) const {
  const CalendarDayData* data = nullptr;
  if (model_.pageData) {
    const auto found = model_.pageData->find(date.dayKey());
    if (found != model_.pageData->end()) data = found->second.get();
  }
  painter.save();
  model_.source->paintCellMark(painter, mark, data, selected);
  painter.restore();
}

void CalendarGridPage::paintNightMark(QPainter& painter, const QRectF& box, const CalendarDayData* data) {
  const auto* night = dynamic_cast<const NightCalendarDayData*>(data);
  // Without night data the cell keeps an empty box 12 high.
  if (!night) return;
  const int stars = nightStarCount(night->moonlessDarkMinutes);
  const int dots = nightDotCount(night->darkCoreUpMinutes);
  // Two rows of 9 with 2 between them fill the mark's height of 20; three columns of 10 explain
  // the shift of 15 to the left.
  const double rowsHeight = 9 + 2 + 9;
  const double top = box.center().y() - rowsHeight / 2.0;
  const double left = box.center().x() - 15;
  // Three stars and three dots are drawn whatever the counts, and the counts set how many are at
  // full strength: with two stars, the third is painted at 0.22.
  for (int i = 0; i < 3; ++i) {
    const QRectF starBox(left + 10 * i, top, 10, 9);
    platform::ui::paintMaterialIcon(painter, starBox, "star", platform::ui::withAlpha(kStarColour, i < stars ? 1.0 : 0.22),
                                    8);
    const QRectF dotBox(left + 10 * i, top + 11, 10, 9);
    painter.setPen(Qt::NoPen);
    painter.setBrush(platform::ui::withAlpha(kDotColour, i < dots ? 1.0 : 0.22));
    painter.drawEllipse(dotBox.center(), 2.5, 2.5);
  }
}

}  // namespace orvane::planning
