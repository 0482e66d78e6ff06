/*
 * Builds the pill that names the chosen forecast model and opens its picker, and paints the pill
 * that reports how well the cloud models agree. When the agreement changes, the chip keeps the old
 * confidence and text beside the new ones and runs a change from 0 to 1. Its size hint
 * interpolates between the two widths and painting cross-fades the two contents until the change
 * completes and the old content is dropped.
 */
#include "weather/forecast/ui/weather_model_chip.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTextLayout>
#include <cmath>
#include <memory>

#include "common/l10n/message_lookup.h"
#include "l10n/generated/cards_messages.h"
#include "platform/core/async.h"
#include "platform/ui/material_icons.h"
#include "weather/forecast/forecast_model_labels.h"
#include "weather/forecast/ui/forecast_model_picker.h"
#include "weather/forecast/weather_model_choice.h"

namespace orvane::weather {
namespace {

constexpr int kHeight = 33;
constexpr int kPadX = 12;
constexpr int kIcon = 16;
constexpr int kIconGap = 6;
// Taken off the window's width to get the widest chip.
constexpr int kWindowMargin = 96;

}  // namespace

// Low confidence leaves the switch and shares the final return with any value that has no case;
// confidenceColor follows the same pattern, so icon and colour stay paired.
const char* confidenceIcon(Confidence confidence) {
  switch (confidence) {
    case Confidence::high:
      return "check_circle_outline";
    case Confidence::medium:
      return "adjust";
    case Confidence::low:
      break;
  }
  return "error_outline";
}

QColor confidenceColor(const platform::ui::ThemeColors& colors, Confidence confidence) {
  switch (confidence) {
    case Confidence::high:
      return colors.statusGood;
    case Confidence::medium:
      return colors.statusCaution;
    case Confidence::low:
      break;
  }
  return colors.statusBad;
}

// The label is composed once, here. In archive mode the user's model choice is not shown and no
// tap handler is set, so `onModelChanged` goes unused.
common::DropdownPill* buildWeatherModelChip(QWidget* parent, std::function<void()> onModelChanged, bool archive) {
  const l10n::cards::Messages texts(*common::appLocalizationsOf(parent));
  const std::string value =
      archive ? texts.weatherModelHistoryArchive() : forecastModelLabel(texts, weatherModelChoice().value());
  common::DropdownPillParams params{.label = QString::fromStdString(texts.weatherModel() + ": " + value),
                                    .leadingIcon = archive ? "history" : "layers"};
  // The pill is the picker's anchor; it is known once made.
  auto anchor = std::make_shared<QPointer<QWidget>>();
  // The handler has to be in `params` before the pill exists, so it captures a shared holder that
  // is filled in afterwards. The QPointer inside turns null when the pill is destroyed, and the
  // tap then does nothing.
  if (!archive) {
    params.onTap = [anchor, onModelChanged = std::move(onModelChanged)] {
      // The callback is passed on without a move, so the handler still has it for the next tap.
      if (*anchor) platform::runDetached(openWeatherModelPicker(anchor->data(), onModelChanged));
    };
  }
  auto* pill = new common::DropdownPill(params, parent);
  *anchor = pill;
  return pill;
}

CloudAgreementChip::CloudAgreementChip(CloudAgreement agreement, QWidget* parent)
    : QWidget(parent), agreement_(std::move(agreement)) {
  // The texts are looked up through the parent when there is one, else through the chip itself.
  const l10n::cards::Messages texts(*common::appLocalizationsOf(parent ? parent : this));
  text_ = QString::fromStdString(cloudAgreementText(texts, agreement_));
  setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  // A theme change can alter the font and with it the text's width, so the layout has to ask for
  // the size hint again.
  platform::ui::Theme::repaintOnChange(this, [this] { updateGeometry(); });
  // Starts at the finished state, before the listeners are attached, so the first agreement
  // appears without a transition.
  change_.setValue(1);
  // Each step changes the width as well as the opacity, hence both a new layout pass and a
  // repaint.
  changeListener_ = change_.addListener([this] {
    updateGeometry();
    update();
  });
  changeEndListener_ = change_.addStatusListener([this](platform::ui::AnimationStatus status) {
    // Other statuses must leave `previous_` alone, as it is still being faded out while the change
    // runs.
    if (status != platform::ui::AnimationStatus::completed) return;
    previous_.reset();
    updateGeometry();
    update();
  });
}

void CloudAgreementChip::setAgreement(CloudAgreement agreement) {
  if (agreement == agreement_) return;
  const l10n::cards::Messages texts(*common::appLocalizationsOf(this));
  // The old content has to be captured before the next two lines overwrite it. If a change is
  // still running, its target becomes the old content, whatever was fading out is dropped, and the
  // fade restarts from 0.
  previous_ = Shown{agreement_.confidence, text_};
  agreement_ = std::move(agreement);
  text_ = QString::fromStdString(cloudAgreementText(texts, agreement_));
  change_.setValue(0);
  change_.forward();
}

// Without old content the progress counts as 1, so the current content is painted fully opaque.
double CloudAgreementChip::changeProgress() const { return previous_ ? change_.value() : 1.0; }

int CloudAgreementChip::maxWidth() const {
  const QWidget* top = window();
  // A window 400 wide allows 304; one 100 wide would allow 4 and is raised to 33. A chip that is
  // itself the window assumes 400.
  return std::max(kHeight, (top && top != this ? top->width() : 400) - kWindowMargin);
}

int CloudAgreementChip::widthFor(const QString& text) const {
  const QFontMetricsF metrics(platform::ui::Theme::of(this).font(0.85, 600));
  // The fixed parts take 12 × 2 + 16 + 6 = 46, so a text 120.3 wide asks for 167. Rounding up
  // keeps a fraction of a pixel from forcing a wrap or an ellipsis.
  const int width = static_cast<int>(std::ceil(kPadX * 2 + kIcon + kIconGap + metrics.horizontalAdvance(text)));
  return std::min(width, maxWidth());
}

QSize CloudAgreementChip::sizeHint() const {
  const int width = widthFor(text_);
  if (!previous_) return {width, kHeight};
  const double t = change_.value();
  // Halfway from 150 to 200 the hint is 175.
  return {static_cast<int>(std::lround(platform::ui::Animation::lerp(widthFor(previous_->text), width, t))), kHeight};
}

void CloudAgreementChip::paintEvent(QPaintEvent*) {
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.setPen(QPen(theme.colors().border, 1));
  painter.setBrush(theme.colors().surfaceAlt);
  painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
  // During a change the old content fades out under the new one.
  const double t = changeProgress();
  // The pill's background and border are already drawn at full opacity, so only the icon and text
  // fade.
  if (previous_) paintContent(painter, *previous_, 1 - t);
  paintContent(painter, Shown{agreement_.confidence, text_}, t);
}

void CloudAgreementChip::paintContent(QPainter& painter, const Shown& shown, double opacity) const {
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const QColor colour = confidenceColor(theme.colors(), shown.confidence);
  painter.setOpacity(opacity);
  const QRectF icon(kPadX, (height() - kIcon) / 2.0, kIcon, kIcon);
  platform::ui::paintMaterialIcon(painter, icon, confidenceIcon(shown.confidence), colour, kIcon);

  // Up to two lines, the last cut with an ellipsis.
  const QFont font = theme.font(0.85, 600);
  const QFontMetricsF metrics(font);
  const double left = icon.right() + kIconGap;
  // Subtracts the same 46 px that widthFor adds; the two must change together, or a chip at its
  // natural width would no longer fit its text.
  const double available = width() - left - kPadX;
  const QString& text = shown.text;
  QStringList lines;
  QTextLayout layout(text, font);
  layout.beginLayout();
  for (int n = 0; n < 2; ++n) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(available);
    // The first line keeps its laid-out length, while the second takes all the remaining text, so
    // the elision below sees the overflow and can mark it.
    lines << text.mid(line.textStart(), n == 0 ? line.textLength() : -1);
  }
  layout.endLayout();
  if (!lines.isEmpty()) lines.back() = metrics.elidedText(lines.back().trimmed(), Qt::ElideRight, available);
  painter.setFont(font);
  painter.setPen(colour);
  const double lineHeight = metrics.height();
  double y = (height() - lineHeight * lines.size()) / 2.0;
  for (const QString& line : lines) {
    painter.drawText(QRectF(left, y, available, lineHeight), Qt::AlignLeft | Qt::AlignVCenter, line.trimmed());
    y += lineHeight;
  }
  // The painter is shared with the caller, so the fade must not carry over to later drawing.
  painter.setOpacity(1);
}

}  // namespace orvane::weather
