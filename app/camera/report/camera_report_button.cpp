/*
 * Draws the outlined button that sends a camera report and shows how the sending goes. The state
 * object it owns runs the send, and a listener on that state enables or disables the button and
 * asks for new layout and painting. Icon, text and colour are looked up from the current state
 * when needed, so no copy of them can go stale. Measuring and painting use the same font and
 * label, which keeps the two in step.
 */
#include "camera/report/camera_report_button.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <cmath>
#include <string>

#include "common/l10n/message_lookup.h"
#include "l10n/generated/cards_messages.h"
#include "platform/core/async.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::camera {
namespace {

using platform::ui::Theme;

constexpr double kIconSize = 20;
constexpr double kIconGap = 6;
constexpr double kPaddingX = 12;
constexpr double kPaddingY = 6;
constexpr double kMinimumHeight = 40;
constexpr double kRadius = 8;
constexpr double kTextScale = 0.85;

const char* iconOf(SendState state) {
  switch (state) {
    case SendState::idle: return "bug_report";
    case SendState::sending: return "hourglass_top";
    case SendState::sent: return "check_circle_outline";
    case SendState::failed: return "error_outline";
  }
  // Reached only by a value outside the enumerators, which then looks like idle; the text and
  // colour lookups fall back the same way.
  return "bug_report";
}

std::string textOf(const l10n::cards::Messages& texts, SendState state) {
  switch (state) {
    case SendState::idle: return texts.eclipseShootSendLog();
    case SendState::sending: return texts.eclipseShootLogSending();
    case SendState::sent: return texts.eclipseShootLogSent();
    case SendState::failed: return texts.eclipseShootLogFailed();
  }
  return texts.eclipseShootSendLog();
}

QColor colourOf(const QWidget* view, SendState state) {
  const auto& colors = Theme::of(view).colors();
  switch (state) {
    case SendState::idle: return colors.accent;
    case SendState::sending: return colors.dimText;
    case SendState::sent: return colors.statusGood;
    case SendState::failed: return colors.statusBad;
  }
  return colors.accent;
}

QFont labelFont(const QWidget* view) { return Theme::of(view).font(kTextScale, 600); }

}  // namespace

// The empty second argument leaves out the source of a failed connection attempt, so reports sent
// from this button carry none.
CameraReportButton::CameraReportButton(QWidget* parent, CameraReportButtonState::SourcesSource sources)
    : QAbstractButton(parent), state_(this, {}, std::move(sources)) {
  setObjectName(QStringLiteral("cameraReportButton"));
  setCursor(Qt::PointingHandCursor);
  // With a fixed policy the layout takes sizeHint as the exact size, so a change of label needs
  // updateGeometry to be followed.
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  Theme::repaintOnChange(this);
  listening_ = state_.state().addListener([this] {
    setEnabled(sendState() != SendState::sending);
    updateGeometry();
    update();
  });
  connect(this, &QAbstractButton::clicked, this, [this] { platform::runDetached(state_.sendCameraReport()); });
}

QString CameraReportButton::label() const {
  return QString::fromStdString(textOf(l10n::cards::Messages(*common::appLocalizationsOf(this)), sendState()));
}

// Both sides are rounded up so that a fractional text width is not cut. A label 80.3 wide gives 24
// + 20 + 6 + 80.3 = 130.3, so 131; a font 18 high gives 18, raised to 20 by the icon, plus 12 =
// 32, so the minimum of 40 wins.
QSize CameraReportButton::sizeHint() const {
  const QFontMetricsF metrics(labelFont(this));
  const double width = kPaddingX * 2 + kIconSize + kIconGap + metrics.horizontalAdvance(label());
  const double height = std::max(kMinimumHeight, std::max(kIconSize, metrics.height()) + kPaddingY * 2);
  return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height))};
}

void CameraReportButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const SendState state = sendState();
  const QColor colour = colourOf(this, state);
  QColor border = colour;
  border.setAlphaF(0.6);
  painter.setPen(QPen(border, 1.0));
  painter.setBrush(Qt::NoBrush);
  // The half-pixel inset keeps the one-pixel outline, which is centred on its path, inside the
  // widget.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);

  const QFont font = labelFont(this);
  const QFontMetricsF metrics(font);
  const QString text = label();
  const double textWidth = metrics.horizontalAdvance(text);
  // Centres icon and text as one group: at width 200 with text 100 wide, (200 - 126) / 2 = 37. In
  // a button too narrow for that, the left padding is kept and the text runs over on the right.
  const double left = std::max(kPaddingX, (width() - (kIconSize + kIconGap + textWidth)) / 2);
  platform::ui::paintMaterialIcon(painter, QRectF(left, (height() - kIconSize) / 2, kIconSize, kIconSize),
                                  iconOf(state), colour, kIconSize);
  painter.setFont(font);
  painter.setPen(colour);
  painter.drawText(QRectF(left + kIconSize + kIconGap, 0, textWidth + 1, height()), Qt::AlignVCenter | Qt::AlignLeft,
                   text);
}

void CameraReportButton::changeEvent(QEvent* event) {
  QAbstractButton::changeEvent(event);
  // The label is looked up on each call, so a new language only needs a new measurement and a
  // repaint.
  if (event->type() == QEvent::LanguageChange) {
    updateGeometry();
    update();
  }
}

}  // namespace orvane::camera
