/*
 * Builds the parts of a satellite list: a centred notice, a check row, and a custom row that adds
 * edit and delete buttons to it. A change of the box goes from its toggled signal to the caller's
 * callback. A tap on the custom row reaches the same callback without passing through the box,
 * carrying the opposite of the tick given at construction. Storing the choice is left to that
 * callback.
 */
#include "aerospace/satellites/ui/satellite_rows.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "aerospace/satellites/ui/tinted_icon_button.h"
#include "common/l10n/view_message.h"
#include "platform/ui/material_icons.h"

namespace orvane::aerospace {

namespace {

using platform::ui::Theme;

// The check box in the accent colour with a tick in the background colour.
class AccentCheckBox : public QCheckBox {
 public:
  AccentCheckBox(bool ticked, QWidget* parent) : QCheckBox(parent) {
    setChecked(ticked);
    setFixedSize(24, 24);
    setCursor(Qt::PointingHandCursor);
    Theme::repaintOnChange(this);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto& colors = Theme::of(this).colors();
    const QRectF box(3, 3, 18, 18);
    if (isChecked()) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(colors.accent);
      painter.drawRoundedRect(box, 3, 3);
      platform::ui::paintMaterialIcon(painter, box, "check", colors.background, 16);
    } else {
      painter.setPen(QPen(colors.accent, 2));
      painter.setBrush(Qt::NoBrush);
      // A 2 px pen straddles its path, so the 1 px inset keeps the outline's outer edge on that of
      // the filled box: path from 4 to 20, ink from 3 to 21.
      painter.drawRoundedRect(box.adjusted(1, 1, -1, -1), 3, 3);
    }
  }
  // The base test follows the style's own indicator, which need not match the box painted here, so
  // the full square is made to react.
  bool hitButton(const QPoint& position) const override { return rect().contains(position); }
};

QCheckBox* accentCheckBox(bool ticked, QWidget* parent) { return new AccentCheckBox(ticked, parent); }

}  // namespace

CentredNotice::CentredNotice(QString message, QWidget* parent) : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(32, 32, 32, 32);
  text_ = new common::ThemedText(
      std::move(message),
      {.color = [](const platform::ui::ThemeColors& c) { return c.dimText; }, .alignment = Qt::AlignHCenter}, this);
  column->addStretch(1);
  column->addWidget(text_);
  column->addStretch(1);
}

QString CentredNotice::message() const { return text_->text(); }

SatelliteRowTitle::SatelliteRowTitle(QString name, QWidget* parent)
    : common::ThemedText(std::move(name), {.weight = 700, .maxLines = 2}, parent) {}

SatelliteCheckRow::SatelliteCheckRow(QString name, bool ticked, QWidget* subtitle, std::function<void(bool)> onChanged,
                                     QWidget* parent)
    : QWidget(parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 8, 12, 8);
  row->setSpacing(12);
  // The tick is set here, before the signal is connected below, so building a ticked row does not
  // call onChanged.
  box_ = accentCheckBox(ticked, this);
  row->addWidget(box_, 0, Qt::AlignVCenter);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  title_ = new SatelliteRowTitle(std::move(name), this);
  texts->addWidget(title_);
  if (subtitle != nullptr) {
    subtitle->setParent(this);
    texts->addWidget(subtitle);
  }
  row->addLayout(texts, 1);
  // A partly checked state never occurs; anything but checked counts as false.
  QObject::connect(box_, &QCheckBox::toggled, this, [onChanged = std::move(onChanged)](bool checked) {
    if (onChanged) onChanged(checked);
  });
}

// The base is initialised first and gets a copy of onChanged; the member then takes the original
// by move. Moving it into the base call would leave the row tap without a callback.
CustomSatelliteRow::CustomSatelliteRow(QString name, bool ticked, QWidget* subtitle,
                                       std::function<void(bool)> onChanged, std::function<void()> onEdit,
                                       std::function<void()> onDelete, QWidget* parent)
    : SatelliteCheckRow(std::move(name), ticked, subtitle, onChanged, parent),
      onChanged_(std::move(onChanged)),
      ticked_(ticked) {
  // The cast holds because the base constructor installs a QHBoxLayout.
  auto* row = static_cast<QHBoxLayout*>(layout());
  edit_ = new TintedIconButton("edit", [](const platform::ui::ThemeColors& c) { return c.accent; }, std::move(onEdit),
                               common::viewMessage(this, "action_edit"), this);
  delete_ = new TintedIconButton("delete", [](const platform::ui::ThemeColors& c) { return c.statusBad; },
                                 std::move(onDelete), common::viewMessage(this, "action_delete"), this);
  row->addWidget(edit_, 0, Qt::AlignVCenter);
  row->addWidget(delete_, 0, Qt::AlignVCenter);
}

// Reacts to a left release inside the row, so dragging off before letting go cancels the tap. With
// ticked_ true the callback gets false.
void CustomSatelliteRow::mouseReleaseEvent(QMouseEvent* event) {
  QWidget::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onChanged_) {
    onChanged_(!ticked_);
  }
}

}  // namespace orvane::aerospace
