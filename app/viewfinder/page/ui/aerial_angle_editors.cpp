/*
 * Builds the cards in which the drone's heading, gimbal pitch and roll are edited. A card puts its
 * dial or slider into a column and passes the edited angle through the matching normalising or
 * clamping function before reporting it. Heading and pitch report previews while moving and a
 * final value at the end. Roll sends chip clicks and slider moves alike through setRoll(), which
 * keeps the slider, the chips and the reported value in step.
 */
#include "viewfinder/page/ui/aerial_angle_editors.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "common/l10n/message_lookup.h"
#include "l10n/generated/viviz_messages.h"
#include "platform/ui/theme.h"
#include "viewfinder/page/core/aerial_text_rules.h"
#include "viewfinder/page/ui/angle_slider.h"
#include "viewfinder/page/ui/heading_dial.h"

namespace orvane::viewfinder {

namespace {

// A quick roll pick: accent filled while selected, else a quiet outline.
class RollChip : public QAbstractButton {
 public:
  RollChip(double degrees, QWidget* parent) : QAbstractButton(parent), degrees_(degrees) {
    setText(QString::fromStdString(formatAngleDeg(degrees)));
    // Qt toggles a checkable button before it emits clicked, so setRoll() has to set the checked
    // states again; otherwise a click on the selected chip would leave it unchecked.
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    platform::ui::Theme::repaintOnChange(this);
  }
  double degrees() const { return degrees_; }
  QSize sizeHint() const override {
    // The same font as in paintEvent(), so that the measured text is the drawn one; the added 20
    // px leave 10 px on either side.
    const QFontMetrics metrics(platform::ui::Theme::of(this).font(15.0 / 14, 700));
    return {metrics.horizontalAdvance(text()) + 20, metrics.height() + 20};
  }

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const platform::ui::Theme& theme = platform::ui::Theme::of(this);
    const platform::ui::ThemeColors& colors = theme.colors();
    // Half a pixel inwards, so that the 1 px outline covers whole pixels and isn't cut off at the
    // widget's edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(isChecked() ? colors.accent : colors.border, 1));
    painter.setBrush(isChecked() ? colors.accent : platform::ui::withAlpha(colors.surfaceAlt, 0.72));
    painter.drawRoundedRect(box, 14, 14);
    painter.setFont(theme.font(15.0 / 14, 700));
    painter.setPen(isChecked() ? colors.accentInk : colors.accent);
    painter.drawText(box, Qt::AlignCenter | Qt::TextWordWrap, text());
  }

 private:
  double degrees_;
};

// Takes a pointer to a message getter and calls it on the messages found for the widget, so that
// callers name just the text they need.
QString message(const QWidget* context, std::string (l10n::viviz::Messages::*text)() const) {
  return QString::fromStdString((l10n::viviz::Messages(*common::appMessagesOf(context)).*text)());
}

}  // namespace

// The colours are looked up at each paint, so a theme change needs no more than the repaint
// requested here.
AerialEditorCard::AerialEditorCard(QWidget* parent) : QWidget(parent) { platform::ui::Theme::repaintOnChange(this); }

void AerialEditorCard::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(this).colors();
  painter.setPen(QPen(colors.border, 1));
  painter.setBrush(colors.surface);
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 20, 20);
}

HeadingEditor::HeadingEditor(double headingDeg, AerialAngleApply onApply, QWidget* parent)
    : AerialEditorCard(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 12, 16, 16);
  // Both handlers hold their own copy of onApply and don't refer to the editor. The start value
  // passes the same normalisation as the reported ones.
  dial_ = new HeadingDial({.headingDeg = normalizeHeadingInput(headingDeg),
                           .onChanged = [onApply](double h) { onApply(normalizeHeadingInput(h), true); },
                           .onChangeEnd = [onApply](double h) { onApply(normalizeHeadingInput(h), false); }},
                          this);
  column->addWidget(dial_, 0, Qt::AlignHCenter);
}

PitchEditor::PitchEditor(double gimbalPitchDeg, AerialAngleApply onApply, QWidget* parent)
    : AerialEditorCard(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 12, 16, 16);
  slider_ = new AngleSlider({.label = message(this, &l10n::viviz::Messages::vrAerialGimbalPitch),
                             .value = clampGimbalPitchInput(gimbalPitchDeg),
                             .scale = {0, 90, 5},
                             .majorTickDeg = 30,
                             .labelTickDeg = 15,
                             .onChanged = [onApply](double v) { onApply(clampGimbalPitchInput(v), true); },
                             .onChangeEnd = [onApply](double v) { onApply(clampGimbalPitchInput(v), false); }},
                            this);
  column->addWidget(slider_);
}

RollEditor::RollEditor(double rollDeg, AerialRollRange range, AerialAngleApply onApply, QWidget* parent)
    : AerialEditorCard(parent), range_(range), onApply_(std::move(onApply)), rollDeg_(clampRollInput(rollDeg, range)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 12, 16, 16);
  column->setSpacing(12);
  auto* row = new QHBoxLayout;
  row->setSpacing(8);
  for (const double value : rollChipValues(range_)) {
    auto* chip = new RollChip(value, this);
    // setChecked() doesn't emit clicked, so marking the start chip reports nothing and doesn't
    // reach setRoll() while slider_ is still null.
    chip->setChecked(rollChipSelected(rollDeg_, value));
    connect(chip, &QAbstractButton::clicked, this, [this, value] { setRoll(value); });
    row->addWidget(chip, 1);
    chips_.push_back(chip);
  }
  column->addLayout(row);
  // There is no onChangeEnd: each move is already reported as final, so the end of a drag has
  // nothing to add.
  slider_ = new AngleSlider({.label = message(this, &l10n::viviz::Messages::vrAerialRoll),
                             .value = rollDeg_,
                             .scale = {range_.minimum, range_.maximum, 3},
                             .majorTickDeg = 90,
                             .labelTickDeg = 45,
                             .onChanged = [this](double v) { setRoll(v); }},
                            this);
  column->addWidget(slider_);
}

// The clamped roll is stored first, and the slider, the chips and the report all read it from
// there, so they can't disagree when the input lay outside the range.
void RollEditor::setRoll(double degrees) {
  rollDeg_ = clampRollInput(degrees, range_);
  slider_->setValue(rollDeg_);
  // The cast holds because chips_ is filled in the constructor alone, with RollChip objects; the
  // header knows just their base class, as RollChip is local to this file.
  for (QAbstractButton* chip : chips_) chip->setChecked(rollChipSelected(rollDeg_, static_cast<RollChip*>(chip)->degrees()));
  if (onApply_) onApply_(rollDeg_, false);
}

}  // namespace orvane::viewfinder
