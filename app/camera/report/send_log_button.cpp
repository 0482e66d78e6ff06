/*
 * Draws a button from a send state and starts a send on each click. The click runs the state's
 * coroutine detached; when the state changes, a listener enables or disables the button and asks
 * for a new layout and a repaint. Label, size and painting read the current state each time, so no
 * copy of it has to be kept in step.
 */
#include "camera/report/send_log_button.h"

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

// Both the size hint and the painting use these, so the reserved room and the drawn content change
// together.
constexpr double kIconSize = 20;
constexpr double kIconGap = 6;
constexpr double kPaddingX = 12;
constexpr double kPaddingY = 6;
constexpr double kMinimumHeight = 40;
constexpr double kRadius = 8;
constexpr double kTextScale = 0.85;

// Like the two switches below, this one has no default, so a compiler can warn about an unhandled
// state; the return after it falls back to the idle look.
const char* iconOf(SendLogState state) {
  switch (state) {
    case SendLogState::idle: return "bug_report";
    case SendLogState::sending: return "hourglass_top";
    case SendLogState::sent: return "check_circle_outline";
    case SendLogState::failed: return "error_outline";
  }
  return "bug_report";
}

std::string textOf(const l10n::cards::Messages& texts, SendLogState state) {
  switch (state) {
    case SendLogState::idle: return texts.eclipseShootSendLog();
    case SendLogState::sending: return texts.eclipseShootLogSending();
    case SendLogState::sent: return texts.eclipseShootLogSent();
    case SendLogState::failed: return texts.eclipseShootLogFailed();
  }
  return texts.eclipseShootSendLog();
}

QColor colourOf(const QWidget* view, SendLogState state) {
  const auto& colors = Theme::of(view).colors();
  switch (state) {
    case SendLogState::idle: return colors.accent;
    case SendLogState::sending: return colors.dimText;
    case SendLogState::sent: return colors.statusGood;
    case SendLogState::failed: return colors.statusBad;
  }
  return colors.accent;
}

QFont labelFont(const QWidget* view) { return Theme::of(view).font(kTextScale, 600); }

}  // namespace

SendLogButton::SendLogButton(QWidget* parent, CameraReportButtonState::SourcesSource sources)
    : QAbstractButton(parent), state_(this, {}, std::move(sources)) {
  setObjectName(QStringLiteral("cameraReportButton"));
  setCursor(Qt::PointingHandCursor);
  // Fixed both ways, so a layout holds the button to its size hint.
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  Theme::repaintOnChange(this);
  // The handle is declared after state_ and is therefore destroyed before it.
  listening_ = state_.state().addListener([this] {
    // A disabled button emits no clicks, which keeps a second send from starting during the first.
    setEnabled(sendState() != SendLogState::sending);
    // The text, and with it the width, differs by state, so the layout has to ask for the hint
    // again.
    updateGeometry();
    update();
  });
  connect(this, &QAbstractButton::clicked, this, [this] { platform::runDetached(state_.sendCameraReport()); });
}

QString SendLogButton::label() const {
  return QString::fromStdString(textOf(l10n::cards::Messages(*common::appLocalizationsOf(this)), sendState()));
}

QSize SendLogButton::sizeHint() const {
  const QFontMetricsF metrics(labelFont(this));
  // A text 100 wide and 16 high gives 24 + 20 + 6 + 100 = 150 by max(40, 20 + 12) = 40.
  const double width = kPaddingX * 2 + kIconSize + kIconGap + metrics.horizontalAdvance(label());
  const double height = std::max(kMinimumHeight, std::max(kIconSize, metrics.height()) + kPaddingY * 2);
  return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height))};
}

void SendLogButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const SendLogState state = sendState();
  const QColor colour = colourOf(this, state);
  QColor border = colour;
  border.setAlphaF(0.6);
  painter.setPen(QPen(border, 1.0));
  painter.setBrush(Qt::NoBrush);
  // The half-pixel inset keeps the one-pixel outline wholly inside the widget.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);

  const QFont font = labelFont(this);
  const QFontMetricsF metrics(font);
  const QString text = label();
  const double textWidth = metrics.horizontalAdvance(text);
  // Centres icon, gap and text as one group: with a text of 100 in a width of 200, left is (200 -
  // 126) / 2 = 37. In a narrow button it stays at the padding.
  const double left = std::max(kPaddingX, (width() - (kIconSize + kIconGap + textWidth)) / 2);
  platform::ui::paintMaterialIcon(painter, QRectF(left, (height() - kIconSize) / 2, kIconSize, kIconSize),
                                  iconOf(state), colour, kIconSize);
  painter.setFont(font);
  painter.setPen(colour);
  // The extra pixel of width keeps rounding from cutting off the last glyph.
  painter.drawText(QRectF(left + kIconSize + kIconGap, 0, textWidth + 1, height()), Qt::AlignVCenter | Qt::AlignLeft,
                   text);
}

void SendLogButton::changeEvent(QEvent* event) {
  QAbstractButton::changeEvent(event);
  if (event->type() == QEvent::LanguageChange) {
    // A new language changes the label's width as well as its words, so a repaint alone would not
    // do.
    updateGeometry();
    update();
  }
}

}  // namespace orvane::camera
