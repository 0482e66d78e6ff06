/*
 * Builds the header of a constellation: an optional title row and a fact cell with the current
 * altitude and azimuth. The position is read once during construction and goes into both the
 * cell's text and its tap action, so the camera turns to the place the text shows. The cell itself
 * handles press, hover and release, and without an action it stays a plain label pair.
 */
#include "planning/deep_sky/ui/constellation_header.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <cmath>
#include <numbers>

#include "common/format/small_values.h"
#include "common/format/value_formatters.h"
#include "common/l10n/view_message.h"
#include "common/widgets/controls/themed_text.h"
#include "planning/deep_sky/core/sky_names.h"
#include "planning/deep_sky/current_horizontal_position.h"
#include "planning/deep_sky/ports.h"
#include "planning/deep_sky/ui/hexagon_outline.h"
#include "planning/deep_sky/ui/sky_name_locale_of.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

using platform::ui::Theme;
using platform::ui::ThemeColors;

namespace {

constexpr double kCellRadius = 8;

}  // namespace

ConstellationFactCell::ConstellationFactCell(QString label, QString value, std::function<void()> action,
                                             QWidget* parent, ValueColour valueColour)
    : QWidget(parent), label_(std::move(label)), value_(std::move(value)), action_(std::move(action)) {
  setObjectName("constellationFactCell");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(8, 6, 8, 6);
  column->setSpacing(2);
  auto* labelText = new common::ThemedText(
      label_, {.sizeFactor = 0.72, .color = [](const ThemeColors& c) { return c.dimText; }}, this);
  labelText->setObjectName("factLabel");
  auto* valueText = new common::ThemedText(value_, {.weight = 700, .color = std::move(valueColour)}, this);
  valueText->setObjectName("factValue");
  column->addWidget(labelText);
  column->addWidget(valueText);
  // Tests the member, because the parameter of nearly the same name has been moved from. Only a
  // tappable cell gets the hand cursor and hover repaints.
  if (action_) {
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
  }
  Theme::repaintOnChange(this);
}

void ConstellationFactCell::paintEvent(QPaintEvent*) {
  // Nothing is drawn behind the texts unless the cell is tappable and pressed or hovered; a press
  // takes the stronger ink even while the pointer is over the cell.
  if (!action_ || (!pressed_ && !underMouse())) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(platform::ui::withAlpha(Theme::of(this).colors().text, pressed_ ? 0.12 : 0.05));
  painter.drawRoundedRect(QRectF(rect()), kCellRadius, kCellRadius);
}

void ConstellationFactCell::mousePressEvent(QMouseEvent* event) {
  // A press that isn't ours goes to the base class, which ignores it and so lets the parent widget
  // have it.
  if (!action_ || event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  pressed_ = true;
  update();
}

void ConstellationFactCell::mouseReleaseEvent(QMouseEvent* event) {
  if (!pressed_) return QWidget::mouseReleaseEvent(event);
  pressed_ = false;
  update();
  // The press made this widget the mouse grabber, so it also hears of a release outside its edges;
  // the bounds test lets the user cancel a tap by dragging away. The pressed state is cleared
  // before the action runs.
  if (rect().contains(event->position().toPoint())) action_();
}

void ConstellationFactCell::enterEvent(QEnterEvent* event) {
  update();
  QWidget::enterEvent(event);
}

void ConstellationFactCell::leaveEvent(QEvent* event) {
  update();
  QWidget::leaveEvent(event);
}

// Text and action start as a dash and no action, and are filled in only when a position is known.
// The parent serves for the message lookup as well as for ownership.
ConstellationFactCell* buildAltAzCell(double raDegrees, double declination, QWidget* parent) {
  QString value = QStringLiteral("—");
  std::function<void()> aim;
  if (const auto position = currentHorizontalPosition(raDegrees, declination)) {
    value = QString::fromStdString(common::formatSignedWholeDegrees(position->altitude) + ", " +
                                   std::to_string(std::lround(position->azimuth)) + "° (" +
                                   common::compassPointAbbrev(position->azimuth) + ")");
    // Checked here to decide whether the cell is tappable at all, so no hand cursor appears when
    // there is no camera to turn.
    if (deepSkyCameraPort.get().aimCameraAt) {
      aim = [azimuth = position->azimuth, altitude = position->altitude] {
        // Looked up again at the tap, since the port may have been emptied after the cell was
        // built; calling an empty function would throw.
        if (const auto& aimCameraAt = deepSkyCameraPort.get().aimCameraAt) aimCameraAt(azimuth, altitude);
      };
    }
  }
  return new ConstellationFactCell(common::viewMessage(parent, "deep_sky_alt_az"), value, std::move(aim), parent);
}

ConstellationHeader::ConstellationHeader(ConstellationTarget target, bool showTitle, QWidget* parent)
    : QWidget(parent), target_(std::move(target)) {
  setObjectName("constellationHeader");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  if (showTitle) {
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(new HexagonOutline(22, this), 0, Qt::AlignVCenter);
    // The name's locale is searched for above this widget, so the header must be given its parent
    // at construction.
    auto* title = new common::ThemedText(
        QString::fromStdString(constellationDisplayName(skyNameLocaleOf(this), target_.abbreviation, target_.name)),
        {.sizeFactor = 1.15, .weight = 700, .maxLines = 2}, this);
    title->setObjectName("constellationTitle");
    row->addWidget(title, 1);
    column->addLayout(row);
  }

  // The target keeps right ascension in hours and the cell wants degrees; 24 hours make 360°, so
  // 6.5 hours become 97.5°.
  positionCell_ = buildAltAzCell(target_.raHours * 15, target_.declination, this);
  column->addWidget(positionCell_);
}

}  // namespace orvane::planning
