#include "planning/photo_calculators/camera/ui/capture_file_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <cmath>
#include <cstdlib>

#include "common/format/value_formatters.h"
#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/settings/camera_preferences.h"
#include "common/settings/exposure_settings.h"
#include "common/widgets/controls/number_field.h"
#include "common/widgets/controls/themed_controls.h"
#include "planning/photo_calculators/camera/capture_settings_texts.h"
#include "planning/photo_calculators/camera/sensor_entries.h"
#include "planning/photo_calculators/camera/ui/value_dropdown_row.h"
#include "platform/ui/text_controller.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

using common::viewMessage;

// The typed size: a decimal number, or none for an empty text or one that is
// not a number (the automatic estimate).
std::optional<double> typedMegabytes(const QString& text) {
  const std::string trimmed = text.trimmed().toStdString();
  if (trimmed.empty()) return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(trimmed.c_str(), &end);
  if (end != trimmed.c_str() + trimmed.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

CaptureFileCard::CaptureFileCard(QWidget* parent) : CameraSettingsCardFrame(parent) {
  setObjectName(QStringLiteral("captureFileCard"));
  const std::optional<double> size = common::exposureSettings().perShotMb.value();
  controller_ = std::make_shared<platform::ui::TextController>(
      size ? QString::fromStdString(common::formatNumberTrimmed(*size)) : QString());
  textListener_ = controller_->addListener([this] {
    // Clearing the field, or a text that is no number, returns to the estimate.
    common::setPerShotMb(typedMegabytes(controller_->text()));
  });
}

CaptureFileCard::~CaptureFileCard() = default;

void CaptureFileCard::showEvent(QShowEvent* event) {
  if (!built_) {
    built_ = true;
    build();
  }
  QWidget::showEvent(event);
}

void CaptureFileCard::refresh() {
  if (!built_) return;
  // Only the format row and the hint follow: the size field stays, with the
  // text as the user is typing it.
  const int at = column()->indexOf(format_);
  format_->deleteLater();
  format_ = buildFormatRow();
  column()->insertWidget(at, format_);
  sizeField_->input()->setPlaceholderText(hintText());
}

QString CaptureFileCard::hintText() const {
  return common::viewMessage(this, "text_auto") + QStringLiteral(" · ") +
         QString::fromStdString(common::formatNumberTrimmed(estimateMb()));
}

double CaptureFileCard::estimateMb() const {
  const std::optional<common::CameraSensor>& camera = common::selectedCameraNotifier().value();
  return estimateFileSizeMb(camera ? &*camera : nullptr, common::exposureSettings().captureFormat.value());
}

QWidget* CaptureFileCard::buildFormatRow() {
  // The messages object lives as long as the row's labels need it.
  const std::shared_ptr<const common::AppLocalizations> messages = common::appLocalizationsOf(this);
  auto* format = new ValueDropdownRow<common::CaptureFormat>(
      messages->message("settings_file_format"),
      {common::CaptureFormat::raw, common::CaptureFormat::craw, common::CaptureFormat::jpeg, common::CaptureFormat::heif},
      common::exposureSettings().captureFormat.value(),
      [messages](const common::CaptureFormat& f) { return captureFormatLabel(l10n::cards::Messages(*messages), f); },
      [](const common::CaptureFormat& f) { common::setCaptureFormat(f); }, this);
  format->setObjectName(QStringLiteral("captureFormatRow"));
  return format;
}

void CaptureFileCard::build() {
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(this).colors();
  format_ = buildFormatRow();
  column()->addWidget(format_);

  auto* sizeRow = new QHBoxLayout;
  sizeRow->addWidget(common::themedLabel(viewMessage(this, "settings_size_per_shot"), this, 1.0, 400, colors.text), 1);
  // The field keeps the card's controller: what the user typed stays as typed.
  sizeField_ = new common::NumberField(
      {.controller = controller_,
       .unit = QStringLiteral("MB"),
       .hint = hintText(),
       .value = common::exposureSettings().perShotMb.value().value_or(0),
       .min = 0,
       .step = 0.1,
       .blankValue = 0},
      this);
  sizeField_->setObjectName(QStringLiteral("sizePerShotField"));
  // Wider than the 100 px the form asks for, so that the hint ("Auto · 28.8")
  // reads whole beside the unit.
  sizeField_->setFixedWidth(170);
  sizeField_->input()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  sizeRow->addWidget(sizeField_);
  column()->addLayout(sizeRow);

  QLabel* note = common::themedLabel(viewMessage(this, "settings_size_auto_note"), this, 0.85, 400, colors.dimText);
  note->setObjectName(QStringLiteral("sizeAutoNote"));
  column()->addWidget(note);
}

}  // namespace orvane::planning
