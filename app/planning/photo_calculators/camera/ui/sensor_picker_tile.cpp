/*
 * Paints a labelled camera field by hand and starts the pick flow when its box is tapped. The tile
 * keeps its own copy of the camera; a finished pick updates that copy first and then tells the
 * owner through the callback. Layout, hit test and painting share labelHeight and boxRect, so the
 * area that reacts is the box that is drawn.
 */
#include "planning/photo_calculators/camera/ui/sensor_picker_tile.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <utility>

#include "common/l10n/message_lookup.h"
#include "planning/photo_calculators/camera/sensor_entries.h"
#include "planning/photo_calculators/camera/ui/pick_camera.h"
#include "platform/core/async.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

constexpr int kBoxHeight = 56;
constexpr int kLabelGap = 4;

// The arguments are taken by value because the coroutine outlives the call to pick; references
// into the tile could dangle once it is destroyed.
QCoro::Task<> runPick(QPointer<SensorPickerTile> tile, common::CameraSensor current,
                      std::function<void(const common::CameraSensor&)> onChanged) {
  const std::optional<common::CameraSensor> chosen = co_await pickCamera(tile, std::move(current));
  // The tile's page may have closed while the flow waited.
  if (!chosen || !tile) co_return;
  // The tile is updated before the callback, so a callback that reads camera() sees the new one.
  // Nothing touches the tile afterwards, and onChanged is the coroutine's own copy, so the
  // callback may even delete the tile.
  tile->setCamera(*chosen);
  if (onChanged) onChanged(*chosen);
}

}  // namespace

SensorPickerTile::SensorPickerTile(QString label, const common::CameraSensor& camera,
                                   std::function<void(const common::CameraSensor&)> onChanged, QWidget* parent)
    : QWidget(parent), label_(std::move(label)), camera_(camera), onChanged_(std::move(onChanged)) {
  setObjectName(QStringLiteral("sensorPickerTile"));
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  setCursor(Qt::PointingHandCursor);
  platform::ui::Theme::repaintOnChange(this);
}

// Does not call onChanged_, so an owner can set the camera from outside without starting a save.
void SensorPickerTile::setCamera(const common::CameraSensor& camera) {
  camera_ = camera;
  update();
}

QString SensorPickerTile::nameText() const { return QString::fromStdString(camera_.name); }

QString SensorPickerTile::labelText() const {
  return QString::fromStdString(formatSensorLabel(*common::appLocalizationsOf(this), camera_));
}

int SensorPickerTile::labelHeight() const {
  return QFontMetrics(platform::ui::Theme::of(this).font(0.85)).height();
}

QRect SensorPickerTile::boxRect() const { return {0, labelHeight() + kLabelGap, width(), kBoxHeight}; }

// The height must match the bottom of boxRect, as the fixed vertical policy makes it the tile's
// height. A 16 px label gives 16 + 4 + 56 = 76, with the box from y 20 down.
QSize SensorPickerTile::sizeHint() const { return {320, labelHeight() + kLabelGap + kBoxHeight}; }

QSize SensorPickerTile::minimumSizeHint() const { return {120, labelHeight() + kLabelGap + kBoxHeight}; }

void SensorPickerTile::pick() { platform::runDetached(runPick(this, camera_, onChanged_)); }

void SensorPickerTile::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && boxRect().contains(event->position().toPoint())) pick();
}

void SensorPickerTile::paintEvent(QPaintEvent*) {
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const platform::ui::ThemeColors& colors = theme.colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setFont(theme.font(0.85));
  painter.setPen(colors.dimText);
  painter.drawText(QRect(0, 0, width(), labelHeight()), Qt::AlignLeft | Qt::AlignVCenter, label_);

  const QRect box = boxRect();
  QPainterPath outline;
  // The half-pixel inset puts the outline's centre in the middle of a pixel, so the 1 px line
  // stays sharp and inside the widget.
  outline.addRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
  painter.fillPath(outline, colors.surfaceAlt);
  painter.setPen(colors.border);
  painter.drawPath(outline);

  const QRect inner = box.adjusted(12, 6, -10, -6);
  painter.setFont(platform::ui::materialIconFont(22));
  painter.setPen(colors.accent);
  painter.drawText(QRect(inner.left(), inner.top(), 24, inner.height()), Qt::AlignCenter,
                   platform::ui::materialIcon("photo_camera"));
  painter.setPen(colors.dimText);
  painter.drawText(QRect(inner.right() - 24, inner.top(), 24, inner.height()), Qt::AlignCenter,
                   platform::ui::materialIcon("expand_more"));

  // Leaves room for both icons. In a 320 px tile, inner starts at x 12 and is 298 wide, so the
  // text gets 230 px from x 48, between the camera icon (12 to 35) and the arrow (from 285).
  const QRect text = inner.adjusted(36, 0, -32, 0);
  const QFont nameFont = theme.font(1.0, 600);
  const QFont labelFont = theme.font(0.85);
  const QFontMetrics nameMetrics(nameFont);
  const QFontMetrics labelMetrics(labelFont);
  // Centres the two lines and their 2 px gap as one block: in the 44 px inner height, lines of 20
  // and 16 px leave 6, so the name starts 3 px down.
  const int top = text.top() + (text.height() - nameMetrics.height() - labelMetrics.height() - 2) / 2;
  painter.setFont(nameFont);
  painter.setPen(colors.text);
  painter.drawText(QRect(text.left(), top, text.width(), nameMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   nameMetrics.elidedText(nameText(), Qt::ElideRight, text.width()));
  painter.setFont(labelFont);
  painter.setPen(colors.dimText);
  painter.drawText(QRect(text.left(), top + nameMetrics.height() + 2, text.width(), labelMetrics.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, labelMetrics.elidedText(labelText(), Qt::ElideRight, text.width()));
}

}  // namespace orvane::planning
