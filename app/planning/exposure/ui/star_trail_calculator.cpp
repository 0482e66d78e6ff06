/*
 * Shows the longest exposure that keeps stars as points, by several rules side by side. The
 * controls are made once, when the card is first shown, and the card then subscribes to four
 * shared settings. The camera tile and the two pickers write to those settings, and the change
 * comes back through the listeners to refresh(), which updates the controls and the results. The
 * declination is the card's own: the slider puts it in state_ through changeDeclination() and only
 * the results are rebuilt.
 */
#include "planning/exposure/ui/star_trail_calculator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "common/format/value_formatters.h"
#include "common/l10n/message_lookup.h"
#include "common/settings/camera_preferences.h"
#include "common/settings/core/exposure_ladders.h"
#include "common/settings/exposure_settings.h"
#include "common/widgets/cards/card_elements.h"
#include "common/widgets/cards/section_card.h"
#include "common/widgets/controls/tool_page_controls.h"
#include "common/widgets/sheets/value_picker.h"
#include "l10n/generated/cards_messages.h"
#include "planning/exposure/ui/focal_length_picker.h"
#include "planning/exposure/ui/tool_page_parts.h"
#include "planning/photo_calculators/camera/ui/sensor_picker_tile.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

// The slider runs over -90..90 degrees in 72 steps of 2.5 degrees.
constexpr double kDeclinationLimit = 90;
// The limit, the step and the step count belong together: 180 / 2.5 = 72. If one changes alone,
// the slider's right end no longer stands for +90 degrees.
constexpr double kDeclinationStep = 2.5;
constexpr int kSliderSteps = 72;

l10n::cards::Messages texts(const QWidget* context) {
  return l10n::cards::Messages(*common::appLocalizationsOf(context));
}

QString q(const std::string& text) { return QString::fromStdString(text); }

QString apertureText(double f) { return "f/" + q(common::formatNumberCompact(f)); }

// Gives the nearest step, with values beyond the limits held at the ends 0 and 72. For 41 degrees,
// (41 + 90) / 2.5 = 52.4 gives position 52, which stands for 40 degrees.
int sliderPosition(double declination) {
  const double clamped = std::clamp(declination, -kDeclinationLimit, kDeclinationLimit);
  return static_cast<int>(std::lround((clamped + kDeclinationLimit) / kDeclinationStep));
}

// Rounds to whole degrees, halves away from zero, so the slider's 2.5 reads as 3° and -2.5 as -3°.
// Going through an integer also keeps a small negative value from showing as "-0".
QString declinationText(double declination) {
  return QString::number(static_cast<long long>(std::lround(declination))) + QStringLiteral("°");
}

}  // namespace

QWidget* buildStarTrailCalculatorToolPage() { return new StarTrailCalculator; }

StarTrailCalculator::StarTrailCalculator(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("starTrailCalculator"));
  // Runs ahead of build(), which places the slider by the declination held in state_.
  state_.restore();
}

void StarTrailCalculator::showEvent(QShowEvent* event) {
  // Built when first shown: its messages come from the view tree it joins.
  if (!built_) {
    // Raised before build(), so a show event that arrives during the building cannot start a
    // second one.
    built_ = true;
    build();
  }
  QWidget::showEvent(event);
}

void StarTrailCalculator::build() {
  const l10n::cards::Messages t = texts(this);
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  std::vector<QWidget*> children;

  // Reserves the tile's place at the top of the card. The tile itself is made by the first
  // refresh(), which works out the camera to show.
  cameraHolder_ = new QWidget(this);
  cameraHolder_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  (new QVBoxLayout(cameraHolder_))->setContentsMargins(0, 0, 0, 0);
  children.push_back(cameraHolder_);
  children.push_back(gap(8, this));

  focalPicker_ = buildFocalLengthPicker(
      common::lensFocalLengthMm().value(), [](double mm) { common::setFocalLengthMm(mm); }, this);
  children.push_back(focalPicker_);
  children.push_back(gap(6, this));

  common::ValuePickerParams<double> aperture;
  aperture.label = q(t.textAperture());
  aperture.values.assign(common::kFNumberLadder.begin(), common::kFNumberLadder.end());
  aperture.value = common::exposureAperture().value();
  aperture.labelOf = [](const double& f) { return apertureText(f); };
  aperture.customStep = 0.1;
  aperture.onChanged = [](const double& f) { common::setExposureApertureSnapped(f); };
  aperture.showTitle = true;
  aperturePicker_ = new common::ValuePicker<double>(std::move(aperture), this);
  aperturePicker_->setObjectName(QStringLiteral("aperturePicker"));
  children.push_back(aperturePicker_);
  children.push_back(gap(10, this));

  auto* declinationRow = new QWidget(this);
  declinationRow->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  auto* row = new QHBoxLayout(declinationRow);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(4);
  QLabel* declinationCaption = caption(q(t.stDeclination()), declinationRow);
  declinationCaption->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  declinationCaption->setWordWrap(false);
  row->addWidget(declinationCaption);
  row->addWidget(common::buildInfoButton(q(t.infoDeclinationBody()), q(t.stDeclination()), declinationRow));
  row->addStretch(1);
  declinationValue_ = new QLabel(declinationRow);
  declinationValue_->setObjectName(QStringLiteral("declinationValue"));
  declinationValue_->setFont(theme.font(1.0, 700));
  QPalette accentText = declinationValue_->palette();
  accentText.setColor(QPalette::WindowText, theme.colors().accent);
  declinationValue_->setPalette(accentText);
  row->addWidget(declinationValue_);
  children.push_back(declinationRow);

  slider_ = new QSlider(Qt::Horizontal, this);
  slider_->setObjectName(QStringLiteral("declinationSlider"));
  slider_->setRange(0, kSliderSteps);
  // A page step of 4 positions moves the declination by 10 degrees.
  slider_->setPageStep(4);
  slider_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  QPalette sliderColours = slider_->palette();
  sliderColours.setColor(QPalette::Highlight, theme.colors().accent);
  sliderColours.setColor(QPalette::Button, theme.colors().accent);
  slider_->setPalette(sliderColours);
  // Set before the signal is connected. Otherwise placing the slider would count as a change by
  // the user and pass the stepped value to the state, for example 40 in place of a kept 41.
  slider_->setValue(sliderPosition(state_.declination()));
  // The inverse of sliderPosition(): position 0 gives -90, 36 gives 0 and 72 gives 90 degrees.
  connect(slider_, &QSlider::valueChanged, this,
          [this](int position) { changeDeclination(-kDeclinationLimit + position * kDeclinationStep); });
  children.push_back(slider_);
  children.push_back(buildToolDivider(this));

  auto* results = new QWidget(this);
  results->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  // rebuildResults() empties and refills this layout alone, so the controls above keep their
  // widgets and their focus.
  results_ = new QVBoxLayout(results);
  results_->setContentsMargins(0, 0, 0, 0);
  results_->setSpacing(0);
  children.push_back(results);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(common::buildSectionCard(children,
                                             {.title = q(t.titleStarTrailCalculator()),
                                              .infoText = q(t.infoStarTrailCalculatorBody()),
                                              .icon = "auto_awesome"},
                                             this));
  column->addStretch(1);

  // Subscribed only after the controls exist, since refresh() uses the pickers without a null
  // check. The callbacks capture the card, which keeps the handles as its own member.
  for (platform::Listenable* source :
       std::initializer_list<platform::Listenable*>{&common::selectedCameraNotifier(), &common::cocPixelLevel(),
                                                    &common::exposureAperture(), &common::lensFocalLengthMm()}) {
    listeners_.push_back(source->addListener([this] { refresh(); }));
  }
  // The first call makes the camera tile and fills the results, both still empty at this point.
  refresh();
}

// Takes a value between two steps as well: 41 is passed to the state as it is, while the slider
// stands at the nearest step, 40.
void StarTrailCalculator::changeDeclination(double degrees) {
  state_.setDeclination(degrees);
  // Before the first show there is no slider or result to update, and build() later reads the
  // declination from the state.
  if (!built_) return;
  // Without the blocker, setValue() would emit valueChanged and call this method again with the
  // slider's stepped value, so a 41 just stored would be overwritten by 40.
  const QSignalBlocker quiet(slider_);
  slider_->setValue(sliderPosition(degrees));
  rebuildResults();
}

void StarTrailCalculator::refresh() {
  const auto& selected = common::selectedCameraNotifier().value();
  // With no camera selected a default body takes its place, here and in rebuildResults(), so the
  // tile and the limits have a sensor to work with.
  const common::CameraSensor body = selected ? *selected : common::defaultCameraBody(*common::appLocalizationsOf(this));
  // The tile is made once and then updated in place, since the change may have come from the
  // tile's own callback.
  if (cameraTile_) {
    cameraTile_->setCamera(body);
  } else {
    // The tile picks the camera of the whole application.
    cameraTile_ = new SensorPickerTile(
        q(texts(this).textCamera()), body,
        [](const common::CameraSensor& camera) { common::saveSelectedCamera(camera); }, cameraHolder_);
    cameraHolder_->layout()->addWidget(cameraTile_);
  }
  // Both values are read from the shared settings and not from the pickers, so a change made
  // elsewhere in the application shows here too.
  focalPicker_->setValue(common::lensFocalLengthMm().value());
  aperturePicker_->setValue(common::exposureAperture().value());
  rebuildResults();
}

// Works out the limits, puts their texts into shown_ and then fills the rows from it, so shown()
// and the visible values agree.
void StarTrailCalculator::rebuildResults() {
  const l10n::cards::Messages t = texts(this);
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const auto& selected = common::selectedCameraNotifier().value();
  const common::CameraSensor body = selected ? *selected : common::defaultCameraBody(*common::appLocalizationsOf(this));
  const StarTrailLimits limits = starTrailLimits(state_.inputsFor(body));

  // The reset is needed because the NPF texts are set only when their limits exist. Without it a
  // camera that has none would keep the texts of the one before.
  shown_ = {};
  shown_.declination = declinationText(state_.declination());
  declinationValue_->setText(shown_.declination);
  shown_.noResolution = !limits.npf.has_value();
  if (limits.npf) shown_.npf = q(formatMaxExposure(*limits.npf));
  if (limits.npfStrict) shown_.npfStrict = q(formatMaxExposure(*limits.npfStrict));
  shown_.coc = q(formatMaxExposure(limits.circleOfConfusion));
  shown_.cocLabel = q(t.textCircleOfConfusion()) + QStringLiteral(" · ") +
                    q(common::cocPixelLevel().value() ? t.cocPixel() : t.cocStandard());
  shown_.rule300 = q(formatMaxExposure(limits.rule300));
  shown_.rule500 = q(formatMaxExposure(limits.rule500));
  shown_.rule600 = q(formatMaxExposure(limits.rule600));

  clearLayout(results_);
  // New rows get the widget that carries the layout as parent, which makes it their owner.
  QWidget* box = results_->parentWidget();
  const auto addRow = [this, box](const QString& label, const QString& value, bool emphasised, const char* name) {
    auto* view = new common::LabeledValueRow({.label = label, .value = value, .emphasised = emphasised}, box);
    view->setObjectName(QLatin1String(name));
    results_->addWidget(view);
  };
  // With no NPF limit a caution-coloured note takes the tile's place and the strict NPF row
  // further down is left out. The circle-of-confusion and 300/500/600 rows appear in both cases.
  if (shown_.noResolution) {
    QLabel* note = caption(q(t.stNoResolution()), box, 0.85);
    note->setObjectName(QStringLiteral("noResolutionNote"));
    QPalette warning = note->palette();
    warning.setColor(QPalette::WindowText, theme.colors().statusCaution);
    note->setPalette(warning);
    results_->addWidget(note);
  } else {
    auto* tile = new common::ResultTile({.title = q(t.stNpf()),
                                         .value = shown_.npf,
                                         .valueColour = theme.colors().accent,
                                         .detail = q(t.stRecommended())},
                                        box);
    tile->setObjectName(QStringLiteral("npfTile"));
    results_->addWidget(tile);
  }
  results_->addWidget(gap(10, box));
  if (!shown_.noResolution) addRow(q(t.stNpfAccurate()), shown_.npfStrict, true, "npfStrictRow");
  addRow(shown_.cocLabel, shown_.coc, false, "cocRow");
  addRow(q(t.stRule300()), shown_.rule300, false, "rule300Row");
  addRow(q(t.stRule500()), shown_.rule500, false, "rule500Row");
  addRow(q(t.stRule600()), shown_.rule600, false, "rule600Row");
}

}  // namespace orvane::planning
