#include "planning/exposure/ui/focus_stack_page.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <cmath>

#include "common/format/length_formatters.h"
#include "common/format/value_formatters.h"
#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/settings/camera_preferences.h"
#include "common/settings/exposure_settings.h"
#include "common/widgets/cards/section_card.h"
#include "common/widgets/controls/bound_number_field.h"
#include "common/widgets/controls/tool_page_controls.h"
#include "common/widgets/sheets/value_picker.h"
#include "planning/exposure/core/exposure_ladders.h"
#include "planning/exposure/ui/focal_length_picker.h"
#include "planning/photo_calculators/controls/distance_sliders.h"
#include "planning/exposure/ui/tool_page_parts.h"
#include "planning/measure/core/length_or_infinity_text.h"
#include "planning/photo_calculators/camera/ui/sensor_picker_tile.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

using common::viewMessage;

constexpr int kRowHeight = 30;
constexpr int kRowsShown = 8;

QString distanceText(double metres) {
  return std::isinf(metres) ? QStringLiteral("∞") : QString::fromStdString(common::formatDistanceMetres(metres));
}

QString apertureText(double f) { return "f/" + QString::fromStdString(common::formatNumberCompact(f)); }

// One row of the frame table: a fixed 22 wide column, then focus and range 3 : 5.
QWidget* tableRow(const QString& index, const QString& focus, const QString& range, bool header, QWidget* parent) {
  auto* row = new QWidget(parent);
  row->setFixedHeight(header ? 20 : kRowHeight);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  const auto& theme = platform::ui::Theme::of(parent);
  const auto cell = [&](const QString& text, Qt::Alignment align, int stretch, const char* name) {
    auto* label = new QLabel(text, row);
    label->setObjectName(name);
    label->setAlignment(align | Qt::AlignVCenter);
    QPalette palette = label->palette();
    if (header) {
      label->setFont(theme.font(0.72, 500));
      palette.setColor(QPalette::WindowText, theme.colors().dimText);
    }
    label->setPalette(palette);
    layout->addWidget(label, stretch);
    return label;
  };
  QLabel* first = cell(index, Qt::AlignLeft, 0, "frameIndex");
  first->setFixedWidth(22);
  if (!header) {
    first->setFont(theme.font(1.0, 700));
    QPalette palette = first->palette();
    palette.setColor(QPalette::WindowText, theme.colors().accent);
    first->setPalette(palette);
  }
  cell(focus, Qt::AlignLeft, 3, "frameFocus");
  cell(range, Qt::AlignRight, 5, "frameRange");
  return row;
}

}  // namespace

FocusStackPage::FocusStackPage(QWidget* parent) : QWidget(parent) {
  setObjectName("focusStackPage");
  // Shared values first, so the restored fields and the plan use the stored ones.
  common::loadCameraBodyPrefs();
  common::restoreFocalLengthPref();
  common::restoreExposureSettings();
  state_.restore();
}

void FocusStackPage::showEvent(QShowEvent* event) {
  // Built when first shown: its messages come from the view tree it joins.
  if (!built_) {
    built_ = true;
    build();
  }
  QWidget::showEvent(event);
}

void FocusStackPage::build() {
  std::vector<QWidget*> children;
  cameraRowHolder_ = new QWidget(this);
  cameraRowHolder_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  auto* cameraLayout = new QVBoxLayout(cameraRowHolder_);
  cameraLayout->setContentsMargins(0, 0, 0, 0);
  children.push_back(cameraRowHolder_);
  children.push_back(gap(8, this));

  children.push_back(caption(viewMessage(this, "text_focal_length"), this));
  focalPicker_ = buildFocalLengthPicker(common::lensFocalLengthMm().value(),
                                        [](double mm) { common::setFocalLengthMm(mm); }, this);
  children.push_back(focalPicker_);
  children.push_back(gap(6, this));

  children.push_back(caption(viewMessage(this, "text_aperture"), this));
  common::ValuePickerParams<double> aperture;
  aperture.label = viewMessage(this, "text_aperture");
  aperture.values.assign(kFNumberLadder.begin(), kFNumberLadder.end());
  aperture.value = common::exposureAperture().value();
  aperture.labelOf = [](const double& f) { return apertureText(f); };
  aperture.onChanged = [](const double& f) { common::setExposureApertureSnapped(f); };
  aperturePicker_ = new common::ValuePicker<double>(std::move(aperture), this);
  aperturePicker_->setObjectName("aperturePicker");
  children.push_back(aperturePicker_);
  children.push_back(gap(10, this));

  const QString unit = QString::fromStdString(lengthUnitSuffix(common::usesImperialUnits()));
  nearField_ = new common::BoundNumberField(
      {.label = viewMessage(this, "fs_near_distance"),
       .unit = unit,
       .initialText = QString::fromStdString(state_.nearField()),
       .onChanged = [this](std::optional<double>) {
         state_.onNearFieldChanged(nearField_->input()->text().trimmed().toStdString());
         rebuildResult();
       }},
      this);
  nearField_->setObjectName("nearField");
  farField_ = new common::BoundNumberField(
      {.label = viewMessage(this, "fs_far_distance"),
       .unit = unit,
       .hint = viewMessage(this, "fs_far_hint"),
       .initialText = QString::fromStdString(state_.farField()),
       .onChanged = [this](std::optional<double>) {
         state_.onFarFieldChanged(farField_->input()->text().trimmed().toStdString());
         rebuildResult();
       }},
      this);
  farField_->setObjectName("farField");
  auto* fields = new QWidget(this);
  fields->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  auto* fieldsLayout = new QHBoxLayout(fields);
  fieldsLayout->setContentsMargins(0, 0, 0, 0);
  fieldsLayout->setSpacing(10);
  fieldsLayout->addWidget(nearField_, 1);
  fieldsLayout->addWidget(farField_, 1);
  children.push_back(fields);
  children.push_back(buildToolDivider(this));

  auto* result = new QWidget(this);
  result->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  result_ = new QVBoxLayout(result);
  result_->setContentsMargins(0, 0, 0, 0);
  result_->setSpacing(0);
  children.push_back(result);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(common::buildSectionCard(children,
                                             {.title = viewMessage(this, "title_focus_stack_calculator"),
                                              .infoText = viewMessage(this, "info_focus_stack_calculator_body"),
                                              .icon = "layers"},
                                             this));
  column->addStretch(1);

  for (platform::Listenable* source : std::initializer_list<platform::Listenable*>{
           &common::selectedCameraNotifier(), &common::exposureAperture(), &common::lensFocalLengthMm(),
           &common::cocPixelLevel()}) {
    listeners_.push_back(source->addListener([this] { refresh(); }));
  }
  refresh();
}

void FocusStackPage::refresh() {
  const auto& selected = common::selectedCameraNotifier().value();
  const common::CameraSensor body = selected ? *selected : common::defaultCameraBody(*common::appLocalizationsOf(this));
  if (cameraTile_) {
    cameraTile_->setCamera(body);
  } else {
    // The field picks another camera for the whole application.
    cameraTile_ = new SensorPickerTile(viewMessage(this, "text_camera"), body,
                                       [](const common::CameraSensor& camera) { common::saveSelectedCamera(camera); },
                                       cameraRowHolder_);
    cameraRowHolder_->layout()->addWidget(cameraTile_);
  }
  focalPicker_->setValue(common::lensFocalLengthMm().value());
  aperturePicker_->setValue(common::exposureAperture().value());
  rebuildResult();
}

void FocusStackPage::showFieldTexts() {
  // The texts come from the state; they must not report back as typing.
  const QSignalBlocker nearBlock(nearField_->input());
  const QSignalBlocker farBlock(farField_->input());
  if (nearField_->input()->text().toStdString() != state_.nearField()) {
    nearField_->input()->setText(QString::fromStdString(state_.nearField()));
  }
  if (farField_->input()->text().toStdString() != state_.farField()) {
    farField_->input()->setText(QString::fromStdString(state_.farField()));
  }
}

void FocusStackPage::rebuildResult() {
  // The near/far slider outlives the rebuild: a drag on it rebuilds the result under the pointer.
  if (diagram_ != nullptr) result_->removeWidget(diagram_);
  clearLayout(result_);
  rows_.clear();
  QWidget* parent = result_->parentWidget();
  const std::vector<StackFrame> frames = state_.plan();
  if (frames.empty()) {
    if (diagram_ != nullptr) diagram_->hide();
    QLabel* invalid = caption(viewMessage(this, "fs_invalid"), parent, 0.85);
    invalid->setObjectName("focusStackInvalid");
    QPalette palette = invalid->palette();
    palette.setColor(QPalette::WindowText, platform::ui::Theme::of(this).colors().statusCaution);
    invalid->setPalette(palette);
    result_->addWidget(invalid);
    return;
  }
  const QString nearText = distanceText(frames.front().nearLimit / 1000);
  const QString farText = distanceText(frames.back().farLimit / 1000);

  NearFarSlider::Inputs diagram;
  diagram.near = state_.nearDistance();
  diagram.far = state_.farDistanceOrInfinity();
  for (const StackFrame& frame : frames) diagram.stops.push_back(frame.farLimit / 1000);
  diagram.nearText = nearText;
  diagram.farText = farText;
  diagram.onNearChanged = [this](double metres) {
    state_.onNearFromDiagram(metres);
    showFieldTexts();
    rebuildResult();
  };
  diagram.onFarChanged = [this](double metres) {
    state_.onFarFromDiagram(metres);
    showFieldTexts();
    rebuildResult();
  };
  if (diagram_ == nullptr) {
    diagram_ = new NearFarSlider(std::move(diagram), parent);
  } else {
    diagram_->setInputs(std::move(diagram));
  }
  diagram_->show();
  result_->addWidget(diagram_);
  result_->addSpacing(12);

  auto* tile = new common::ResultTile(
      {.title = viewMessage(this, "fs_frames"),
       .value = QString::number(frames.size()),
       .detail = viewMessage(this, "fs_covers", {{"near", nearText.toStdString()}, {"far", farText.toStdString()}})},
      parent);
  tile->setObjectName("framesTile");
  result_->addWidget(tile);
  result_->addSpacing(12);
  result_->addWidget(tableRow("#", viewMessage(this, "fs_col_focus"), viewMessage(this, "fs_col_range"), true, parent));

  auto* table = new QWidget;
  auto* tableLayout = new QVBoxLayout(table);
  tableLayout->setContentsMargins(0, 0, 0, 0);
  tableLayout->setSpacing(0);
  for (const StackFrame& frame : frames) {
    Row row{QString::number(frame.index), distanceText(frame.focusDistance / 1000),
            distanceText(frame.nearLimit / 1000) + QStringLiteral(" – ") + distanceText(frame.farLimit / 1000)};
    tableLayout->addWidget(tableRow(row.index, row.focus, row.range, false, table));
    rows_.push_back(std::move(row));
  }
  // Up to eight rows stand as they are; more scroll within that height.
  auto* scroll = new QScrollArea(parent);
  scroll->setObjectName("frameTable");
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setVerticalScrollBarPolicy(frames.size() > kRowsShown ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  scroll->setFixedHeight(kRowHeight * std::min<int>(static_cast<int>(frames.size()), kRowsShown));
  scroll->setWidget(table);
  result_->addWidget(scroll);
  result_->addSpacing(6);
  QLabel* total = caption(viewMessage(this, "fs_total_frames", {{"count", static_cast<std::int64_t>(frames.size())}}),
                          parent, 0.85);
  total->setObjectName("totalFrames");
  result_->addWidget(total);
}

}  // namespace orvane::planning
