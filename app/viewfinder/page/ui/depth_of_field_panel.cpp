/*
 * Shows an aperture picker with one result row beneath it: the blur at infinity in percent, or a
 * sharp range when no blur value can be given. The picker writes to the shared exposure setting
 * and not to the panel. That setting, the selected camera and the circle-of-confusion level are
 * listened to, and each change runs refresh, which recomputes the row from the current values.
 * Focus distance and focal length come from the owner through setInputs.
 */
#include "viewfinder/page/ui/depth_of_field_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <cmath>

#include "common/format/length_formatters.h"
#include "common/format/value_formatters.h"
#include "common/l10n/message_lookup.h"
#include "common/settings/camera_preferences.h"
#include "common/settings/core/exposure_ladders.h"
#include "common/settings/exposure_settings.h"
#include "common/widgets/cards/card_elements.h"
#include "common/widgets/cards/section_card.h"
#include "common/widgets/sheets/value_picker.h"
#include "l10n/generated/cards_messages.h"
#include "l10n/generated/viviz_messages.h"
#include "platform/core/async.h"
#include "platform/ui/theme.h"
#include "viewfinder/page/core/infinity_blur.h"

namespace orvane::viewfinder {

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

QString apertureText(const double& fNumber) {
  return "f/" + QString::fromStdString(common::formatNumberCompact(fNumber));
}

// A selected camera without a positive width and height is passed over for the fallback body,
// because the circle of confusion is worked out from this body.
common::CameraSensor selectedBody() {
  const auto& body = common::selectedCameraNotifier().value();
  return body && body->widthMm > 0 && body->heightMm > 0 ? *body : common::fallbackCameraBody();
}

QColor qualityColour(QualityColour colour, const platform::ui::ThemeColors& colors) {
  switch (colour) {
    case QualityColour::good:
      return colors.statusGood;
    case QualityColour::moderate:
      return colors.statusCaution;
    case QualityColour::poor:
      return colors.statusBad;
  }
  return colors.text;
}

// Blends each channel, alpha included, in a straight line: t = 0 gives the first colour, t = 1 the
// second, and channels of 0.2 and 0.8 at t = 0.5 give 0.5. Keep t within 0 to 1, as fromRgbF takes
// no channels outside that range.
QColor mixed(const QColor& from, const QColor& to, double t) {
  const auto lerp = [t](double a, double b) { return a + (b - a) * t; };
  return QColor::fromRgbF(float(lerp(from.redF(), to.redF())), float(lerp(from.greenF(), to.greenF())),
                          float(lerp(from.blueF(), to.blueF())), float(lerp(from.alphaF(), to.alphaF())));
}

}  // namespace

// messageContext is for a panel whose own parents don't lead to the app's messages, as when the
// page builds it inside another container. The messages found here are kept for refresh.
DepthOfFieldPanel::DepthOfFieldPanel(Inputs inputs, QWidget* parent, const QObject* messageContext)
    : QWidget(parent),
      inputs_(inputs),
      cards_(common::appLocalizationsOf(messageContext != nullptr ? messageContext : this)),
      viviz_(common::appMessagesOf(messageContext != nullptr ? messageContext : this)) {
  setObjectName("depthOfFieldPanel");
  const l10n::cards::Messages cards(*cards_);
  const l10n::viviz::Messages viviz(*viviz_);
  // A plain QWidget subclass doesn't paint a style sheet background or border without this
  // attribute.
  setAttribute(Qt::WA_StyledBackground);
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(this).colors();
  // Selecting by object name keeps the border and background off the labels and buttons inside.
  // HexArgb preserves the theme colours' transparency.
  setStyleSheet(QStringLiteral("#depthOfFieldPanel { background: %1; border: 1px solid %2; border-radius: 14px; }")
                    .arg(colors.surface.name(QColor::HexArgb), colors.border.name(QColor::HexArgb)));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(14, 12, 14, 12);
  column->setSpacing(0);

  common::ValuePickerParams<double> stops;
  stops.label = qs(cards.textAperture());
  stops.showTitle = true;
  stops.values = std::vector<double>(common::kFNumberLadder.begin(), common::kFNumberLadder.end());
  stops.value = common::exposureAperture().value();
  stops.labelOf = apertureText;
  // Only the shared setting is written. The row and the picker follow through the listener on
  // exposureAperture, just as they do when the aperture is changed elsewhere.
  stops.onChanged = [](const double& fNumber) { common::setExposureApertureSnapped(fNumber); };
  aperture_ = new common::ValuePicker<double>(std::move(stops), this);
  aperture_->setObjectName("depthOfFieldAperture");
  column->addWidget(aperture_);
  column->addSpacing(12);

  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(4);
  rowLabel_ = new QLabel(this);
  rowLabel_->setObjectName("depthOfFieldRowLabel");
  row->addWidget(rowLabel_);
  const QString blurTitle = qs(viviz.vrDofInfinityBlur());
  const QString blurHelp = qs(viviz.vrDofInfinityBlurHelpBody());
  auto* info = new common::CompactIconButton("info_outline", {}, qs(viviz.textInfo()), this);
  info->setObjectName("depthOfFieldInfo");
  info->setFixedSize(28, 28);
  // The button is also the connection's context object, so the connection ends with it. The texts
  // are captured by value because the constructor's locals are gone by the time of a click.
  QObject::connect(info, &QAbstractButton::clicked, info, [info, blurTitle, blurHelp] {
    platform::runDetached(common::showInfoSheet(info, blurHelp, blurTitle));
  });
  info_ = info;
  row->addWidget(info_);
  row->addStretch(1);
  rowValue_ = new QLabel(this);
  rowValue_->setObjectName("depthOfFieldRowValue");
  rowValue_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  rowValue_->setFont(platform::ui::Theme::of(this).font(1, 700));
  row->addWidget(rowValue_);
  column->addLayout(row);

  // These are the shared values refresh reads; a new one used there needs a listener here too. The
  // callbacks capture this, so their handles are held by the panel.
  for (platform::Listenable* source : std::initializer_list<platform::Listenable*>{
           &common::selectedCameraNotifier(), &common::cocPixelLevel(), &common::exposureAperture()}) {
    listeners_.push_back(source->addListener([this] { refresh(); }));
  }
  // Comes last because refresh uses the picker, both labels and the info button.
  refresh();
}

void DepthOfFieldPanel::setInputs(Inputs inputs) {
  inputs_ = inputs;
  refresh();
}

void DepthOfFieldPanel::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The stored settings are loaded at the first show, not at construction. The flag is set before
  // loading, so a show that comes meanwhile doesn't start it again.
  if (loaded_) return;
  loaded_ = true;
  // Both load the store once a run; later calls only keep the values on their ladders.
  common::loadCameraBodyPrefs();
  common::restoreExposureSettings();
  refresh();
}

void DepthOfFieldPanel::refresh() {
  const l10n::cards::Messages cards(*cards_);
  const l10n::viviz::Messages viviz(*viviz_);
  const double fNumber = common::exposureAperture().value();
  aperture_->setValue(fNumber);
  const double cocMm = common::circleOfConfusionMm(selectedBody());
  const double focalMm = inputs_.focalLengthMm;
  const std::optional<double> blur = infinityBlurPercent(focalMm, fNumber, inputs_.focusDistanceM, cocMm);
  // The help text explains the blur figure, so its button is hidden when the row shows the sharp
  // range instead.
  info_->setVisible(blur.has_value());
  QPalette palette = rowValue_->palette();
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(this).colors();
  if (!blur) {
    rowLabel_->setText(qs(cards.titleDofCalculator()));
    // A lens focused at infinity is sharp from about the hyperfocal distance onwards, so that
    // distance opens the range. For 50 mm at f/8 with a 0.03 mm circle of confusion it is a little
    // over 10 m.
    const double hyperfocalM = hyperfocalDistanceMetres(focalMm, fNumber, cocMm);
    const QString near = std::isfinite(hyperfocalM) ? QString::fromStdString(common::formatDistanceMeters(hyperfocalM))
                                                    : QStringLiteral("\u221E");
    rowValue_->setText(qs(cards.dofRange(near.toStdString(), cards.textInfinity())));
    palette.setColor(QPalette::WindowText, colors.text);
  } else {
    rowLabel_->setText(qs(viviz.vrDofInfinityBlur()));
    // The text is rounded to a whole percent, 42.5 becoming 43, while the colour below is taken
    // from the unrounded value and so changes smoothly.
    rowValue_->setText(QString::number(std::lround(*blur)) + "%");
    const QualityColourMix mix = blurColourMix(*blur);
    palette.setColor(QPalette::WindowText,
                     mixed(qualityColour(mix.from, colors), qualityColour(mix.to, colors), mix.t));
  }
  // The palette is a changed copy of the label's own, so the colour takes effect only when it is
  // set back here, for both kinds of row.
  rowValue_->setPalette(palette);
}

}  // namespace orvane::viewfinder
