/*
 * Builds a number entry with a unit suffix, a clear button and an apply button, plus a row of
 * chips when there is more than one unit. The typed text lives in one shared text controller used
 * by the number field, the clear button and the class itself, and unit_ says which unit that text
 * is in. A chip tap goes to selectUnit, which rewrites the text and then brings suffix, drag step
 * and chip highlight in line. Return and the apply button both end in applyUnitValue, which hands
 * the text and unit index to the owner.
 */
#include "common/widgets/controls/unit_value_field.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <limits>

#include "common/widgets/controls/accent_check_button.h"
#include "common/widgets/controls/number_field.h"
#include "common/widgets/controls/number_input_normalizer.h"
#include "common/widgets/controls/shared_controls.h"
#include "common/widgets/controls/wrap_layout.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/text_controller.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {

using platform::ui::Theme;
using platform::ui::withAlpha;

namespace {

// One fully rounded chip of a unit.
class UnitChip : public QWidget {
 public:
  // The chip keeps no selected flag of its own: it asks the predicate at each paint, so its owner
  // only has to call update() after a change.
  UnitChip(QString label, std::function<bool()> selected, std::function<void()> onTap, QWidget* parent)
      : QWidget(parent), label_(std::move(label)), selected_(std::move(selected)), onTap_(std::move(onTap)) {
    setAccessibleName(label_);
    setCursor(Qt::PointingHandCursor);
    // The theme's font decides the chip's size, so a theme change must also make the layout ask
    // for the size hint again.
    Theme::repaintOnChange(this, [this] { updateGeometry(); });
  }
  QSize sizeHint() const override {
    // Measured in weight 700, the one used when selected, so that a chip keeps its width when the
    // selection changes. A label 20.3 wide gives 21 + 24 = 45.
    const QFontMetricsF metrics(Theme::of(this).font(0.85, 700));
    return {static_cast<int>(std::ceil(metrics.horizontalAdvance(label_))) + 24,
            static_cast<int>(std::ceil(metrics.height())) + 12};
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Theme& theme = Theme::of(this);
    const auto& colors = theme.colors();
    const bool on = selected_();
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = box.height() / 2.0;
    painter.setPen(on ? QPen(withAlpha(colors.accent, 0.55), 1) : QPen(Qt::NoPen));
    painter.setBrush(on ? withAlpha(colors.accent, 0.18) : withAlpha(colors.border, 0.22));
    painter.drawRoundedRect(box, radius, radius);
    painter.setFont(theme.font(0.85, on ? 700 : 600));
    painter.setPen(on ? colors.accent : colors.dimText);
    painter.drawText(rect(), Qt::AlignCenter, label_);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) onTap_();
  }

 private:
  QString label_;
  std::function<bool()> selected_;
  std::function<void()> onTap_;
};

}  // namespace

UnitChips::UnitChips(std::vector<QString> labels, int selectedIndex, std::function<void(int)> onSelected,
                     QWidget* parent)
    : QWidget(parent), selected_(selectedIndex) {
  auto* layout = new WrapLayout(this, 6, 6);
  layout->setContentsMargins(0, 0, 0, 0);
  // The chips' tap handlers share this one callback through the pointer instead of each holding a
  // copy of the function.
  auto report = std::make_shared<std::function<void(int)>>(std::move(onSelected));
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const int index = static_cast<int>(i);
    auto* chip = new UnitChip(
        labels[i], [this, index] { return index == selected_; },
        [report, index] {
          // A tap only reports. selected_ stays as it is until the owner calls setSelectedIndex.
          if (*report) (*report)(index);
        },
        this);
    chip->setObjectName(QStringLiteral("unit_chip"));
    chips_.push_back(chip);
    layout->addWidget(chip);
  }
}

void UnitChips::setSelectedIndex(int index) {
  selected_ = index;
  // Both the chip losing the selection and the one gaining it look different now, so the whole row
  // repaints. An index that matches no chip leaves none highlighted.
  for (QWidget* chip : chips_) chip->update();
}

// The unit text and a clear button that empties the field, at the field's trailing end.
class UnitValueField::SuffixRow : public QWidget {
 public:
  SuffixRow(std::shared_ptr<platform::ui::TextController> controller) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    label_ = new QLabel(this);
    label_->setObjectName(QStringLiteral("unit_suffix"));
    row->addWidget(label_, 0, Qt::AlignVCenter);
    row->addSpacing(10);
    // The handler holds its own share of the controller, which therefore lives as long as the
    // button can clear it.
    clear_ = new ClearButtonRow(nullptr, {.onPress = [controller] { controller->clear(); }}, this);
    row->addWidget(clear_, 0, Qt::AlignVCenter);
    restyle();
    // Font and colour are copied into the label, so they must be set again when the theme changes.
    Theme::repaintOnChange(this, [this] { restyle(); });
  }
  void setText(const std::optional<QString>& text) {
    label_->setText(text.value_or(QString()));
    // A unit without a suffix, or with an empty one, hides the label and leaves the clear button
    // alone in the row.
    label_->setVisible(text.has_value() && !text->isEmpty());
  }
  QLabel* label() const { return label_; }
  ClearButtonRow* clear() const { return clear_; }

 private:
  void restyle() {
    const Theme& theme = Theme::of(this);
    label_->setFont(theme.font(1.15, 600));
    QPalette palette = label_->palette();
    palette.setColor(QPalette::WindowText, theme.colors().dimText);
    label_->setPalette(palette);
  }

  QLabel* label_;
  ClearButtonRow* clear_;
};

UnitValueField::UnitValueField(Params params, QWidget* parent) : QWidget(parent), params_(std::move(params)) {
  // An empty list gets one default unit, so that front() below and index 0 in setSuffix are valid.
  if (params_.units.empty()) params_.units.push_back({});
  controller_ = std::make_shared<platform::ui::TextController>(params_.initialText);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 0, 16, 0);
  column->setSpacing(8);
  auto* entry = new QHBoxLayout;
  entry->setSpacing(8);
  column->addLayout(entry);

  // Made before the field, because the field's builder puts this row into the input's decoration.
  suffix_ = new SuffixRow(controller_);
  NumberFieldParams fieldParams{.controller = controller_,
                                .inputFormatters = numericInputFilters(false),
                                .scrubbable = true,
                                .clearable = false,
                                .min = 0,
                                .max = std::numeric_limits<double>::infinity(),
                                .step = params_.integerValues ? 1.0 : params_.units.front().step,
                                .scrubRange = 100.0};
  fieldParams.fieldBuilder = [this](const NumberFieldInputContext& context) {
    InputDecoration decoration;
    decoration.suffixIcon = suffix_;
    auto* input = new DecoratedInput(context.controller, context.focusNode, context.decorate(std::move(decoration)));
    input->setInputFilters(numericInputFilters(false));
    input->setTapAction(context.onTap);
    input->lockUnless(context.active);
    connect(input->lineEdit(), &QLineEdit::returnPressed, this, [this] { applyUnitValue(); });
    return input;
  };
  field_ = new NumberField(std::move(fieldParams), this);
  entry->addWidget(field_, 1);
  apply_ = new AccentCheckButton([this] { applyUnitValue(); }, this);
  apply_->setObjectName(QStringLiteral("apply"));
  entry->addWidget(apply_, 0, Qt::AlignVCenter);
  setSuffix();

  // With a single unit there is nothing to choose, and chips_ stays null.
  if (params_.units.size() >= 2) {
    std::vector<QString> labels;
    for (const auto& u : params_.units) labels.push_back(u.label);
    chips_ = new UnitChips(std::move(labels), 0, [this](int i) { selectUnit(i); }, this);
    column->addWidget(chips_);
  }
}

UnitValueField::~UnitValueField() = default;

platform::ui::TextController& UnitValueField::controller() const { return *controller_; }

// unit_ is a valid index here: it starts at 0, the list has at least one entry, and selectUnit
// turns away anything out of range.
void UnitValueField::setSuffix() { suffix_->setText(params_.units[static_cast<std::size_t>(unit_)].suffix); }

void UnitValueField::selectUnit(int index) {
  // Picking the current unit again does nothing, so the typed text is not reformatted by it.
  if (index == unit_ || index < 0 || index >= static_cast<int>(params_.units.size())) return;
  const int from = unit_;
  // Set before the text is rewritten, so that code reacting to the text change reads the unit the
  // new text is in.
  unit_ = index;
  if (params_.convert) {
    // The typed quantity stays; only its expression changes.
    if (auto text = params_.convert(controller_->text().trimmed(), from, index)) {
      controller_->setText(*text);
    }
  }
  setSuffix();
  // Works on a copy of the field's current parameters, so that controller, limits and builder
  // carry over and only the step changes.
  NumberFieldParams p = field_->params();
  p.step = params_.integerValues ? 1.0 : params_.units[static_cast<std::size_t>(index)].step;
  field_->setParams(std::move(p));
  // Done here and not in the chip's handler, so that a direct call to selectUnit moves the
  // highlight too.
  if (chips_ != nullptr) chips_->setSelectedIndex(index);
}

void UnitValueField::applyUnitValue() {
  // The text goes out even when it is empty or not a number; judging it is left to the receiver,
  // as makeUnitValueField does by parsing it.
  if (params_.onApply) params_.onApply(controller_->text().trimmed(), unit_);
}

}  // namespace orvane::common::widgets
