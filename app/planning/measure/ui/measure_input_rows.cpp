/*
 * Builds the controls through which a measure page takes its values: tinted chips, number fields
 * with a chip beside them, and label-over-value tiles. The field rows place their number field
 * first and add a chip only when there is something for it to do. Texts, hints and colours are set
 * at construction, and edits and taps leave through the callbacks handed in. None of these classes
 * has a public setter of its own, so a chip or tile with other contents is a new one.
 */
#include "planning/measure/ui/measure_input_rows.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <cmath>

#include "common/format/length_formatters.h"
#include "common/l10n/view_message.h"
#include "common/widgets/controls/loading_spinner.h"
#include "planning/measure/core/length_or_infinity_text.h"
#include "planning/measure/ui/measure_result_tile.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

using common::viewMessage;

MeasureChipButton::MeasureChipButton(MeasureChipParams params, QWidget* parent)
    : QPushButton(parent), params_(std::move(params)) {
  setObjectName("measureChip");
  const auto& theme = platform::ui::Theme::of(this);
  // A busy chip drops its icon, since the ring takes that place.
  QString first = !params_.busy && params_.icon ? *params_.icon + QStringLiteral(" ") : QString();
  first += params_.label;
  setText(params_.secondLine ? first + "\n" + *params_.secondLine : first);
  setFont(theme.font(0.85, 700));
  QColor tint = theme.colors().accent;
  tint.setAlphaF(0.16);
  // While busy a ring as large as the body text turns where the icon stood, 6 px before the label.
  int left = 10;
  if (params_.busy) {
    // The left padding grows by the ring and its gap. With a body text 20 px high, the ring covers
    // 10 to 30 and the label starts at 10 + 20 + 6 = 36.
    const int side = static_cast<int>(std::ceil(QFontMetricsF(theme.font(1.0)).height()));
    spinner_ = new common::LoadingSpinner(side, 2, theme.colors().accent, this);
    spinner_->setObjectName("measureChipSpinner");
    // Lets presses on the ring reach the chip underneath.
    spinner_->setAttribute(Qt::WA_TransparentForMouseEvents);
    left += side + 6;
  }
  // The tint needs the HexArgb form, as the plain name() would drop its 0.16 alpha and fill the
  // chip with solid accent.
  setStyleSheet(QStringLiteral("QPushButton{color:%1;background:%2;border:none;border-radius:10px;padding:4px 10px 4px %3px;}")
                    .arg(theme.colors().accent.name(), tint.name(QColor::HexArgb))
                    .arg(left));
  setCursor(params_.busy ? Qt::ArrowCursor : Qt::PointingHandCursor);
  if (params_.matchFieldHeight) {
    // The height is worked out from the theme font and not read from a field, so a change to the
    // field's height has to be repeated here. A text height of 25.3 gives 26 + 22 = 48 px.
    setFixedHeight(static_cast<int>(std::ceil(QFontMetricsF(theme.font(1.15, 600)).height())) + 22);
  }
  connect(this, &QPushButton::clicked, this, [this] {
    // A busy chip stays enabled, so its clicks still arrive and are dropped here.
    if (!params_.busy && params_.onTap) params_.onTap();
  });
}

// The ring is in no layout, so it is placed by hand whenever the chip changes size. In a one-line
// chip 40 px high, a 20 px ring gets a top of (40 - 20) / 2 = 10. The left edge of 10 and the top
// of 4 repeat the style sheet's padding and must change with it.
void MeasureChipButton::resizeEvent(QResizeEvent* event) {
  QPushButton::resizeEvent(event);
  if (!spinner_) return;
  const int side = spinner_->sizeHint().width();
  // Beside the first line: centred on a one-line chip, at the top padding of a two-line one.
  const int top = params_.secondLine ? 4 : (height() - side) / 2;
  spinner_->setGeometry(10, top, side, side);
}

MeasureFieldRow::MeasureFieldRow(QWidget* parent) : QWidget(parent), row_(new QHBoxLayout(this)) {
  row_->setContentsMargins(0, 0, 0, 0);
  row_->setSpacing(8);
}

// Stretch 1 here against 0 for chips is what gives the field the spare width. Widgets line up in
// the order they are added, so the field has to be placed before its chip.
void MeasureFieldRow::placeField(common::BoundNumberField* field) {
  field_ = field;
  row_->addWidget(field, 1, Qt::AlignBottom);
}

void MeasureFieldRow::placeChip(QWidget* chip) { row_->addWidget(chip, 0, Qt::AlignBottom); }

MeasureDistanceField::MeasureDistanceField(QString text, bool usFeet, std::optional<double> pinDistance,
                                           std::function<void(std::optional<double>)> onChanged,
                                           std::function<void(double)> usePins, QWidget* parent)
    : MeasureFieldRow(parent) {
  auto* field = new common::BoundNumberField({.label = viewMessage(this, "measure_distance"),
                                              .unit = QString::fromStdString(lengthUnitSuffix(usFeet)),
                                              .initialText = std::move(text),
                                              .onChanged = std::move(onChanged),
                                              .step = 0.01},
                                             this);
  field->setObjectName("measureDistanceField");
  placeField(field);
  // A missing, zero or negative pin distance gives no chip, and pinsChip() then stays null.
  if (pinDistance && *pinDistance > 0) {
    // The chip keeps its own copy of the distance, so a tap hands over the same value its second
    // line was made from, even if the pins have moved since. usePins must be set whenever a
    // positive distance is passed, because the tap calls it without testing it.
    const double d = *pinDistance;
    pins_ = new MeasureChipButton({.label = viewMessage(this, "measure_use_pins"),
                                   .secondLine = QString::fromStdString(common::formatDistanceMetres(d)),
                                   .onTap = [usePins = std::move(usePins), d] { usePins(d); }},
                                  this);
    placeChip(pins_);
  }
}

MeasureAngleField::MeasureAngleField(QString label, QString text, std::function<void(std::optional<double>)> onChanged,
                                     std::function<void()> aim, QWidget* parent)
    : MeasureFieldRow(parent) {
  placeField(new common::BoundNumberField({.label = std::move(label),
                                           .unit = QStringLiteral("°"),
                                           .initialText = std::move(text),
                                           .onChanged = std::move(onChanged),
                                           .allowNegative = true,
                                           .step = 0.1},
                                          this));
  // The callback is tested before it is moved into the chip, as a moved-from function can no
  // longer tell whether it was set.
  if (aim) {
    aim_ = new MeasureChipButton({.label = viewMessage(this, "measure_aim"),
                                  .icon = QStringLiteral("⌖"),
                                  .onTap = std::move(aim),
                                  .matchFieldHeight = true},
                                 this);
    placeChip(aim_);
  }
}

MeasureEyeHeightFields::MeasureEyeHeightFields(QString eyeText, QString groundText, bool usFeet,
                                               double currentEyeHeight, double currentGroundDifference,
                                               std::function<void(std::optional<double>)> onEyeHeight,
                                               std::function<void(std::optional<double>)> onGroundDifference,
                                               QWidget* parent)
    : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // Both fields and both hints use the same usFeet, so a placeholder is in the unit shown beside
  // it.
  const QString unit = QString::fromStdString(lengthUnitSuffix(usFeet));
  // The typed text and the value in use are kept apart: eyeText fills the field, while
  // currentEyeHeight appears only as its placeholder. An empty field therefore still shows which
  // height applies.
  eye_ = new common::BoundNumberField(
      {.label = viewMessage(this, "measure_eye_height"),
       .unit = unit,
       .hint = QString::fromStdString(formatLengthOrInfinity(currentEyeHeight, usFeet)),
       .initialText = std::move(eyeText),
       .onChanged = std::move(onEyeHeight),
       .step = 0.01},
      this);
  eye_->setObjectName("measureEyeHeightField");
  column->addWidget(eye_);
  column->addSpacing(10);
  // Unlike the eye height, this field asks for negative input, since a difference can go either
  // way.
  ground_ = new common::BoundNumberField(
      {.label = viewMessage(this, "measure_ground_difference"),
       .unit = unit,
       .hint = QString::fromStdString(formatLengthOrInfinity(currentGroundDifference, usFeet)),
       .initialText = std::move(groundText),
       .onChanged = std::move(onGroundDifference),
       .allowNegative = true,
       .step = 0.01},
      this);
  ground_->setObjectName("measureGroundDifferenceField");
  column->addWidget(ground_);
  column->addWidget(new MeasureResultNote(viewMessage(this, "measure_ground_difference_hint"), this));
}

MeasureChoiceTile::MeasureChoiceTile(QString label, QString value, std::function<void()> onTap, bool warning,
                                     QWidget* parent)
    : QPushButton(parent), warning_(warning) {
  setObjectName("measureChoiceTile");
  setCursor(Qt::PointingHandCursor);
  const auto& colours = platform::ui::Theme::of(this).colors();
  QColor surface = warning ? colours.statusCaution : colours.surfaceAlt;
  // Only the caution colour is thinned to a tint; the ordinary surface stays as the theme gives
  // it.
  if (warning) surface.setAlphaF(0.16);
  const QColor valueColour = warning ? colours.statusCaution : colours.text;
  const auto& theme = platform::ui::Theme::of(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(12, 8, 12, 8);
  auto* caption = new QLabel(label, this);
  caption->setFont(theme.font(0.72));
  QPalette dim = caption->palette();
  dim.setColor(QPalette::WindowText, colours.dimText);
  caption->setPalette(dim);
  auto* text = new QLabel(value, this);
  text->setObjectName("measureChoiceValue");
  text->setFont(theme.font(1.0, 700));
  QPalette strong = text->palette();
  strong.setColor(QPalette::WindowText, valueColour);
  text->setPalette(strong);
  column->addWidget(caption);
  column->addWidget(text);
  // A QPushButton takes its size hint from its own text and icon, which are empty here, and not
  // from the layout inside it. Without this minimum the tile could be squeezed until the two
  // labels are cut off.
  setMinimumHeight(column->sizeHint().height());
  // The selector must match the object name set above. It limits the rule to the tile, so the
  // labels inside don't get the background and keep their palette colours.
  setStyleSheet(QStringLiteral("QPushButton#measureChoiceTile{background:%1;border:none;border-radius:12px;}")
                    .arg(surface.name(QColor::HexArgb)));
  connect(this, &QPushButton::clicked, this, [onTap = std::move(onTap)] {
    if (onTap) onTap();
  });
}

MeasureChoiceTiles::MeasureChoiceTiles(QString distanceLabel, QString distanceText, std::function<void()> onDistance,
                                       QString focalLabel, QString focalText, bool focalWarning,
                                       std::function<void()> onFocal, QWidget* parent)
    : QWidget(parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(10);
  // Only the focal tile can carry a warning; the distance tile is fixed to false.
  distance_ = new MeasureChoiceTile(std::move(distanceLabel), std::move(distanceText), std::move(onDistance), false, this);
  focal_ = new MeasureChoiceTile(std::move(focalLabel), std::move(focalText), std::move(onFocal), focalWarning, this);
  // Equal stretch splits what the gap leaves: a row 210 px wide gives (210 - 10) / 2 = 100 px to
  // each tile.
  row->addWidget(distance_, 1);
  row->addWidget(focal_, 1);
}

}  // namespace orvane::planning
