/*
 * Draws the bar of calendar kinds with its legend button, and the description that fades in
 * beneath it. Both widgets hold a reference to the shared AstroCalendarState, which must outlive
 * them, and take up its changes only when refresh is called. A click on a chip changes the state
 * and leaves the chips alone; the next refresh replaces them all. The description's refresh picks
 * the text and starts a fade, and the animation's listener then repaints the widget and hides it
 * at the end. The free functions supply the texts, for the legend sheet too.
 */
#include "planning/sky_events/calendar/ui/calendar_tab_bar.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QTextLayout>

#include "common/l10n/view_message.h"
#include "common/widgets/controls/shared_controls.h"
#include "platform/ui/animation.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

namespace {

// Used for the chip's size hint, its painting and the icons made in refresh, so the three agree.
constexpr int kSegmentIcon = 18;
constexpr int kDescriptionMaxWidth = 760;
constexpr int kDescriptionLines = 4;

QString kindNameForLegend(CalendarKind kind, const QWidget* context) {
  switch (kind) {
    case CalendarKind::weather:
      return common::viewMessage(context, "title_weather");
    case CalendarKind::aurora:
      return common::viewMessage(context, "text_aurora");
    case CalendarKind::night:
      return common::viewMessage(context, "calx_type_night");
    case CalendarKind::moon:
      return common::viewMessage(context, "body_moon");
    case CalendarKind::events:
      // calendarKindLegendTitle answers for the events kind before it asks for a name, so no name
      // is needed here.
      break;
  }
  return {};
}

}  // namespace

QString calendarKindLabel(const AstroCalendarState& state, CalendarKind kind, const QWidget* context) {
  // The events kind has a fixed message and is never looked up among the data sources. For another
  // kind a missing source gives an empty text.
  if (kind == CalendarKind::events) return common::viewMessage(context, "calx_type_sky");
  const auto source = state.dataSourceOf(kind);
  return source ? source->label(context) : QString();
}

QString calendarKindDescription(const AstroCalendarState& state, CalendarKind kind, const QWidget* context) {
  if (kind == CalendarKind::events) return common::viewMessage(context, "calx_type_sky_desc");
  const auto source = state.dataSourceOf(kind);
  return source ? source->description(context) : QString();
}

QString calendarKindLegendTitle(CalendarKind kind, const QWidget* context) {
  if (kind == CalendarKind::events) return common::viewMessage(context, "astro_legend_title");
  return common::viewMessage(context, "calx_legend_title", {{"calendar", kindNameForLegend(kind, context).toStdString()}});
}

// Whether the chip is current is fixed for its lifetime, so a new selection needs new chips.
CalendarTabChip::CalendarTabChip(CalendarKind kind, QString label, QIcon icon, bool current, QWidget* parent)
    : QAbstractButton(parent), kind_(kind), current_(current) {
  setText(std::move(label));
  setIcon(std::move(icon));
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  platform::ui::Theme::repaintOnChange(this);
}

QSize CalendarTabChip::sizeHint() const {
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const QFontMetrics metrics(theme.font(0.9, current_ ? 700 : 600));
  // Left margin 12, icon 18, gap 6, text, right margin 14: a text 60 wide gives a chip of 110 by
  // 36. The font weight must match paintEvent, as the bold text of the current chip is wider.
  return {12 + kSegmentIcon + 6 + metrics.horizontalAdvance(text()) + 14, 36};
}

void CalendarTabChip::paintEvent(QPaintEvent*) {
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const auto& colours = theme.colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Half a pixel inwards on each side, so the outline of width 1 falls on whole pixels and is not
  // cut off at the widget's edge.
  const QRectF body = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.setPen(QPen(current_ ? colours.accent : colours.border, 1));
  painter.setBrush(current_ ? colours.accentSoft : QColor(Qt::transparent));
  painter.drawRoundedRect(body, body.height() / 2, body.height() / 2);
  const QColor foreground = current_ ? colours.accent : colours.text;
  const QRect iconBox(12, (height() - kSegmentIcon) / 2, kSegmentIcon, kSegmentIcon);
  icon().paint(&painter, iconBox);
  painter.setPen(foreground);
  painter.setFont(theme.font(0.9, current_ ? 700 : 600));
  // QRect::right() is the last column inside the box, here 29, so adding 7 starts the text at 36,
  // which is the 12 + 18 + 6 of the size hint.
  painter.drawText(QRect(iconBox.right() + 7, 0, width() - iconBox.right() - 7, height()),
                   Qt::AlignVCenter | Qt::AlignLeft, text());
}

CalendarTabBar::CalendarTabBar(AstroCalendarState& state, std::function<void()> openLegend, QWidget* parent)
    : QWidget(parent), state_(state) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(12, 4, 8, 4);
  layout->setSpacing(4);
  scroll_ = new QScrollArea(this);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setWidgetResizable(true);
  // Holds a chip of 36 and the row's margins of 4 above and below.
  scroll_->setFixedHeight(44);
  scroll_->viewport()->setAutoFillBackground(false);
  scroll_->setStyleSheet("QScrollArea { background: transparent; }");
  row_ = new QWidget;
  row_->setAutoFillBackground(false);
  auto* rowLayout = new QHBoxLayout(row_);
  rowLayout->setContentsMargins(0, 4, 0, 4);
  rowLayout->setSpacing(8);
  scroll_->setWidget(row_);
  layout->addWidget(scroll_, 1);

  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  info_ = new common::widgets::RoundIconButton(
      "info_outline", std::move(openLegend),
      {.background = QColor(Qt::transparent), .foreground = theme.colors().dimText, .iconSize = 20}, this);
  layout->addWidget(info_);
  // Comes last because refresh fills the row and sets the tooltip of the info button, so both must
  // exist.
  refresh();
}

void CalendarTabBar::refresh() {
  for (CalendarTabChip* segment : segments_) {
    segment->hide();  // gone from sight now, deleted after this turn
    // Deletion is put off because a refresh may be reached from a chip's own click handler, and
    // that chip must survive until its signal has been delivered.
    segment->deleteLater();
  }
  segments_.clear();
  // The cast holds because the constructor gives the row a QHBoxLayout. Emptying the layout
  // removes the old stretch as well; deleting an item does not delete the chip it stands for.
  auto* rowLayout = static_cast<QHBoxLayout*>(row_->layout());
  while (QLayoutItem* item = rowLayout->takeAt(0)) delete item;
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  for (const CalendarKind kind : state_.offeredKinds()) {
    const bool current = kind == state_.kind();
    const QColor colour = current ? theme.colors().accent : theme.colors().text;
    QIcon icon;
    // The events kind has no data source, so its icon is named here. Another kind without a source
    // keeps an empty icon.
    if (kind == CalendarKind::events) {
      icon = platform::ui::materialQIcon("article_outlined", colour, kSegmentIcon);
    } else if (const auto source = state_.dataSourceOf(kind)) {
      icon = source->icon(colour, kSegmentIcon);
    }
    auto* segment = new CalendarTabChip(kind, calendarKindLabel(state_, kind, this), icon, current, row_);
    // The kind is captured by value, since the loop variable is gone by the time of the click.
    connect(segment, &QAbstractButton::clicked, this, [this, kind] { state_.selectCalendarKind(kind); });
    rowLayout->addWidget(segment);
    segments_.push_back(segment);
  }
  // Added anew on every refresh, after the last chip, to keep the chips at the left.
  rowLayout->addStretch(1);
  // The new chips take their places before anything paints them.
  rowLayout->activate();
  info_->setToolTip(calendarKindLegendTitle(state_.kind(), this));
}

struct CalendarKindDescription::Fade {
  platform::ui::Animation animation{platform::ui::Motion{std::chrono::milliseconds(160)}};
  // Declared after the animation and therefore destroyed before it.
  platform::ListenerHandle listener;
};

CalendarKindDescription::CalendarKindDescription(AstroCalendarState& state, QWidget* parent)
    : QWidget(parent), state_(state), fade_(std::make_unique<Fade>()) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  // Testing shown_ as well as the value keeps the widget visible at the start of a fade-in, when
  // the value is still 0.
  fade_->listener = fade_->animation.addListener([this] {
    update();
    // A finished fade-out gives its room back.
    setVisible(fade_->animation.value() > 0 || shown_);
  });
  setVisible(false);
  refresh();
}

// Defined here, where Fade is a complete type, as the unique_ptr needs for deleting it.
CalendarKindDescription::~CalendarKindDescription() = default;

void CalendarKindDescription::refresh() {
  const bool show =
      state_.descriptionVisible() && state_.describedKind().has_value() && state_.view() != CalendarView::day;
  // Set before the early returns, so the text follows the kind even while visibility stays the
  // same. With no described kind the old text is kept, which gives a fade-out something to draw.
  if (state_.describedKind()) text_ = calendarKindDescription(state_, *state_.describedKind(), this);
  if (state_.view() == CalendarView::day) {
    // The events view hides it at once.
    shown_ = false;
    // shown_ is already false at this point, so a listener call caused by this change finds
    // nothing that would keep the widget visible.
    fade_->animation.setValue(0);
    setVisible(false);
    return;
  }
  // Without this check each refresh would set the fade going again.
  if (show == shown_) return;
  shown_ = show;
  if (show) {
    setVisible(true);
    updateGeometry();
    fade_->animation.forward();
  } else {
    fade_->animation.reverse();
  }
}

// Measures the wrapped text at the present width, with a floor of 200 for a widget not yet laid
// out, and counts at most four lines. Three lines of font height 16 give 3 * 20 + 8 = 68; the 8 is
// the space of 4 above and below that paintEvent leaves.
QSize CalendarKindDescription::sizeHint() const {
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const QFontMetricsF metrics(theme.font(0.85));
  const double width = std::min<double>(kDescriptionMaxWidth, std::max(200, this->width()) - 32);
  const QRectF bounds = metrics.boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap | Qt::AlignHCenter, text_);
  const double lines = std::min<double>(kDescriptionLines, std::ceil(bounds.height() / metrics.lineSpacing()));
  return {kDescriptionMaxWidth, static_cast<int>(std::ceil(lines * metrics.height() * 1.25)) + 8};
}

void CalendarKindDescription::paintEvent(QPaintEvent*) {
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  QPainter painter(this);
  painter.setOpacity(fade_->animation.value());
  painter.setPen(theme.colors().dimText);
  const QFont font = theme.font(0.85);
  painter.setFont(font);
  const double width = std::min<double>(kDescriptionMaxWidth, this->width() - 32);
  // Centres the text column: a widget 1000 wide has 760 for the text and starts it at 120.
  const double left = (this->width() - width) / 2;
  // Lay the text out line by line so the fourth line can end in an ellipsis.
  QTextLayout layout(text_, font);
  // The layout only decides where the lines break; each line is drawn by the painter, at the same
  // 1.25 line height that sizeHint counts with.
  QTextOption option(Qt::AlignHCenter);
  option.setWrapMode(QTextOption::WordWrap);
  layout.setTextOption(option);
  const QFontMetricsF metrics(font);
  const double lineHeight = metrics.height() * 1.25;
  layout.beginLayout();
  double y = 4;
  for (int index = 0; index < kDescriptionLines; ++index) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(width);
    // True only if text remains after the fourth line. If that line starts at 210 and holds 60 of
    // 300 characters, 270 < 300 and it is elided; a text that ends on the fourth line is drawn
    // whole.
    const bool last = index == kDescriptionLines - 1 && line.textStart() + line.textLength() < text_.size();
    if (last) {
      // Takes everything from the line's start, not just the line itself, so that the text is too
      // long for the width and gets its ellipsis.
      const QString rest = metrics.elidedText(text_.mid(line.textStart()), Qt::ElideRight, width);
      painter.drawText(QRectF(left, y, width, lineHeight), Qt::AlignHCenter | Qt::AlignVCenter, rest);
      break;
    }
    // Trimmed because the space at a line break belongs to the line and would push the centred
    // text off the middle.
    painter.drawText(QRectF(left, y, width, lineHeight), Qt::AlignHCenter | Qt::AlignVCenter,
                     text_.mid(line.textStart(), line.textLength()).trimmed());
    y += lineHeight;
  }
  layout.endLayout();
}

}  // namespace orvane::planning
