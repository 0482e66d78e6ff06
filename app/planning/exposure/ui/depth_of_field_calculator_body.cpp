/*
 * Builds the depth-of-field card once, then keeps its inputs and results in step with two kinds of
 * state. Camera, circle of confusion, focal length, aperture and subject distance live in shared
 * settings, while the focus distance lives in the body's own state_. An input only writes to its
 * store; a settings listener or setFocusDistanceM() then calls refresh(), which recomputes zone()
 * and pushes the values into the views. refresh() uses the views without null checks, so it may
 * run only after build() has made them all.
 */
#include "planning/exposure/ui/depth_of_field_calculator_body.h"
#include "planning/photo_calculators/camera/ui/sensor_picker_tile.h"

#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QValidator>
#include <QVBoxLayout>
#include <cmath>
#include <limits>

#include "common/format/length_formatters.h"
#include "common/format/value_formatters.h"
#include "common/l10n/view_message.h"
#include "common/settings/camera_preferences.h"
#include "common/settings/camera_sensor.h"
#include "common/settings/core/exposure_ladders.h"
#include "common/settings/exposure_settings.h"
#include "common/widgets/cards/card_controls.h"
#include "common/widgets/cards/section_card.h"
#include "common/widgets/controls/tool_page_controls.h"
#include "equipment/focusers/shared_subject_distance.h"
#include "planning/exposure/ui/focal_length_picker.h"
#include "planning/photo_calculators/controls/distance_sliders.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

using common::viewMessage;
// The focus distance is held as a real infinity, so comparisons and isfinite() tell it apart from
// any finite distance; only the spin box uses a finite number in its place.
constexpr double kInfinity = std::numeric_limits<double>::infinity();

QString distanceText(double metres) { return QString::fromStdString(common::formatDistanceMetres(metres)); }

QString apertureText(const double& f) { return "f/" + QString::fromStdString(common::formatNumberTrimmed(f)); }

// Falls back when no camera is selected or when either side is not above zero, so the circle of
// confusion is never worked out from an empty sensor. The result is a copy, so it does not change
// under a caller while the selection changes.
common::CameraSensor currentBody() {
  const auto& body = common::selectedCameraNotifier().value();
  return body && body->widthMm > 0 && body->heightMm > 0 ? *body : common::fallbackCameraBody();
}

// A missing, infinite, NaN, zero or negative shared distance all count as no subject. refresh()
// hides the subject chip in that case, and the chip's click handler does nothing.
std::optional<double> subjectDistance() {
  const std::optional<double> distance = equipment::sharedSubjectDistance().value();
  if (distance && std::isfinite(*distance) && *distance > 0) return distance;
  return std::nullopt;
}

// A quick focus target: a small card with the label over the value.
QPushButton* quickChip(QWidget* parent, const char* name) {
  auto* chip = new QPushButton(parent);
  chip->setObjectName(name);
  chip->setCheckable(true);
  chip->setMinimumWidth(96);
  return chip;
}

// A checkable button flips its own state on a click, so setChecked() here puts it back to what the
// focus distance says. It does not emit clicked, so showing a chip cannot set the distance again.
// The colours are written with their alpha because the unselected background is fully transparent.
void showChip(QPushButton* chip, const QString& label, const QString& value, bool selected) {
  chip->setText(label + "\n" + value);
  chip->setChecked(selected);
  const platform::ui::ThemeColors& colours = platform::ui::Theme::of(chip).colors();
  const QColor border = selected ? colours.accent : colours.border;
  const QColor text = selected ? colours.accent : colours.text;
  chip->setStyleSheet(QString("QPushButton { border: 1px solid %1; border-radius: 8px; padding: 6px 10px; color: %2;"
                              " background: %3; }")
                          .arg(border.name(QColor::HexArgb), text.name(QColor::HexArgb),
                               (selected ? colours.accentSoft : QColor(Qt::transparent)).name(QColor::HexArgb)));
}

// The focus distance in metres; its top end stands for infinity and reads "∞".
class FocusDistanceField : public QDoubleSpinBox {
 public:
  explicit FocusDistanceField(QWidget* parent) : QDoubleSpinBox(parent) {}

 protected:
  // Compares with maximum() rather than a fixed number, so it follows setRange(): with a top of
  // 100000, 99999.99 still reads as a number and 100000 reads as the sign. The base class adds the
  // suffix after this text.
  QString textFromValue(double value) const override {
    return value >= maximum() ? QStringLiteral("∞") : QDoubleSpinBox::textFromValue(value);
  }
  // The reverse of textFromValue(). Only the start of the text is checked, so the sign is also
  // understood with a unit after it.
  double valueFromText(const QString& text) const override {
    return text.trimmed().startsWith(QStringLiteral("∞")) ? maximum() : QDoubleSpinBox::valueFromText(text);
  }
  // The base class accepts only numbers and would refuse the sign, so it could be neither typed
  // nor kept in the field.
  QValidator::State validate(QString& text, int& position) const override {
    if (text.trimmed().startsWith(QStringLiteral("∞"))) return QValidator::Acceptable;
    return QDoubleSpinBox::validate(text, position);
  }
};

}  // namespace

DepthOfFieldCalculatorBody::DepthOfFieldCalculatorBody(QWidget* parent) : QWidget(parent) {
  setObjectName("depthOfFieldCalculator");
  // A body made without a parent (a tool card's page) has its messages once
  // it stands in the window: it builds when first shown.
  if (parent != nullptr) build();
}

// Runs at every show, but build() returns at once after the first time.
void DepthOfFieldCalculatorBody::showEvent(QShowEvent* event) {
  build();
  QWidget::showEvent(event);
}

void DepthOfFieldCalculatorBody::build() {
  if (built_) return;
  // Set before the work, so a second entry during building returns at once. From here on
  // setFocusDistanceM() calls refresh(), so nothing below may call it until every view exists.
  built_ = true;
  // The stored values are loaded before the pickers below read their starting values, and before
  // the listeners are attached, so loading does not trigger a refresh.
  common::restoreExposureSettings();
  common::loadCameraBodyPrefs();
  common::restoreFocalLengthPref();
  state_.restoreFocusDistance();

  auto* content = new QWidget(this);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);

  // 1. The camera: its field picks another one for the whole application.
  camera_ = new SensorPickerTile(viewMessage(this, "text_camera"), currentBody(),
                                 [](const common::CameraSensor& camera) { common::saveSelectedCamera(camera); }, content);
  column->addWidget(camera_);

  // 2. The focal length, on the photo tools' focal-length wheel.
  column->addWidget(new QLabel(viewMessage(this, "text_focal_length"), content));
  // The callback writes only the shared setting. The listener added at the end of build() brings
  // the change back through refresh(), the same path as a change made in another tool.
  focal_ = buildFocalLengthPicker(common::lensFocalLengthMm().value(),
                                  [](double mm) { common::setFocalLengthMm(mm); }, content);
  focal_->setObjectName("dofFocalLength");
  column->addWidget(focal_);

  // 3. The aperture, shared with every exposure tool.
  column->addWidget(new QLabel(viewMessage(this, "text_aperture"), content));
  common::ValuePickerParams<double> aperture;
  aperture.values = std::vector<double>(common::kFNumberLadder.begin(), common::kFNumberLadder.end());
  aperture.value = common::exposureSettings().aperture.value();
  aperture.labelOf = apertureText;
  aperture.onChanged = [](const double& f) { common::setExposureApertureSnapped(f); };
  aperture_ = new common::ValuePicker<double>(std::move(aperture), content);
  aperture_->setObjectName("dofAperturePicker");
  column->addWidget(aperture_);

  // 4. The focus distance, metres.
  auto* focusRow = new QHBoxLayout;
  focusRow->addWidget(new QLabel(viewMessage(this, "text_focus_distance"), content));
  focus_ = new FocusDistanceField(content);
  focus_->setObjectName("dofFocusDistance");
  // The limits apply to the number shown, not to metres: with feet the lowest entry is 0.1 ft,
  // about 0.03 m. The top value is given up to mean infinity.
  focus_->setRange(0.1, 100000);
  focus_->setDecimals(2);
  focus_->setSuffix(common::usesImperialUnits() ? " ft" : " m");
  // Connected only after setRange(), because raising the minimum moves the initial value from 0 to
  // 0.1 and emits valueChanged. Connected earlier, that would overwrite the restored distance and
  // refresh views that are not there yet.
  connect(focus_, &QDoubleSpinBox::valueChanged, this, [this](double typed) {
    // Checked before the unit conversion, since the top of the range means infinity in feet as
    // well as in metres.
    if (typed >= focus_->maximum()) return setFocusDistanceM(kInfinity);
    // The field is in the user's unit: feet with imperial units.
    if (const auto metres = typedFocusDistanceMetres(typed, common::usesImperialUnits())) setFocusDistanceM(*metres);
  });
  focusRow->addStretch(1);
  focusRow->addWidget(focus_);
  column->addLayout(focusRow);

  // 5. The quick focus targets.
  auto* chips = new QHBoxLayout;
  chips->setSpacing(8);
  subjectChip_ = quickChip(content, "dofSubjectChip");
  hyperfocalChip_ = quickChip(content, "dofHyperfocalChip");
  infinityChip_ = quickChip(content, "dofInfinityChip");
  // The distance is read again at the click, so the chip uses the current shared value and not the
  // one it was drawn with.
  connect(subjectChip_, &QPushButton::clicked, this, [this] {
    if (const auto distance = subjectDistance()) setFocusDistanceM(*distance);
  });
  // Stores the hyperfocal distance as a plain number. When the aperture or lens changes later, the
  // target moves but the focus stays, and refresh() then decides anew whether the chip is
  // selected.
  connect(hyperfocalChip_, &QPushButton::clicked, this, [this] { setFocusDistanceM(zone().hyperfocalM); });
  connect(infinityChip_, &QPushButton::clicked, this, [this] { setFocusDistanceM(kInfinity); });
  for (QPushButton* chip : {subjectChip_, hyperfocalChip_, infinityChip_}) chips->addWidget(chip);
  chips->addStretch(1);
  column->addLayout(chips);

  // The diagram of the sharp zone: a tap or a drag on it sets the focus distance.
  focusSlider_ = new FocusDistanceSlider({.onChanged = [this](double metres) { setFocusDistanceM(metres); }}, content);
  column->addWidget(focusSlider_);

  // 6. The divider, then the total and its range.
  column->addWidget(new common::ToolDivider(content));
  auto* totalLabel = new QLabel(viewMessage(this, "dof_total"), content);
  column->addWidget(totalLabel);
  total_ = new QLabel(content);
  total_->setObjectName("dofTotal");
  total_->setFont(platform::ui::Theme::of(this).font(1.6, 700));
  column->addWidget(total_);
  range_ = new QLabel(content);
  range_->setObjectName("dofRange");
  column->addWidget(range_);

  // 7. The limits.
  rowsBox_ = new QWidget(content);
  // The result rows get a container of their own, so rebuildRows() can replace them without
  // disturbing the rest of the column.
  auto* rows = new QVBoxLayout(rowsBox_);
  rows->setContentsMargins(0, 4, 0, 0);
  rows->setSpacing(4);
  column->addWidget(rowsBox_);

  QWidget* section = common::buildSectionCard(
      {content},
      {.title = viewMessage(this, "title_dof_calculator"),
       .infoText = viewMessage(this, "info_dof_calculator_body"),
       .icon = std::string("camera")},
      this);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(section);
  // The stretch takes up spare height, which keeps the card at the top.
  outer->addStretch(1);

  // The focus distance is not among these sources because setFocusDistanceM() refreshes by itself.
  // The listeners come after all views are made, as each one leads straight to refresh(). The
  // handles are kept in listeners_ for as long as the body lives.
  for (platform::Listenable* source : std::initializer_list<platform::Listenable*>{
           &common::selectedCameraNotifier(), &common::cocPixelLevel(), &common::lensFocalLengthMm(),
           &common::exposureSettings().aperture, &equipment::sharedSubjectDistance()}) {
    listeners_.push_back(source->addListener([this] { refresh(); }));
  }
  // The chips, total, range and rows have no content until this first pass.
  refresh();
}

// Reads the settings and state_ afresh at each call and caches nothing, so it needs no view and
// cannot lag behind a setting that has just changed.
DepthOfFieldZone DepthOfFieldCalculatorBody::zone() const {
  const common::CameraSensor body = currentBody();
  return depthOfFieldZone(common::lensFocalLengthMm().value(), common::exposureSettings().aperture.value(),
                          common::circleOfConfusionMm(body), state_.focusDistance);
}

void DepthOfFieldCalculatorBody::setFocusDistanceM(double metres) {
  // Positive infinity passes this check and is a valid distance. NaN needs its own test because
  // every ordered comparison with it is false.
  if (std::isnan(metres) || metres <= 0) return;
  // A chip for the distance already set still shows as chosen: refresh anyway.
  if (metres != state_.focusDistance) state_.setFocusDistance(metres);
  // Before build() only the state changes, as there are no views to update.
  if (built_) refresh();
}

void DepthOfFieldCalculatorBody::refresh() {
  const common::CameraSensor body = currentBody();
  const DepthOfFieldZone dof = zone();
  camera_->setCamera(body);
  {
    // setValue() would otherwise emit valueChanged, and the field's rounded number would come back
    // as if typed: a distance of 1.234 m would be stored as 1.23. The block ends with this scope.
    const QSignalBlocker blockFocus(focus_);
    // Focus at infinity shows the field at its top with the chip selected.
    const bool imperial = common::usesImperialUnits();
    // The suffix is emptied at infinity because the spin box would append it and show the sign
    // with a unit.
    focus_->setSuffix(std::isfinite(state_.focusDistance) ? QString::fromLatin1(imperial ? " ft" : " m") : QString());
    // The state is always in metres and only the field is converted: 5 m shows as 16.40 with feet.
    focus_->setValue(std::isfinite(state_.focusDistance)
                         ? state_.focusDistance * (imperial ? kFeetPerMetre : 1.0)
                         : focus_->maximum());
  }
  aperture_->setValue(common::exposureSettings().aperture.value());
  focal_->setValue(common::lensFocalLengthMm().value());

  const std::optional<double> subject = subjectDistance();
  subjectChip_->setVisible(subject.has_value());
  if (subject) showChip(subjectChip_, viewMessage(this, "text_subject"), distanceText(*subject), isFocusedAt(state_.focusDistance, *subject));
  showChip(hyperfocalChip_, viewMessage(this, "text_hyperfocal"), distanceText(dof.hyperfocalM),
           isFocusedAt(state_.focusDistance, dof.hyperfocalM));
  showChip(infinityChip_, viewMessage(this, "text_infinity"), "∞", !std::isfinite(state_.focusDistance));
  // Starts from a copy of the current inputs, so whatever is not assigned below keeps its value.
  auto slider = focusSlider_->inputs();
  slider.near = dof.nearM;
  slider.focus = state_.focusDistance;
  slider.far = dof.farM;
  slider.hyperfocal = dof.hyperfocalM;
  slider.nearText = distanceText(dof.nearM);
  slider.focusText = std::isfinite(state_.focusDistance) ? distanceText(state_.focusDistance) : QStringLiteral("\u221E");
  // The far limit can be infinite while the focus is finite, so it is tested separately from the
  // focus distance.
  slider.farText = std::isfinite(dof.farM) ? distanceText(dof.farM) : QStringLiteral("\u221E");
  focusSlider_->setInputs(std::move(slider));

  const platform::ui::ThemeColors& colours = platform::ui::Theme::of(this).colors();
  // Only the text role changes in a copy of the label's palette. Doing this at each refresh picks
  // up the theme's current accent.
  QPalette accent = total_->palette();
  accent.setColor(QPalette::WindowText, colours.accent);
  total_->setPalette(accent);
  total_->setText(distanceText(dof.totalM));
  range_->setText(viewMessage(this, "dof_range",
                              {{"near", common::formatDistanceMetres(dof.nearM)},
                               {"far", common::formatDistanceMetres(dof.farM)}}));

  rebuildRows();
}

// Replaces all the rows instead of updating them. zone() is called again here, and gives what
// refresh() has just shown because nothing changes its inputs in between.
void DepthOfFieldCalculatorBody::rebuildRows() {
  const DepthOfFieldZone dof = zone();
  // deleteLater() keeps the old rows alive until control is back in the event loop, but rows_ is
  // emptied at once, so resultRows() lists only the new ones.
  for (common::LabeledValueRow* row : rows_) row->deleteLater();
  rows_.clear();
  struct Row {
    const char* key;
    double metres;
    bool emphasised;
  };
  // The order here is the order on the card. Each key is both the message key of the label and the
  // object name of the row, so renaming one changes both.
  const Row rows[] = {{"dof_near_limit", dof.nearM, false},
                      {"dof_far_limit", dof.farM, false},
                      {"dof_in_front", dof.frontM, false},
                      {"dof_behind", dof.behindM, false},
                      {"dof_hyperfocal", dof.hyperfocalM, true}};
  const platform::ui::ThemeColors& colours = platform::ui::Theme::of(this).colors();
  for (const Row& row : rows) {
    auto* view = new common::LabeledValueRow(
        {.label = viewMessage(this, row.key),
         .value = distanceText(row.metres),
         .valueColour = row.emphasised ? std::optional<QColor>(colours.accent) : std::nullopt,
         .emphasised = row.emphasised},
        rowsBox_);
    view->setObjectName(row.key);
    // Rows keep their height: the page scrolls rather than squeezing them.
    view->setMinimumHeight(view->sizeHint().height());
    rowsBox_->layout()->addWidget(view);
    rows_.push_back(view);
  }
}

}  // namespace orvane::planning
