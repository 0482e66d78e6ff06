/*
 * Draws and wires the line tools of the photo editor. The page's MeasureLineActions become three
 * buttons, and what the struct leaves empty decides what is disabled: no selected colour turns off
 * the palette button, an empty deleteLine the delete button. The add button calls straight back to
 * the page, while the palette button goes through the colour sheet. The buttons and the panel
 * paint themselves from the current theme and ask to be repainted when it changes.
 */
#include "planning/measure/ui/measure_line_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/l10n/view_message.h"
#include "planning/measure/ui/measure_line_colour_sheet.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

namespace {
constexpr int kIconSize = 22;
constexpr double kDisabledOpacity = 0.4;

// The add button: an accent add icon and the label beside it, at most two lines.
class AddLineButton : public QAbstractButton {
 public:
  AddLineButton(const QString& label, QWidget* parent) : QAbstractButton(parent) {
    setText(label);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    platform::ui::Theme::repaintOnChange(this);
  }
  QSize sizeHint() const override { return {120, 44}; }

 protected:
  void paintEvent(QPaintEvent*) override {
    const auto& theme = platform::ui::Theme::of(this);
    QPainter painter(this);
    const int icon = static_cast<int>(theme.textSize() + 4);
    // The pixmap is requested for the screen's pixel ratio, which keeps the icon sharp on
    // high-density displays.
    const QPixmap pixmap = platform::ui::materialIconPixmap("add", theme.colors().accent, icon, devicePixelRatioF());
    painter.drawPixmap(QPoint(8, (height() - icon) / 2), pixmap);
    painter.setFont(theme.font(1.0, 700));
    painter.setPen(theme.colors().accent);
    // The 22 is the 8 px before the icon, the 6 px gap after it and 8 px at the far edge. With a
    // 20 px icon in a 200 px button, the text starts at 34, is 158 wide and ends at 192.
    const QRect textRect(8 + icon + 6, 0, width() - icon - 22, height());
    const QFontMetrics metrics(painter.font());
    // Two lines at most: elide what the second line cannot hold.
    const QStringList words = text().split(QLatin1Char(' '));
    QString first;
    int used = 0;
    // Fills the first line word by word. The first word is taken even when it is too wide, and the
    // elision below then shortens it. With words of 60, 50 and 70 px, 5 px spaces and 120 px of
    // room, the first two take 115 and the third goes to the second line.
    for (; used < words.size(); ++used) {
      const QString next = first.isEmpty() ? words[used] : first + QLatin1Char(' ') + words[used];
      if (metrics.horizontalAdvance(next) > textRect.width() && !first.isEmpty()) break;
      first = next;
    }
    QString shown = metrics.elidedText(first, Qt::ElideRight, textRect.width());
    // All words left over go on the second line together, so nothing starts a third.
    if (used < words.size()) {
      shown += QLatin1Char('\n') +
               metrics.elidedText(words.mid(used).join(QLatin1Char(' ')), Qt::ElideRight, textRect.width());
    }
    painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeading, shown);
  }
};
}  // namespace

MeasureIconButton::MeasureIconButton(std::string icon, QString tooltip, std::function<void()> action,
                                     std::optional<QColor> colour, QWidget* parent)
    : QAbstractButton(parent), icon_(std::move(icon)), colour_(colour) {
  setToolTip(tooltip);
  setAccessibleName(tooltip);
  // A button without an action is disabled, so callers switch a tool off by passing an empty
  // function.
  setEnabled(static_cast<bool>(action));
  setCursor(Qt::PointingHandCursor);
  if (action) connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] { action(); });
  platform::ui::Theme::repaintOnChange(this);
}

QColor MeasureIconButton::iconColour() const {
  const auto& colours = platform::ui::Theme::of(this).colors();
  // The disabled state is tested first, so it wins over a colour given to the constructor.
  if (!isEnabled()) return platform::ui::withAlpha(colours.dimText, kDisabledOpacity);
  return colour_.value_or(colours.text);
}

void MeasureIconButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QPixmap pixmap = platform::ui::materialIconPixmap(icon_, iconColour(), kIconSize, devicePixelRatioF());
  painter.drawPixmap(QPoint((width() - kIconSize) / 2, (height() - kIconSize) / 2), pixmap);
}

MeasureLineActionRow::MeasureLineActionRow(MeasureLineActions actions, QWidget* parent) : QWidget(parent) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(8, 4, 8, 4);
  layout->setSpacing(4);
  add_ = new AddLineButton(actions.addLabel, this);
  // Without a callback the add button stays enabled and a click does nothing.
  if (actions.add) connect(add_, &QAbstractButton::clicked, this, [add = actions.add] { add(); });
  layout->addWidget(add_, 1);

  // Both stay empty while no line is selected, which leaves the palette button disabled and
  // without a colour of its own.
  std::function<void()> openSheet;
  std::optional<QColor> colour;
  if (actions.selectedColour) {
    colour = QColor::fromRgba(*actions.selectedColour);
    // The selected colour is copied now, so the sheet marks the colour this row was built with;
    // another selection needs a new row.
    openSheet = [this, current = *actions.selectedColour, recolour = actions.recolour] {
      openMeasureLineColourSheet(this, current, recolour);
    };
  }
  colour_ = new MeasureIconButton("palette", common::viewMessage(this, "measure_line_colour"), std::move(openSheet), colour,
                                  this);
  layout->addWidget(colour_);
  delete_ = new MeasureIconButton("delete", common::viewMessage(this, "measure_delete_line"), actions.deleteLine,
                                  std::nullopt, this);
  layout->addWidget(delete_);
}

MeasureLinePanel::MeasureLinePanel(QWidget* header, MeasureLineActions actions, QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  // The 1 px top margin leaves room for the border painted below, which a header would otherwise
  // cover.
  layout->setContentsMargins(0, 1, 0, 0);
  layout->setSpacing(0);
  // Adding the header to the layout makes it a child of this panel, which then deletes it.
  if (header) layout->addWidget(header);
  row_ = new MeasureLineActionRow(std::move(actions), this);
  layout->addWidget(row_);
  platform::ui::Theme::repaintOnChange(this);
}

void MeasureLinePanel::paintEvent(QPaintEvent*) {
  const auto& colours = platform::ui::Theme::of(this).colors();
  QPainter painter(this);
  painter.fillRect(rect(), colours.surface);
  // The border goes on after the surface, which would paint over it in the other order.
  painter.fillRect(QRect(0, 0, width(), 1), colours.border);
}

}  // namespace orvane::planning
