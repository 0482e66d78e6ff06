/*
 * Shows one time window of a day as two clock times that can be tapped, and steps through the
 * others. LegendTimeRow takes its content once, settles which window is selected, and rebuild()
 * then fills the layout from that state; switchWindow() only moves the index and rebuilds. The
 * index sits in a shared LegendTimeSelection, so a row created later with the same object
 * continues where this one stopped. A tap travels from the chip straight to onChoose with the
 * chip's date-time.
 */
#include "map/legend/legend_time_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayoutItem>
#include <QMouseEvent>
#include <QPainter>
#include <utility>

#include "common/format/date_formatters.h"
#include "common/format/view_format_context.h"
#include "common/l10n/message_lookup.h"
#include "map/legend/legend_row_view.h"
#include "platform/ui/theme.h"

namespace orvane::map {

namespace {

using platform::ui::Theme;

// The label lets mouse events through to the widget beneath it. Font and colour are read from the
// parent's theme when the label is made.
QLabel* rowText(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setFont(legendTextFont(parent));
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, Theme::of(parent).colors().text);
  label->setPalette(palette);
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  return label;
}

}  // namespace

base::DateTime legendDateAtMinute(const base::DateTime& date, int minute) {
  // The whole minute of the day is passed as the minute of hour 0, relying on local() to carry it
  // into hours: 390 stands for 06:30. The time of day held in `date` is dropped.
  return base::DateTime::local(date.year(), date.month(), date.day(), 0, minute);
}

LegendTimeChip::LegendTimeChip(const base::DateTime& time, QString text,
                               std::function<void(const base::DateTime&)> action, QWidget* parent)
    : QWidget(parent), time_(time), text_(std::move(text)), action_(std::move(action)) {
  // Must come before the fixed size is set, since sizeHint() measures the text with the widget's
  // own font.
  setFont(legendTextFont(this));
  setCursor(Qt::PointingHandCursor);
  setAccessibleName(text_);
  setFixedSize(sizeHint());
}

QSize LegendTimeChip::sizeHint() const {
  const QFontMetrics metrics(font());
  // Leaves 1 px at each side and 3 px above and below; paintEvent takes the same margins off
  // again.
  return {metrics.horizontalAdvance(text_) + 2, metrics.height() + 6};
}

void LegendTimeChip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor accent = Theme::of(this).colors().accent;
  QColor ink = accent;
  ink.setAlpha(140);
  QFont underlined = font();
  underlined.setUnderline(false);
  painter.setFont(underlined);
  painter.setPen(ink);
  const QRect box = rect().adjusted(1, 3, -1, -3);
  painter.drawText(box, Qt::AlignCenter, text_);
  // The underline in the full accent colour, under the text's baseline.
  const QFontMetrics metrics(font());
  // The box is as high as the font, so the centring term is 0 at the fixed size: with an ascent of
  // 11 the line lies at 3 + 11 + 1 = 15.
  const int baseline = box.top() + (box.height() - metrics.height()) / 2 + metrics.ascent() + 1;
  painter.setPen(QPen(accent, 1));
  // The half pixel centres the 1 px pen on one pixel row. QRect::right() is the last pixel inside,
  // hence the + 1 to reach the box's edge.
  painter.drawLine(QPointF(box.left(), baseline + 0.5), QPointF(box.right() + 1, baseline + 0.5));
}

// Accepting the press keeps it from going on to the parent and makes this chip the one that
// receives the release.
void LegendTimeChip::mousePressEvent(QMouseEvent* event) { event->accept(); }

void LegendTimeChip::mouseReleaseEvent(QMouseEvent* event) {
  // Sliding off the chip before letting go cancels the tap.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    event->accept();
    if (action_) action_(time_);
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

LegendTimeRow::LegendTimeRow(LegendTimeRowContent content, QWidget* parent)
    : QWidget(parent), content_(std::move(content)) {
  setObjectName(QString::fromStdString("legend-" + content_.kindId + "-time-row"));
  layout_ = new QHBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(0);
  // Without a shared selection the row makes its own, so the code below and selectedIndex() can
  // use the pointer unchecked.
  if (!content_.selection) content_.selection = std::make_shared<LegendTimeSelection>();
  LegendTimeSelection& selection = *content_.selection;
  // An unset optional differs from any list, even an empty one, so a fresh selection always goes
  // through the choice. The windows are stored with the index so that the next row can tell
  // whether it still applies.
  if (selection.windows != content_.windows) {
    selection.windows = content_.windows;
    selection.index = selectedBowWindow(content_.windows, content_.currentMinute);
  }
  rebuild();
}

void LegendTimeRow::switchWindow() {
  if (content_.windows.empty()) return;
  LegendTimeSelection& selection = *content_.selection;
  // Wraps around: with two windows, index 1 goes back to 0.
  selection.index = (selection.index + 1) % content_.windows.size();
  rebuild();
}

void LegendTimeRow::rebuild() {
  while (QLayoutItem* item = layout_->takeAt(0)) {
    // Deleted later and not at once, because rebuild() can run from the click of the switch button
    // that is being removed here. Layout items are not QObjects and spacers have no widget, so the
    // item itself is deleted directly.
    if (QWidget* widget = item->widget()) widget->deleteLater();
    delete item;
  }
  if (content_.windows.empty()) {
    QLabel* text = rowText(content_.title + QStringLiteral(" · ") +
                               QString::fromStdString(common::appMessagesOf(this)->message("hmleg_bow_none_today")),
                           this);
    text->setObjectName("legend-time-none");
    text->setWordWrap(true);
    layout_->addWidget(text, 1);
    return;
  }
  // Keeps a shared index inside the list; the early return above guarantees that size() - 1 does
  // not wrap.
  const std::size_t index = std::min(content_.selection->index, content_.windows.size() - 1);
  const BowWindow window = content_.windows[index];
  QLabel* title = rowText(content_.title + QStringLiteral(" · "), this);
  title->setMinimumWidth(0);
  // Ignoring the title's own width lets it take what the chips leave, so in a narrow legend the
  // title gets cut and not the times.
  title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  layout_->addWidget(title, 1);
  const common::FormatContext format = common::formatContextOf(this);
  const auto chip = [&](int minute) {
    const base::DateTime time = legendDateAtMinute(content_.date, minute);
    auto* view = new LegendTimeChip(time, QString::fromStdString(common::formatClockTime(format, time)),
                                    content_.onChoose, this);
    // The minute is part of the name, which tells the two chips of a window apart.
    view->setObjectName(QString::fromStdString("legend-" + content_.kindId + "-time-" + std::to_string(minute)));
    return view;
  };
  layout_->addWidget(chip(window.startMinute));
  layout_->addWidget(rowText(QStringLiteral("–"), this));
  layout_->addWidget(chip(window.endMinute));
  if (content_.windows.size() >= 2) {
    layout_->addSpacing(4);
    layout_->addWidget(new LegendIconButtonView(
        {.icon = "swap_horiz_rounded",
         .colour = Theme::of(this).colors().accent,
         .tooltip = QString::fromStdString(common::appMessagesOf(this)->message("hmleg_bow_switch_window")),
         .action = [this] { switchWindow(); },
         .id = "legend-" + content_.kindId + "-switch"},
        this));
  }
}

}  // namespace orvane::map
