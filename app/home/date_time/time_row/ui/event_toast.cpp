/*
 * Shows a short-lived pill of text that rises and fades above the time row. showEventToast
 * composes the text, finds the starting height and inserts an EventToast into the overlay; the
 * constructor starts the animation at once. The widget itself stays put: each animation step
 * requests a repaint, and pillRect and eventToastOpacity derive position and opacity from the
 * current value. On completion the toast runs its action once, which removes the overlay entry.
 */
#include "home/date_time/time_row/ui/event_toast.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>

#include "common/format/date_formatters.h"
#include "common/format/view_format_context.h"
#include "platform/ui/box_shadow.h"
#include "platform/ui/overlay_host.h"
#include "platform/ui/theme.h"

namespace orvane::home {
namespace {

using namespace std::chrono_literals;
using platform::ui::Theme;

// Margins and paddings count on both sides: a toast 400 wide leaves 400 - 48 - 36 = 316 for the
// text.
constexpr double kSideMargin = 24;
constexpr double kPaddingX = 18;
constexpr double kPaddingY = 10;
constexpr double kRadius = 24;
constexpr double kStartGap = 14;
constexpr double kRise = 190;

}  // namespace

double eventToastOpacity(double t) {
  double opacity = 1;
  // The two ramps meet the plateau without a jump: t = 0.075 gives 0.5, 0.15 to 0.6 gives 1, and
  // 0.8 gives 0.5 again. As the animation runs linearly over 2600 ms, fading out starts at 1560
  // ms.
  if (t < 0.15) {
    opacity = t / 0.15;
  } else if (t > 0.6) {
    opacity = 1 - (t - 0.6) / 0.4;
  }
  return std::clamp(opacity, 0.0, 1.0);
}

// The easing is applied here and not in the animation, whose linear value also times the fade.
double eventToastRise(double t) { return kRise * platform::ui::curves::easeOut.transform(t); }

EventToast::EventToast(QString text, double anchorY, std::function<void()> onDone, QWidget* parent)
    : QWidget(parent),
      text_(std::move(text)),
      anchorY_(anchorY),
      onDone_(std::move(onDone)),
      animation_({.duration = std::chrono::milliseconds(kDurationMs), .curve = platform::ui::curves::linear}) {
  setObjectName(QStringLiteral("eventToast"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  valueListener_ = animation_.addListener([this] { update(); });
  statusListener_ = animation_.addStatusListener([this](platform::ui::AnimationStatus status) {
    if (status != platform::ui::AnimationStatus::completed || !onDone_) return;
    // The action removes this toast's entry, which may delete the toast.
    std::function<void()> done = std::move(onDone_);
    onDone_ = nullptr;
    done();
  });
  animation_.forward();
}

QRectF EventToast::pillRect() const {
  const QFont font = Theme::application().font(1.0, 600);
  const QFontMetricsF metrics(font);
  const double maxTextWidth = std::max(0.0, width() - 2 * kSideMargin - 2 * kPaddingX);
  const QRectF textBox =
      metrics.boundingRect(QRectF(0, 0, maxTextWidth, 2 * metrics.lineSpacing() + 1),
                           Qt::AlignHCenter | Qt::TextWordWrap, text_);
  // The pill is one or two lines high even if the text is empty or wraps further; paintEvent
  // shortens what does not fit.
  const double lines = std::clamp(std::round(textBox.height() / metrics.lineSpacing()), 1.0, 2.0);
  const double w = std::min(textBox.width(), maxTextWidth) + 2 * kPaddingX;
  const double h = lines * metrics.lineSpacing() + 2 * kPaddingY;
  // With the anchor at 600 the bottom edge starts at 586 and ends at 396.
  const double bottom = anchorY_ - kStartGap - eventToastRise(value());
  return {(width() - w) / 2, bottom - h, w, h};
}

void EventToast::paintEvent(QPaintEvent*) {
  const double opacity = eventToastOpacity(value());
  if (opacity <= 0) return;
  const auto& colors = Theme::application().colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setOpacity(opacity);
  const QRectF pill = pillRect();
  const std::array shadows{platform::ui::BoxShadow{QColor(0, 0, 0, 71), QPointF(0, 5), 14, 0}};
  const QRect area = platform::ui::shadowBounds(pill, shadows);
  if (!area.isEmpty()) {
    const QImage shadow =
        platform::ui::renderBoxShadows(pill, platform::ui::CornerRadii::all(kRadius), shadows, area, devicePixelRatioF());
    // Drawn before the pill, which then covers the shadow's inner part; the painter's opacity
    // fades both together.
    painter.drawImage(QRectF(area), shadow);
  }
  QPainterPath path;
  path.addRoundedRect(pill, kRadius, kRadius);
  painter.fillPath(path, colors.surface);
  painter.setPen(QPen(colors.border, 1));
  painter.drawPath(path);
  painter.setPen(colors.text);
  // Must be the same font as in pillRect, or the text would no longer fit the measured box.
  const QFont font = Theme::application().font(1.0, 600);
  painter.setFont(font);
  const QRectF textBox = pill.adjusted(kPaddingX, kPaddingY, -kPaddingX, -kPaddingY);
  const QFontMetricsF metrics(font);
  // At most two lines; an overflowing second line ends in an ellipsis.
  QString shown = text_;
  if (metrics.boundingRect(textBox, Qt::AlignCenter | Qt::TextWordWrap, text_).height() > textBox.height() + 1) {
    // Word wrapping leaves line ends unused, so two average characters are held back from the two
    // line widths: 316 wide with characters of 8 gives 616.
    shown = metrics.elidedText(text_, Qt::ElideRight, textBox.width() * 2 - metrics.averageCharWidth() * 2);
  }
  painter.drawText(textBox, Qt::AlignCenter | Qt::TextWordWrap, shown);
}

void showEventToast(QWidget* context, const QString& label, const base::DateTime& eventTime) {
  platform::ui::OverlayHost* overlay = platform::ui::OverlayHost::of(context);
  if (overlay == nullptr) return;
  // Fallback for a context that is hidden or has no size yet: 440 in an overlay 800 high.
  double anchorY = overlay->height() * 0.55;
  if (context->isVisible() && context->width() > 0 && context->height() > 0) {
    anchorY = overlay->mapFromGlobal(context->mapToGlobal(QPoint(0, 0))).y();
  }
  const QString text =
      QString::fromStdString(common::formatClockTime(common::formatContextOf(context), eventTime)) +
      QStringLiteral("  ") + label;
  // The toast needs its completion action before insertion yields the entry. The shared holder
  // bridges this: the lambda keeps it, and the assignment below fills it before the animation can
  // complete.
  auto entry = std::make_shared<platform::ui::OverlayEntry>();
  auto* toast = new EventToast(text, anchorY, [entry] { entry->remove(); });
  *entry = overlay->insert(toast, platform::ui::OverlayPlacement::fill());
}

}  // namespace orvane::home
