/*
 * Draws the pieces of a sectioned sheet's header and turns mouse drags over it into changes of the
 * sheet's extent. Chips don't change the choice themselves: a tap reports a category id, or none
 * for the All chip, and a new row has to be built to show another selection. The drag area feeds
 * each move to the sheet and to a velocity tracker, whose speed at release helps decide whether
 * the sheet closes. Chips and grab bar read the theme whenever they paint, while the group header
 * takes its font and colour once, when built.
 */
#include "common/widgets/sheets/sectioned_sheet_header.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>

#include "common/l10n/view_message.h"
#include "common/widgets/sheets/draggable_sheet.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {

namespace {

// Half the chip height, which makes the ends fully round.
constexpr double kChipRadius = 16;
constexpr int kChipHeight = 32;

// Uses the time stamped on the event, in milliseconds, rather than the time of handling, so a late
// delivery does not distort the measured speed.
platform::ui::AnimationClock::Time eventTime(const QMouseEvent* event) {
  return std::chrono::duration_cast<platform::ui::AnimationClock::Time>(std::chrono::milliseconds(event->timestamp()));
}

}  // namespace

CategoryChip::CategoryChip(QString label, bool selected, std::function<void()> onTap, QWidget* parent)
    : QAbstractButton(parent) {
  setObjectName(QStringLiteral("categoryChip"));
  setText(std::move(label));
  setCheckable(true);
  setChecked(selected);
  setCursor(Qt::PointingHandCursor);
  setAccessibleName(text());
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  if (onTap) connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] { onTap(); });
}

QSize CategoryChip::sizeHint() const {
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  // Measured in the bold weight even for an unselected chip, which is painted lighter, so a chip
  // keeps its width when the selection changes. A label 60 px wide gives 60 + 28 = 88.
  const QFontMetrics metrics(theme.font(0.9, 700));
  return {metrics.horizontalAdvance(text()) + 28, kChipHeight};
}

void CategoryChip::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const platform::ui::ThemeColors& colors = theme.colors();
  const bool selected = isChecked();
  // A one-pixel pen is centred on its path; the half-pixel inset puts the border on whole pixels
  // and inside the widget. A chip 88 wide is outlined from 0.5 to 87.5.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.setPen(QPen(selected ? colors.accent : colors.border, 1));
  painter.setBrush(selected ? platform::ui::withAlpha(colors.accent, 0.18) : colors.surface);
  painter.drawRoundedRect(box, kChipRadius, kChipRadius);
  painter.setFont(theme.font(0.9, selected ? 700 : 500));
  painter.setPen(selected ? colors.accent : colors.text);
  painter.drawText(rect(), Qt::AlignCenter, text());
}

CategoryChipRow::CategoryChipRow(const std::vector<SectionSheetCategory>& categories,
                                 std::optional<std::string> selectedId,
                                 std::function<void(std::optional<std::string>)> onSelect, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("categoryChipRow"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setWidgetResizable(true);
  scroll->setFixedHeight(kChipHeight + 8);
  auto* strip = new QWidget(scroll);
  strip->setAutoFillBackground(false);
  auto* row = new QHBoxLayout(strip);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  // The helper captures by reference as it runs only within the constructor; each chip's callback
  // outlives it and so copies `onSelect` and the id.
  const auto add = [&](const QString& label, bool selected, std::optional<std::string> id) {
    auto* chip = new CategoryChip(label, selected, [onSelect, id] { if (onSelect) onSelect(id); }, strip);
    chips_.push_back(chip);
    row->addWidget(chip);
  };
  add(viewMessage(parent ? static_cast<const QObject*>(parent) : this, "weather_category_all"), !selectedId,
      std::nullopt);
  // An id that matches no category would leave every chip unselected, All included, so the caller
  // should pass none in that case.
  for (const SectionSheetCategory& category : categories) {
    add(category.label, selectedId && *selectedId == category.id, category.id);
  }
  row->addStretch(1);
  scroll->setWidget(strip);
  scroll->viewport()->setAutoFillBackground(false);
  outer->addWidget(scroll);
}

SheetGroupHeader::SheetGroupHeader(const QString& label, QWidget* parent) : QLabel(label, parent) {
  setObjectName(QStringLiteral("sheetGroupHeader"));
  const platform::ui::Theme& theme = platform::ui::Theme::of(parent);
  setFont(theme.font(0.8, 700));
  setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  setContentsMargins(0, 16, 0, 4);
  // The HexArgb form keeps the colour's alpha, which the default name would drop.
  setStyleSheet(QStringLiteral("color:%1;").arg(theme.colors().dimText.name(QColor::HexArgb)));
}

SectionSheetDragHandle::SectionSheetDragHandle(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("sectionSheetDragHandle"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void SectionSheetDragHandle::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(this).colors();
  // At the hinted height of 20 the bar has (20 - 4) / 2 = 8 px above and below it; the rest of the
  // height only enlarges the area.
  const QRectF bar((width() - kBarWidth) / 2.0, (height() - kBarHeight) / 2.0, kBarWidth, kBarHeight);
  painter.setPen(Qt::NoPen);
  painter.setBrush(platform::ui::withAlpha(colors.dimText, 0.5));
  painter.drawRoundedRect(bar, kBarHeight / 2.0, kBarHeight / 2.0);
}

SheetHeaderDragArea::SheetHeaderDragArea(QPointer<DraggableSheet> sheet, double minExtent, double maxExtent,
                                         std::function<void()> onClose, QWidget* content, QWidget* parent)
    : QWidget(parent), sheet_(std::move(sheet)), minExtent_(minExtent), maxExtent_(maxExtent),
      onClose_(std::move(onClose)) {
  setObjectName(QStringLiteral("sheetHeaderDragArea"));
  // Opaque to hits: the whole header takes the drags, its gaps too.
  setAttribute(Qt::WA_NoMousePropagation);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // Presses the content ignores, such as those on a title label, reach this widget and start a
  // drag; a chip keeps its own left press.
  if (content) layout->addWidget(content);
}

// On a screen 1000 px high, 50 px down takes an extent of 0.60 to 0.55; from 0.32 it would give
// 0.27, which a minimum of 0.30 holds at 0.30.
void SheetHeaderDragArea::dragUpdate(double dragDown) {
  if (!sheet_) return;
  const double height = sheet_->screenHeight();
  // Guards the division below while no height is known.
  if (height <= 0) return;
  sheet_->jumpTo(std::clamp(sheet_->fraction() - dragDown / height, minExtent_, maxExtent_));
}

// Both conditions must hold: at 900 px/s an extent of 0.30 closes, while 0.50 stays where the last
// move left it. A minimum extent above 0.31 keeps drags from ever reaching the closing range.
void SheetHeaderDragArea::dragEnd(double downwardVelocity) {
  if (!sheet_) return;
  if (downwardVelocity > kCloseFlingSpeed && sheet_->fraction() <= kCloseExtent && onClose_) onClose_();
}

void SheetHeaderDragArea::mousePressEvent(QMouseEvent* event) {
  dragging_ = true;
  // Global coordinates, because the header moves with the sheet it resizes and a local position
  // would mix in that movement.
  lastY_ = event->globalPosition().y();
  // Samples left from an earlier drag would falsify this one's speed.
  velocity_.reset();
  velocity_.addSample(eventTime(event), event->globalPosition());
  event->accept();
}

void SheetHeaderDragArea::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_) return;
  const double y = event->globalPosition().y();
  velocity_.addSample(eventTime(event), event->globalPosition());
  dragUpdate(y - lastY_);
  // Each move counts from the previous one, so after a pull 40 px past a limit the sheet follows
  // the way back at once, without first undoing those 40 px.
  lastY_ = y;
  event->accept();
}

void SheetHeaderDragArea::mouseReleaseEvent(QMouseEvent* event) {
  if (!dragging_) return;
  dragging_ = false;
  velocity_.addSample(eventTime(event), event->globalPosition());
  dragEnd(velocity_.velocity(eventTime(event)).y());
  event->accept();
}

}  // namespace orvane::common::widgets
