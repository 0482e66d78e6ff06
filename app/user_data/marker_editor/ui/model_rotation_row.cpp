/*
 * Ties a slider and a degree field to one setRotation callback. Neither control writes to the
 * other: a change goes out through the callback, and the slider moves when the shared text
 * controller changes, through the listener added at the end of the constructor. That listener
 * moves the slider silently, which keeps the two from answering each other in a loop.
 */
#include "user_data/marker_editor/ui/model_rotation_row.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/decorated_input.h"
#include "common/widgets/controls/number_field.h"
#include "l10n/generated/viviz_messages.h"
#include "platform/ui/text_controller.h"
#include "platform/ui/theme.h"
#include "user_data/marker_editor/core/model_adjust_action.h"
#include "user_data/marker_editor/ui/numeric_entry_filters.h"

namespace orvane::user_data {

ModelRotationRow::ModelRotationRow(double degrees, std::shared_ptr<platform::ui::TextController> rotationText,
                                   std::function<void(double)> setRotation, QWidget* parent)
    : QWidget(parent), setRotation_(std::move(setRotation)) {
  const l10n::viviz::Messages texts(*common::appMessagesOf(this));
  const auto& colors = platform::ui::Theme::of(this).colors();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  auto* captionRow = new QHBoxLayout();
  auto* caption = new QLabel(QString::fromStdString(texts.meRotateTitle()), this);
  caption->setStyleSheet(QStringLiteral("color:%1;").arg(colors.dimText.name()));
  dragLabel_ = new QLabel(this);
  dragLabel_->setObjectName("rotationDragLabel");
  dragLabel_->setStyleSheet(QStringLiteral("color:%1;font-weight:600;").arg(colors.accent.name()));
  dragLabel_->hide();
  captionRow->addWidget(caption);
  captionRow->addStretch(1);
  captionRow->addWidget(dragLabel_);
  column->addLayout(captionRow);

  auto* row = new QHBoxLayout();
  row->setSpacing(10);
  slider_ = new QSlider(Qt::Horizontal, this);
  slider_->setObjectName("rotationSlider");
  slider_->setRange(0, 360);
  // Rounds to a whole degree and clamps to the slider's range: 89.6 becomes 90, and -15 becomes 0.
  // The value is set before the signals are connected, so building the row does not request a
  // rotation.
  slider_->setValue(static_cast<int>(std::lround(std::clamp(degrees, 0.0, 360.0))));
  // A press that does not move the handle emits no valueChanged, so the label needs its text here
  // before it is shown.
  connect(slider_, &QSlider::sliderPressed, this, [this] {
    dragLabel_->setText(QString::fromStdString(rotationSliderLabel(slider_->value())));
    dragLabel_->show();
  });
  connect(slider_, &QSlider::sliderReleased, dragLabel_, &QWidget::hide);
  // Runs for each change of value, by keyboard as well as by dragging; the label is then updated
  // while hidden.
  connect(slider_, &QSlider::valueChanged, this, [this](int value) {
    dragLabel_->setText(QString::fromStdString(rotationSliderLabel(value)));
    if (setRotation_) setRotation_(value);
  });
  row->addWidget(slider_, 1);

  const auto filters = std::vector<common::TextInputFilter>{PatternEntryFilter(QString::fromLatin1(kRotationEntryPattern))};
  common::NumberFieldParams params;
  // The row keeps its own reference, as the listener below reads the controller long after the
  // constructor has ended.
  text_ = std::move(rotationText);
  params.controller = text_;
  params.fieldBuilder = [this, filters](const common::NumberFieldInputContext& context) {
    auto* input = new common::DecoratedInput(context.controller, context.focusNode,
                                             context.decorate({.suffixText = QStringLiteral("°"), .textScale = 1.0}));
    input->setInputFilters(filters);
    input->lineEdit()->setAlignment(Qt::AlignRight);
    input->lineEdit()->setInputMethodHints(Qt::ImhPreferNumbers);
    input->setOnChanged([this](const QString& text) { textChanged(text); });
    input->setTapAction(context.onTap);
    input->lockUnless(context.active);
    return input;
  };
  params.onTextChanged = [this](const QString& text) { textChanged(text); };
  params.inputFormatters = filters;
  params.clearable = false;
  params.step = 1;
  params.scrubRange = 100.0;
  field_ = new common::NumberField(std::move(params), this);
  field_->setObjectName("rotationField");
  QFont font = field_->font();
  font.setPointSizeF(13);
  // The widest entry, measured at 13 points and rounded up, sets a fixed width, so the slider
  // beside it does not change length as digits are typed.
  field_->setFixedWidth(static_cast<int>(std::ceil(QFontMetricsF(font).horizontalAdvance(QStringLiteral("−360°")))) + 46);
  row->addWidget(field_);
  column->addLayout(row);
  // The page rewrites the text with the stored rotation (400 becomes 40); the slider follows it.
  if (text_) {
    textListener_ = text_->addListener([this] {
      const std::optional<int> degrees = wholeRotationDegrees(text_->text().toStdString());
      // Text without a whole number, such as a lone minus sign, leaves the slider where it is.
      // While the handle is held the drag leads, and a rewritten text must not pull it from under
      // the pointer.
      if (!degrees || slider_->isSliderDown()) return;
      // Without the blocker, valueChanged would send the clamped value back as a new rotation: a
      // text of -15 would move the slider to 0 and so request 0.
      const QSignalBlocker quiet(slider_);
      slider_->setValue(std::clamp(*degrees, 0, 360));
    });
  }
}

// Passes the number on as parsed, without clamping or wrapping it; bringing 400 down to 40 is left
// to the receiver.
void ModelRotationRow::textChanged(const QString& text) {
  const std::optional<int> degrees = wholeRotationDegrees(text.toStdString());
  if (degrees && setRotation_) setRotation_(*degrees);
}

}  // namespace orvane::user_data
