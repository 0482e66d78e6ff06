#include "camera/ui/camera_panel_controls.h"

#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <algorithm>

#include "camera/ui/camera_page_layout.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::camera {

namespace {

QColor whiteAt(double opacity) {
  QColor c(Qt::white);
  c.setAlphaF(opacity);
  return c;
}

QColor mix(const QColor& a, const QColor& b, double t) {
  const auto lerp = [t](double x, double y) { return x + (y - x) * t; };
  return QColor::fromRgbF(static_cast<float>(lerp(a.redF(), b.redF())), static_cast<float>(lerp(a.greenF(), b.greenF())),
                          static_cast<float>(lerp(a.blueF(), b.blueF())),
                          static_cast<float>(lerp(a.alphaF(), b.alphaF())));
}

}  // namespace

CameraPanelSurface::CameraPanelSurface(QWidget* child, QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(child);
}

void CameraPanelSurface::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QColor black(Qt::black);
  black.setAlphaF(0.94);
  painter.fillRect(rect(), black);
}

CameraSideButton::CameraSideButton(Fields fields, QWidget* parent) : QAbstractButton(parent), fields_(std::move(fields)) {
  setToolTip(QString::fromStdString(fields_.tooltip));
  setEnabled(static_cast<bool>(fields_.action));
  setFixedSize(44, 44);
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (fields_.action) fields_.action();
  });
}

void CameraSideButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const double side = std::min(width(), height());
  const QRectF box((width() - side) / 2, (height() - side) / 2, side, side);
  const QColor text = platform::ui::Theme::of(this).colors().text;
  const QColor ink = isEnabled() ? fields_.iconColor.value_or(text) : whiteAt(0.38);
  painter.setPen(QPen(isEnabled() ? whiteAt(0.38) : whiteAt(0.12), 1));
  painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
  platform::ui::paintMaterialIcon(painter, box, fields_.icon, ink, 20 * side / 44);
}

CameraSideButtonSlot::CameraSideButtonSlot(CameraSideButton::Fields button, double screenWidth, QWidget* parent)
    : QWidget(parent), button_(new CameraSideButton(std::move(button), this)),
      slotWidth_(cameraSideButtonSlotWidth(screenWidth)) {
  setFixedWidth(static_cast<int>(slotWidth_));
  setMinimumHeight(static_cast<int>(std::min(44.0, slotWidth_)));
}

QSize CameraSideButtonSlot::sizeHint() const { return {static_cast<int>(slotWidth_), 44}; }

void CameraSideButtonSlot::resizeEvent(QResizeEvent*) {
  // Scaled down, never up, to fit the slot.
  const int side = std::min({44, width(), height()});
  button_->setFixedSize(side, side);
  button_->move((width() - side) / 2, (height() - side) / 2);
}

CameraRoundToggle::CameraRoundToggle(Fields fields, QWidget* parent) : QAbstractButton(parent), fields_(std::move(fields)) {
  setFixedSize(36, 36);
  setToolTip(QString::fromStdString(fields_.tooltip));
  setEnabled(fields_.enabled);
  selection_.setValue(fields_.selected ? 1 : 0);
  repaint_ = selection_.addListener([this] { update(); });
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (fields_.enabled && fields_.action) fields_.action();
  });
}

void CameraRoundToggle::setFields(Fields fields) {
  const bool wasSelected = fields_.selected;
  fields_ = std::move(fields);
  setToolTip(QString::fromStdString(fields_.tooltip));
  setEnabled(fields_.enabled);
  if (fields_.selected != wasSelected) {
    if (fields_.selected) {
      selection_.forward();
    } else {
      selection_.reverse();
    }
  }
  update();
}

double CameraRoundToggle::circleDiameter() const { return platform::ui::Animation::lerp(32, 36, selection_.value()); }

QColor CameraRoundToggle::circleColor() const {
  return mix(whiteAt(fields_.enabled ? 0.14 : 0.05), fields_.selectedColor, std::clamp(selection_.value(), 0.0, 1.0));
}

void CameraRoundToggle::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const double d = circleDiameter();
  const QRectF circle((width() - d) / 2, (height() - d) / 2, d, d);
  painter.setPen(Qt::NoPen);
  painter.setBrush(circleColor());
  painter.drawEllipse(circle);
  painter.setOpacity(fields_.enabled ? 1.0 : 0.35);
  platform::ui::paintMaterialIcon(painter, circle, fields_.icon, Qt::white, 20);
}

}  // namespace orvane::camera
