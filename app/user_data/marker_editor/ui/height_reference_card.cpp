#include "user_data/marker_editor/ui/height_reference_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdio>

#include "common/format/length_formatters.h"
#include "common/l10n/message_lookup.h"
#include "l10n/generated/viviz_messages.h"
#include "map/pins/core/elevation_sources.h"
#include "platform/core/async.h"
#include "platform/ui/theme.h"
#include "user_data/marker_editor/core/length_input.h"
#include "user_data/marker_editor/marker_dimensions_state.h"
#include "user_data/marker_editor/ui/decimal_field.h"

namespace orvane::user_data {
namespace {

QString labelText(const l10n::viviz::Messages& texts, MarkerBaseLabel label) {
  switch (label) {
    case MarkerBaseLabel::droneHeight: return QString::fromStdString(texts.meFieldDroneHeight());
    case MarkerBaseLabel::droneElevation: return QString::fromStdString(texts.meFieldDroneElevation());
    case MarkerBaseLabel::cameraHeight: return QString::fromStdString(texts.meFieldCameraHeight());
    case MarkerBaseLabel::cameraElevation: return QString::fromStdString(texts.meFieldCameraElevation());
    case MarkerBaseLabel::bottomHeight: return QString::fromStdString(texts.meFieldBottomHeight());
    case MarkerBaseLabel::bottomElevation: return QString::fromStdString(texts.meFieldBottomElevation());
  }
  return {};
}

QString twoDecimalMetres(double metres) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f m", metres);
  return buffer;
}

}  // namespace

HeightReferenceCard::HeightReferenceCard(MarkerDimensionsState& state, bool cameraSpot, QWidget* parent)
    : QWidget(parent) {
  const l10n::viviz::Messages texts(*common::appMessagesOf(this));
  const auto& colors = platform::ui::Theme::of(this).colors();
  const MarkerRecord& record = state.record();
  const bool sea = record.fromSeaLevel;
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(10, 10, 10, 10);
  column->setSpacing(8);
  setObjectName("heightReferenceCard");
  setAttribute(Qt::WA_StyledBackground);
  setStyleSheet(QString("#heightReferenceCard { border: 1px solid %1; border-radius: 10px; }").arg(colors.border.name()));

  auto* title = new QLabel(QString::fromStdString(texts.meBasePosition()), this);
  title->setStyleSheet("font-weight: 600;");
  column->addWidget(title);

  auto* switchRow = new QHBoxLayout();
  switchRow->setSpacing(0);
  ground_ = new QPushButton(QString::fromStdString(texts.meBaseModeGround()), this);
  sea_ = new QPushButton(QString::fromStdString(texts.meBaseModeSea()), this);
  for (QPushButton* button : {ground_, sea_}) {
    button->setCheckable(true);
    button->setStyleSheet(QString("QPushButton { padding: 6px; border: 1px solid %1; background: transparent; color: %2; }"
                                  "QPushButton:checked { background: %3; color: %4; border-color: %3; }")
                              .arg(colors.border.name(), colors.text.name(), colors.accent.name(), colors.accentInk.name()));
    switchRow->addWidget(button, 1);
  }
  ground_->setChecked(!sea);
  sea_->setChecked(sea);
  connect(ground_, &QPushButton::clicked, this, [&state, this] {
    ground_->setChecked(!state.record().fromSeaLevel);
    state.toggleBaseReference(false);
  });
  connect(sea_, &QPushButton::clicked, this, [&state, this] {
    sea_->setChecked(state.record().fromSeaLevel);
    state.toggleBaseReference(true);
  });
  column->addLayout(switchRow);

  const bool imperial = common::usesImperialUnits();
  base_ = new DecimalField({.label = labelText(texts, markerBaseLabel(cameraSpot, record.icon, sea)),
                            .step = sea ? 0.1 : 0.01,
                            .text = QString::fromStdString(state.baseText()),
                            .onChanged = [&state](std::optional<double> metres) { state.setBaseHeight(metres); },
                            .emphasised = true,
                            .onClear = [&state] { state.clearBaseHeight(); },
                            .imperial = imperial},
                           this);
  column->addWidget(base_);

  if (sea) {
    const QString height = state.groundElevation() ? twoDecimalMetres(*state.groundElevation()) : QString("—");
    QString source;
    if (state.groundSource()) {
      const auto shown = std::find_if(state.readings().begin(), state.readings().end(),
                                      [&](const auto& r) { return r.source == *state.groundSource(); });
      const common::ElevationReading reading =
          shown != state.readings().end() ? *shown : common::ElevationReading{*state.groundSource(), std::nullopt};
      source = QString::fromStdString(map::elevationSourceLabel(reading, texts.textElevation()));
    }
    groundDisplay_ = new QPushButton(QString::fromStdString(texts.meGroundHere()) + "   " + height +
                                         (source.isEmpty() ? QString() : "   " + source) + "   ▾",
                                     this);
    groundDisplay_->setFlat(true);
    connect(groundDisplay_, &QPushButton::clicked, this,
            [&state] { platform::runDetached(state.chooseGroundElevation()); });
    column->addWidget(groundDisplay_);
    const std::string at = twoDecimalMetres(record.bottomHeight.value_or(0)).toStdString();
    seaLine_ = new QLabel(QString::fromStdString(cameraSpot ? texts.meCameraAtSea(at) : texts.meBaseAtSea(at)), this);
    seaLine_->setStyleSheet(QString("color: %1; font-size: 12px;").arg(colors.dimText.name()));
    seaLine_->setWordWrap(true);
    column->addWidget(seaLine_);
  }
}

}  // namespace orvane::user_data
