#include "weather/forecast/ui/weather_model_chip.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <memory>
#include <QTextLayout>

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
constexpr int kWindowMargin = 96;

}  // namespace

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

common::DropdownPill* buildWeatherModelChip(QWidget* parent, std::function<void()> onModelChanged, bool archive) {
  const l10n::cards::Messages texts(*common::appLocalizationsOf(parent));
  const std::string value =
      archive ? texts.weatherModelHistoryArchive() : forecastModelLabel(texts, weatherModelChoice().value());
  common::DropdownPillParams params{.label = QString::fromStdString(texts.weatherModel() + ": " + value),
                                    .leadingIcon = archive ? "history" : "layers"};
  // The pill is the picker's anchor; it is known once made.
  auto anchor = std::make_shared<QPointer<QWidget>>();
  if (!archive) {
    params.onTap = [anchor, onModelChanged = std::move(onModelChanged)] {
      if (*anchor) platform::runDetached(openForecastModelPicker(anchor->data(), onModelChanged));
    };
  }
  auto* pill = new common::DropdownPill(params, parent);
  *anchor = pill;
  return pill;
}

CloudAgreementChip::CloudAgreementChip(CloudAgreement agreement, QWidget* parent)
    : QWidget(parent), agreement_(std::move(agreement)) {
  const l10n::cards::Messages texts(*common::appLocalizationsOf(parent ? parent : this));
  text_ = QString::fromStdString(cloudAgreementText(texts, agreement_));
  setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  platform::ui::Theme::repaintOnChange(this, [this] { updateGeometry(); });
}

int CloudAgreementChip::maxWidth() const {
  const QWidget* top = window();
  return std::max(kHeight, (top && top != this ? top->width() : 400) - kWindowMargin);
}

QSize CloudAgreementChip::sizeHint() const {
  const QFontMetricsF metrics(platform::ui::Theme::of(this).font(0.85, 600));
  const double textWidth = metrics.horizontalAdvance(text_);
  const int width = static_cast<int>(std::ceil(kPadX * 2 + kIcon + kIconGap + textWidth));
  return {std::min(width, maxWidth()), kHeight};
}

void CloudAgreementChip::paintEvent(QPaintEvent*) {
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const QColor colour = confidenceColor(theme.colors(), agreement_.confidence);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.setPen(QPen(theme.colors().border, 1));
  painter.setBrush(theme.colors().surfaceAlt);
  painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
  const QRectF icon(kPadX, (height() - kIcon) / 2.0, kIcon, kIcon);
  platform::ui::paintMaterialIcon(painter, icon, confidenceIcon(agreement_.confidence), colour, kIcon);

  // Up to two lines, the last cut with an ellipsis.
  const QFont font = theme.font(0.85, 600);
  const QFontMetricsF metrics(font);
  const double left = icon.right() + kIconGap;
  const double available = width() - left - kPadX;
  QStringList lines;
  QTextLayout layout(text_, font);
  layout.beginLayout();
  for (int n = 0; n < 2; ++n) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(available);
    lines << text_.mid(line.textStart(), n == 0 ? line.textLength() : -1);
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
}

}  // namespace orvane::weather
