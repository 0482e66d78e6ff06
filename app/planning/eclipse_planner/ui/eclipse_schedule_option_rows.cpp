/*
 * Builds the small rows and controls of the schedule and exposure option panels. Most builders are
 * one-shot: the state they are given is baked into colours, fonts and handlers, so a changed value
 * needs a new widget from the caller. The two settings toggles instead go through followNotifiers,
 * which redraws their content when a shared setting or the capture source changes. Taps flow out
 * through the handlers or the settings' setters, and the new look comes back by a rebuild, not by
 * editing the tapped widget.
 */
#include "planning/eclipse_planner/ui/eclipse_schedule_option_rows.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

#include "camera/astro_capture/astro_capture_source.h"
#include "common/format/value_formatters.h"
#include "common/l10n/view_message.h"
#include "common/settings/exposure_settings.h"
#include "planning/eclipse_planner/sequence/core/schedule_page_timing.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

// HexArgb puts the alpha first, as Qt style sheets read it, so translucent colours keep their
// transparency. An alpha of 0.18, for instance, becomes "#2e" followed by the red, green and blue
// digits.
QString colourText(const QColor& colour) { return colour.name(QColor::HexArgb); }

// A widget that runs `onTap` when clicked anywhere on it.
class TapArea : public QWidget {
 public:
  // The handler may be empty; the area then still shows the hand cursor but ignores clicks.
  TapArea(QWidget* parent, std::function<void()> onTap) : QWidget(parent), onTap_(std::move(onTap)) {
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  // Acts on release rather than on press, so a user can press, drag off the area and let go
  // without triggering it. Other mouse buttons do nothing.
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) onTap_();
  }

 private:
  std::function<void()> onTap_;
};

// Rebuilds `body` into `holder` now and whenever one of the notifiers changes.
template <typename... Notifiers>
void followNotifiers(QWidget* holder, std::function<void(QWidget* holder)> build, Notifiers&... notifiers) {
  // The layout belongs to `holder` and stays for its lifetime; a rebuild swaps just the body
  // inside it.
  auto* column = new QVBoxLayout(holder);
  column->setContentsMargins(0, 0, 0, 0);
  // Captures raw pointers to the holder and its layout, so it must not run once the holder is
  // gone; the destroyed handler below sees to that.
  auto rebuild = [holder, column, build] {
    while (QLayoutItem* item = column->takeAt(0)) {
      // The change may come from a tap on the very row being replaced, whose handler is then still
      // running, so the old widget is deleted later by the event loop and not here. The layout
      // item is no QObject and can go at once.
      if (item->widget()) item->widget()->deleteLater();
      delete item;
    }
    // Parented before `build` runs, because the builders look up theme and texts through the
    // body's ancestors.
    auto* body = new QWidget(holder);
    build(body);
    column->addWidget(body);
  };
  // The first build happens before any listener is added, so the holder has content when the
  // caller gets it back.
  rebuild();
  // One handle is stored per notifier. The shared pointer lets the destroyed handler keep the
  // handles after this function returns.
  auto handles = std::make_shared<std::vector<platform::ListenerHandle>>();
  (handles->push_back(notifiers.addListener(rebuild)), ...);
  // Without this the notifiers, which outlive the holder, would call `rebuild` with dangling
  // pointers.
  QObject::connect(holder, &QObject::destroyed, [handles] {
    for (auto& handle : *handles) handle.remove();
  });
}

// Draws one fixed state of a checkbox. `on` picks the icon, the colour and the object name, and a
// tap just runs the handler: the box does not flip itself but waits for its owner to build a new
// row.
QWidget* checkboxRow(QWidget* parent, const QString& label, bool on, std::function<void()> onTap,
                     const QString& noteText = {}) {
  const auto& theme = platform::ui::Theme::of(parent);
  const auto& colors = theme.colors();
  auto* row = new TapArea(parent, std::move(onTap));
  row->setObjectName(on ? QStringLiteral("checkboxRowOn") : QStringLiteral("checkboxRowOff"));
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 4, 0, 4);
  auto* box = new QLabel(platform::ui::materialIcon(on ? "check_box" : "check_box_outline_blank"), row);
  box->setFont(platform::ui::materialIconFont(20));
  box->setStyleSheet(QStringLiteral("color: %1;").arg(colourText(on ? colors.accent : colors.dimText)));
  line->addWidget(box, 0, Qt::AlignTop);
  auto* texts = new QVBoxLayout;
  auto* title = new QLabel(label, row);
  title->setWordWrap(true);
  title->setFont(theme.font());
  title->setStyleSheet(QStringLiteral("color: %1;").arg(colourText(colors.text)));
  texts->addWidget(title);
  // An empty note adds no label at all, so the row does not reserve a blank second line.
  if (!noteText.isEmpty()) {
    auto* note = new QLabel(noteText, row);
    note->setObjectName(QStringLiteral("checkboxRowNote"));
    note->setWordWrap(true);
    note->setFont(theme.font(0.72));
    note->setStyleSheet(QStringLiteral("color: %1;").arg(colourText(colors.dimText)));
    texts->addWidget(note);
  }
  line->addLayout(texts, 1);
  return row;
}

}  // namespace

// The presence of a handler decides the whole look: with an empty one the button is dimmed and
// disabled, which is how the stepper row shows that it has reached an end.
QWidget* buildRoundIconButton(QWidget* parent, const QString& icon, std::function<void()> onTap) {
  const auto& colors = platform::ui::Theme::of(parent).colors();
  auto* button = new QToolButton(parent);
  button->setText(icon);
  button->setFont(platform::ui::materialIconFont(18));
  button->setAutoRaise(true);
  button->setFixedSize(32, 32);
  QColor colour = onTap ? colors.accent : colors.dimText;
  // Multiplies instead of setting 0.4, so a theme colour that is already translucent fades
  // further: 0.5 becomes 0.2.
  if (!onTap) colour.setAlphaF(colour.alphaF() * 0.4);
  button->setStyleSheet(QStringLiteral("QToolButton { color: %1; border: none; border-radius: 16px; }")
                            .arg(colourText(colour)));
  button->setEnabled(static_cast<bool>(onTap));
  // The handler is moved away here, so the colour and enabled checks that test it have to come
  // before.
  if (onTap) QObject::connect(button, &QToolButton::clicked, button, [onTap = std::move(onTap)] { onTap(); });
  return button;
}

QWidget* buildIntervalStepperRow(QWidget* parent, const QString& label, double seconds,
                                 std::function<void(double seconds)> onChange, double baseFontSize) {
  const auto& theme = platform::ui::Theme::of(parent);
  const auto& colors = theme.colors();
  // Rescales the theme's font to the caller's base size: a base of 18 on a theme base of 15 gives
  // a factor of 1.2.
  const double factor = baseFontSize / theme.baseFontSize();
  auto* row = new QWidget(parent);
  row->setObjectName(QStringLiteral("intervalStepperRow"));
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 2, 0, 2);
  auto* title = new QLabel(label, row);
  title->setFont(theme.font(factor));
  title->setStyleSheet(QStringLiteral("color: %1;").arg(colourText(colors.text)));
  line->addWidget(title, 1);
  auto* pill = new QWidget(row);
  pill->setObjectName(QStringLiteral("intervalStepperPill"));
  pill->setAttribute(Qt::WA_StyledBackground);
  // The id selector keeps the fill and border on the pill itself; without it the buttons and the
  // value label inside would take them on too.
  pill->setStyleSheet(QStringLiteral("#intervalStepperPill { background: %1; border: 1px solid %2; border-radius: 16px; }")
                          .arg(colourText(colors.surfaceAlt), colourText(colors.border)));
  auto* pillLine = new QHBoxLayout(pill);
  pillLine->setContentsMargins(2, 0, 2, 0);
  // The shown value is snapped to a choice, but `seconds` itself is not written back. A value
  // between two choices stays as stored until a step replaces it with a neighbour of the snapped
  // one.
  const std::size_t index = nearestIntervalIndex(seconds);
  // Makes the handler for one target index. It copies `onChange` and the index, since the buttons
  // outlive this call.
  const auto step = [onChange](std::size_t to) { return [onChange, to] { onChange(kScheduleIntervalChoices[to]); }; };
  // At index 0 there is no smaller choice. The check comes before `index - 1` is evaluated, which
  // would wrap round to a huge unsigned number.
  QWidget* minus = buildRoundIconButton(pill, platform::ui::materialIcon("remove"),
                                        index >= 1 ? std::function<void()>(step(index - 1)) : nullptr);
  minus->setObjectName(QStringLiteral("intervalMinus"));
  auto* value = new QLabel(QString::fromStdString(common::formatNumberTrimmed(kScheduleIntervalChoices[index]) + " s"), pill);
  value->setObjectName(QStringLiteral("intervalValue"));
  value->setFont(theme.font(factor, 700));
  value->setAlignment(Qt::AlignCenter);
  value->setMinimumWidth(44);
  // Index 11 is the last of the twelve choices, so 10 is the highest index that may still step up.
  QWidget* plus = buildRoundIconButton(pill, platform::ui::materialIcon("add"),
                                       index <= 10 ? std::function<void()>(step(index + 1)) : nullptr);
  plus->setObjectName(QStringLiteral("intervalPlus"));
  pillLine->addWidget(minus);
  pillLine->addWidget(value);
  pillLine->addWidget(plus);
  line->addWidget(pill);
  return row;
}

// The selected state is fixed at build time in the name, fill, border and font weight; the owner
// builds a new chip when the selection changes.
QWidget* buildEclipseOptionChip(QWidget* parent, const QString& label, bool selected, std::function<void()> onTap,
                                double baseFontSize) {
  const auto& theme = platform::ui::Theme::of(parent);
  const auto& colors = theme.colors();
  auto* chip = new TapArea(parent, std::move(onTap));
  chip->setObjectName(selected ? QStringLiteral("optionChipSelected") : QStringLiteral("optionChip"));
  chip->setAttribute(Qt::WA_StyledBackground);
  QColor fill = colors.accent;
  fill.setAlphaF(0.18);
  // The selector is made from the object name, so the name has to be set before this line or the
  // rule would match nothing.
  chip->setStyleSheet(QStringLiteral("#%1 { background: %2; border: 1px solid %3; border-radius: 12px; }")
                          .arg(chip->objectName(), colourText(selected ? fill : colors.surfaceAlt),
                               colourText(selected ? colors.accent : colors.border)));
  auto* line = new QHBoxLayout(chip);
  line->setContentsMargins(10, 4, 10, 4);
  auto* text = new QLabel(label, chip);
  // The chip's text is 0.72 of the caller's base size: a base of 20 on a theme base of 16 gives
  // 0.72 * 20 / 16 = 0.9 of the theme's size.
  text->setFont(theme.font(0.72 * baseFontSize / theme.baseFontSize(), selected ? 700 : 500));
  text->setStyleSheet(QStringLiteral("color: %1;").arg(colourText(selected ? colors.accent : colors.dimText)));
  line->addWidget(text);
  return chip;
}

QWidget* buildReferenceSingleToggle(QWidget* parent) {
  auto* holder = new QWidget(parent);
  holder->setObjectName(QStringLiteral("referenceSingleToggle"));
  auto& s = common::exposureSettings();
  followNotifiers(
      holder,
      [](QWidget* body) {
        // Read anew on each redraw. The tap handler then writes the opposite of the state that was
        // drawn, and the setting's notifier brings the redraw.
        const bool on = common::exposureSettings().referenceSingle.value();
        auto* column = new QVBoxLayout(body);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(checkboxRow(body, common::viewMessage(body, "eclipse_exposure_reference_single"), on,
                                      [on] { common::setReferenceSingle(!on); }));
      },
      s.referenceSingle);
  return holder;
}

QWidget* buildCameraBracketToggle(QWidget* parent) {
  auto* holder = new QWidget(parent);
  holder->setObjectName(QStringLiteral("cameraBracketToggle"));
  auto& s = common::exposureSettings();
  followNotifiers(
      holder,
      [](QWidget* body) {
        // The same value picks the box, the note and what a tap writes. While off, an empty note
        // is passed and checkboxRow leaves that line out.
        const bool on = common::exposureSettings().useCameraBracket.value();
        auto* column = new QVBoxLayout(body);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(checkboxRow(body, common::viewMessage(body, "eclipse_exposure_use_camera_bracket"), on,
                                      [on] { common::setUseCameraBracket(!on); },
                                      on ? common::viewMessage(body, "eclipse_exposure_use_camera_bracket_note")
                                         : QString()));
      },
      s.useCameraBracket, s.bracketShots, camera::activeCaptureSource());
  return holder;
}

QWidget* buildScheduleLineRow(QWidget* parent, double labelWidth, const QString& label, const QString& value,
                              const QColor& labelColour, const QColor& valueColour, double baseFontSize,
                              bool emphasised) {
  const auto& theme = platform::ui::Theme::of(parent);
  const double factor = 0.72 * baseFontSize / theme.baseFontSize();
  auto* row = new QWidget(parent);
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 1, 0, 1);
  // Wraps long text but caps the label at two lines of its own font plus 2 px: a line spacing of
  // 14 px gives 30 px, and a third line is cut off. The font must be set before the metrics are
  // read.
  const auto twoLines = [&](const QString& text, const QColor& colour, int weight) {
    auto* l = new QLabel(text, row);
    l->setWordWrap(true);
    l->setFont(theme.font(factor, weight));
    l->setStyleSheet(QStringLiteral("color: %1;").arg(colourText(colour)));
    l->setMaximumHeight(QFontMetrics(l->font()).lineSpacing() * 2 + 2);
    return l;
  };
  QLabel* left = twoLines(label, labelColour, emphasised ? 700 : 500);
  // A fixed width lines the values up across rows built with the same `labelWidth`; fractions of a
  // pixel are dropped.
  left->setFixedWidth(static_cast<int>(labelWidth));
  QLabel* right = twoLines(value, valueColour, emphasised ? 700 : 600);
  right->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  line->addWidget(left);
  line->addWidget(right, 1);
  return row;
}

QWidget* buildNoteLine(QWidget* parent, const QString& text) {
  const auto& theme = platform::ui::Theme::of(parent);
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  label->setContentsMargins(16, 4, 16, 4);
  label->setFont(theme.font(0.85));
  label->setStyleSheet(QStringLiteral("color: %1;").arg(colourText(theme.colors().dimText)));
  return label;
}

}  // namespace orvane::planning
