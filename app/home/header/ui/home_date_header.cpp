/*
 * Shows the planning date as four stacked texts that follow the sun-event timeline. Being shown
 * leads to attach, which finds the timeline, listens to it and calls rebuild; timeline notices,
 * theme changes and new messages lead to rebuild too. It stores texts and styles in painters_, and
 * when one of them differs it wraps the notes again and asks for a new size and a repaint.
 * sizeHint and paintEvent work from the stored painters and note lines, so they must measure rows
 * in the same way.
 */
#include "home/header/ui/home_date_header.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "common/format/date_labels.h"
#include "common/format/view_format_context.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/cards/sky_state_scope.h"
#include "home/header/day_notes.h"
#include "platform/core/async.h"
#include "platform/ui/theme.h"

namespace orvane::home {
namespace {

using platform::ui::Theme;

QString qText(const std::string& text) { return QString::fromStdString(text); }

// Indices into painters_; they must match the order in which rebuild lists the four labels.
enum Painter { kNotes, kMonth, kDay, kBottom };

}  // namespace

DateHeaderTexts buildDateHeaderTexts(const common::FormatContext& format, const common::AppLocalizations& cards,
                                     const common::SunEventTimeline& timeline) {
  const base::DateTime& date = timeline.date();
  const CalendarDayNotes notes =
      calendarDayNotes(date, format.localeName, timeline.latitude(), timeline.longitude(), cards);
  return {.notes = joinDayNotes(dayNotesInOrder(notes), format.localeName),
          .monthLine = common::dayCardTopLabel(format, date),
          .dayNumber = common::dayCardDayNumber(format, date),
          .bottomLine = common::dayCardBottomLabel(format, date)};
}

// Lets QTextLayout find the breaks and copies out the text of each line. Empty text, no width or
// no lines allowed gives an empty list.
std::vector<QString> wrappedLines(const QString& text, const QFont& font, double width, int maxLines) {
  std::vector<QString> lines;
  if (text.isEmpty() || maxLines <= 0 || width <= 0) return lines;
  QTextLayout layout(text, font);
  layout.beginLayout();
  while (true) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(width);
    // With four lines allowed, this holds once three are stored: the fourth starts where the
    // layout broke and takes all that remains. A rest that fits is kept whole, and line breaks in
    // it become spaces.
    if (static_cast<int>(lines.size()) == maxLines - 1) {
      // The last line that fits takes the rest of the text, cut with an ellipsis.
      const QString rest = text.mid(line.textStart()).simplified();
      lines.push_back(QFontMetricsF(font).elidedText(rest, Qt::ElideRight, width));
      break;
    }
    lines.push_back(text.mid(line.textStart(), line.textLength()).trimmed());
  }
  layout.endLayout();
  return lines;
}

HomeDateHeader::HomeDateHeader(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("homeDateHeader"));
  // Four blank painters let rebuild compare by index the first time, and let sizeHint run before
  // any text is known.
  painters_.resize(4);
  // Fonts and colours are stored in the painters, so a theme change has to rebuild them. Before
  // attach has found a timeline, rebuild does nothing.
  Theme::repaintOnChange(this, [this] { rebuild(); });
}

bool HomeDateHeader::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  // A new parent can bring another timeline. A header that is hidden at that moment attaches at
  // its next show instead.
  if (event->type() == QEvent::Show || (event->type() == QEvent::ParentChange && isVisible())) attach();
  // New messages or locale: every text is read again.
  if ((event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange) && timeline_ != nullptr) {
    rebuild();
  }
  return handled;
}

void HomeDateHeader::attach() {
  common::SunEventTimeline& timeline = common::sunEventTimelineIn(this);
  // Being shown again under the same timeline adds no second listener and builds nothing anew.
  if (&timeline == timeline_) return;
  timeline_ = &timeline;
  timelineListener_ = timeline.addListener([this] { rebuild(); });
  // A timeline that was never computed is computed now; its notice rebuilds.
  if (!timeline.computed()) platform::runDetached(common::ensureSunEventTimeline(timeline));
  // The texts need just the timeline's date and place, so they are set here without waiting for
  // the computation.
  rebuild();
}

void HomeDateHeader::rebuild() {
  if (timeline_ == nullptr) return;
  texts_ = buildDateHeaderTexts(common::formatContextOf(this), *common::appLocalizationsOf(this), *timeline_);
  const Theme& theme = Theme::of(this);
  const QColor text = theme.colors().text;
  std::vector<PanelLabelPainter> next = {
      {qText(texts_.notes), theme.font(1.0), theme.colors().dimText},
      {qText(texts_.monthLine), theme.font(kLineScale, 500), text},
      {qText(texts_.dayNumber), theme.font(kDayNumberScale, 300), text},
      {qText(texts_.bottomLine), theme.font(kLineScale), text},
  };
  bool repaint = false;
  // The comparison must come before the move below, which overwrites the previous painters.
  for (std::size_t i = 0; i < next.size(); ++i) repaint = repaint || next[i].shouldRepaint(painters_[i]);
  painters_ = std::move(next);
  if (!repaint) return;
  ++repaintRequests_;
  // The notes are wrapped before the geometry update because sizeHint counts the lines in
  // noteLines_.
  layoutNotes();
  updateGeometry();
  update();
}

double HomeDateHeader::notesWidth() const {
  // Half the screen, but never more than the header itself: on a screen 1920 wide a header of 300
  // gives 300, while on one 800 wide a header of 600 gives 400.
  const QScreen* shown = screen();
  const double half = shown != nullptr ? shown->geometry().width() / 2.0 : width();
  return std::max(0.0, std::min(half, static_cast<double>(width())));
}

void HomeDateHeader::layoutNotes() {
  noteLines_ = wrappedLines(painters_[kNotes].text, painters_[kNotes].font, notesWidth(), kNotesMaxLines);
}

void HomeDateHeader::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The line breaks depend on the width, so they are found again at each new size.
  layoutNotes();
}

QSize HomeDateHeader::sizeHint() const {
  double height = 0;
  // Must equal the row height in paintEvent. Three note lines in a font 20 high take 3 * 20 * 1.15
  // = 69.
  const double notesLine = QFontMetricsF(painters_[kNotes].font).height() * kNotesLineHeight;
  height += notesLine * static_cast<double>(noteLines_.size());
  for (int part : {kMonth, kDay, kBottom}) height += QFontMetricsF(painters_[part].font).height();
  return {240, static_cast<int>(std::ceil(height))};
}

void HomeDateHeader::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::TextAntialiasing);
  // Resolves the leading edge to left or right according to the layout direction.
  const Qt::Alignment leading = QStyle::visualAlignment(layoutDirection(), Qt::AlignLeading);
  const double full = width();
  double y = 0;
  // One line of a painter at the leading edge, cut to `lineWidth`.
  const auto drawLine = [&](const PanelLabelPainter& label, const QString& text, double lineWidth, double lineHeight) {
    painter.setFont(label.font);
    painter.setPen(label.color);
    const QString shown = QFontMetricsF(label.font).elidedText(text, Qt::ElideRight, lineWidth);
    // In a right-to-left layout a narrow line is shifted to end at the right edge: the month line,
    // 190 wide in a header of 300, starts at 110.
    const double x = leading & Qt::AlignRight ? full - lineWidth : 0;
    painter.drawText(QRectF(x, y, lineWidth, lineHeight), int(leading | Qt::AlignVCenter), shown);
    // y carries over from call to call, so the order of the calls below is the order on screen.
    y += lineHeight;
  };
  const double notesLine = QFontMetricsF(painters_[kNotes].font).height() * kNotesLineHeight;
  for (const QString& line : noteLines_) drawLine(painters_[kNotes], line, notesWidth(), notesLine);
  const auto height = [](const PanelLabelPainter& label) { return QFontMetricsF(label.font).height(); };
  drawLine(painters_[kMonth], painters_[kMonth].text, std::min(kMonthLineMaxWidth, full), height(painters_[kMonth]));
  drawLine(painters_[kDay], painters_[kDay].text, full, height(painters_[kDay]));
  drawLine(painters_[kBottom], painters_[kBottom].text, full, height(painters_[kBottom]));
}

}  // namespace orvane::home
