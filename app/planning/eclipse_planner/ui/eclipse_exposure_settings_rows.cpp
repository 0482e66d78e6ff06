/*
 * Builds the sections of the exposure settings as plain widgets, each from the values current at
 * the moment of the call. Most builders read the shared exposure or lens settings, and their
 * controls write back through the setters in `common`; the sky picker and the shutter hint work
 * from their arguments instead. No control updates its own number or label after a change:
 * handlers keep the value they were built with, so a new value shows once the caller has built the
 * section again. The small helpers at the top give the sections their common look and wiring.
 */
#include "planning/eclipse_planner/ui/eclipse_exposure_settings_rows.h"

#include <QCheckBox>
#include <QPointer>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "common/format/value_formatters.h"
#include "common/l10n/view_message.h"
#include "common/settings/camera_preferences.h"
#include "common/settings/camera_sensor.h"
#include "common/settings/core/exposure_ladders.h"
#include "common/settings/exposure_settings.h"
#include "common/widgets/controls/wrap_layout.h"
#include "platform/ui/material_icons.h"
#include "planning/eclipse_planner/core/shoot_interval_choices.h"
#include "planning/eclipse_planner/ui/choice_stepper_row.h"
#include "planning/eclipse_planner/ui/shutter_speed_sheet.h"
#include "platform/core/async.h"
#include "planning/photo_calculators/camera/ui/camera_settings_page.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

// Seconds between shots. The order must stay ascending, because stepperRow moves by index and "+"
// is meant to lengthen the interval.
constexpr std::array<double, 12> kIntervalChoices = {1, 2, 3, 4, 5, 6, 7, 8, 10, 15, 20, 30};

QString message(const QWidget* context, std::string_view key, const common::MessageArguments& arguments = {}) {
  return common::viewMessage(context, key, arguments);
}

QString text(const std::string& s) { return QString::fromStdString(s); }

// The index of the choice nearest to `value` by ratio, the first on a tie.
template <typename Range>
std::size_t nearestIndex(const Range& choices, double value) {
  // An empty range also gives 0, so a caller that indexes with the result must pass at least one
  // choice.
  std::size_t best = 0;
  double bestDistance = INFINITY;
  for (std::size_t i = 0; i < std::size(choices); ++i) {
    const double c = static_cast<double>(choices[i]);
    // The ratio treats steps as relative: for 12.4, the choice 10 is off by a factor of 1.24 and
    // 15 by about 1.21, so 15 wins although 10 is closer by subtraction. A zero or negative value
    // has no usable ratio and falls back to the plain difference, which picks 1 from the interval
    // list.
    const double distance = value > 0 && c > 0 ? std::max(value / c, c / value) : std::abs(value - c);
    if (distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}

// "Label    −  value  +": steps through `count` choices.
QWidget* stepperRow(QWidget* parent, const QString& label, std::size_t index, std::size_t count,
                    const std::function<QString(std::size_t)>& valueText,
                    const std::function<void(std::size_t)>& onChange) {
  // `valueText` is called just once, while the row is built. `onChange` is copied into both click
  // handlers, since they outlive the references passed in.
  const auto& theme = platform::ui::Theme::of(parent);
  auto* row = new QWidget(parent);
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 2, 0, 2);
  auto* title = new QLabel(label, row);
  title->setFont(theme.font(0.85));
  line->addWidget(title, 1);
  auto* minus = new QToolButton(row);
  minus->setText(QStringLiteral("−"));
  // The index is unsigned, so disabling the button at 0 is what keeps `index - 1` below from
  // wrapping to a huge number.
  minus->setEnabled(index > 0);
  auto* value = new QLabel(valueText(index), row);
  value->setFont(theme.font(0.85, 700));
  value->setAlignment(Qt::AlignCenter);
  // A minimum width keeps the buttons from shifting as short values change length.
  value->setMinimumWidth(64);
  auto* plus = new QToolButton(row);
  plus->setText(QStringLiteral("+"));
  // Written as `index + 1 < count` so that a count of 0 disables the button instead of wrapping in
  // a subtraction.
  plus->setEnabled(index + 1 < count);
  // The index is captured by value and stays fixed for the life of the row: two clicks before a
  // rebuild both ask for the same neighbour.
  QObject::connect(minus, &QToolButton::clicked, row, [onChange, index] { onChange(index - 1); });
  QObject::connect(plus, &QToolButton::clicked, row, [onChange, index] { onChange(index + 1); });
  line->addWidget(minus);
  line->addWidget(value);
  line->addWidget(plus);
  return row;
}

QCheckBox* checkRow(QWidget* parent, const QString& label, bool checked, std::function<void(bool)> onToggle) {
  auto* box = new QCheckBox(label, parent);
  // Set before the signal is connected. `toggled` also fires for changes made in code, so the
  // other order would write the setting back during every build that starts checked.
  box->setChecked(checked);
  box->setFont(platform::ui::Theme::of(parent).font());
  QObject::connect(box, &QCheckBox::toggled, parent, [onToggle = std::move(onToggle)](bool on) { onToggle(on); });
  return box;
}

QLabel* note(QWidget* parent, const QString& text, double factor) {
  const auto& theme = platform::ui::Theme::of(parent);
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  label->setFont(theme.font(factor));
  label->setStyleSheet(QStringLiteral("color: %1;").arg(theme.colors().dimText.name()));
  return label;
}

// Returns the framed box and hands its layout back through `column`, where the caller adds its
// rows. The box owns the layout.
QWidget* panel(QWidget* parent, QVBoxLayout*& column) {
  const auto& colors = platform::ui::Theme::of(parent).colors();
  auto* box = new QWidget(parent);
  // The name ties the style sheet below to this widget. A rule without the selector would be
  // inherited by the children and give each label and button its own border.
  box->setObjectName(QStringLiteral("eclipseSettingsPanel"));
  // Makes a plain QWidget paint the background and border from its style sheet.
  box->setAttribute(Qt::WA_StyledBackground);
  box->setStyleSheet(QStringLiteral("#eclipseSettingsPanel { background: %1; border: 1px solid %2; border-radius: 14px; }")
                         .arg(colors.surfaceAlt.name(QColor::HexArgb), colors.border.name(QColor::HexArgb)));
  column = new QVBoxLayout(box);
  column->setContentsMargins(12, 10, 12, 10);
  return box;
}

// Opens the shutter-speed sheet and stores the tapped speed as the longest
// exposure with the tracker.
QCoro::Task<> pickTrackerLongest(QPointer<QWidget> context, double current,
                                 platform::ValueNotifier<int>* dismissSignal, QString title) {
  // The pointer is empty if the row was destroyed before the task started; then there is nothing
  // to open the sheet from.
  if (!context) co_return;
  // The parameters are taken by value because they live on in the coroutine while the sheet is
  // open. After this wait the context is not touched again, so a rebuild that destroys the row
  // meanwhile does no harm here.
  const std::optional<double> speed = co_await showShutterSpeedSheet(context, current, dismissSignal, title);
  // An empty result means that no speed was chosen, and the stored one stays as it is.
  if (speed) common::setTrackerLongest(*speed);
}

}  // namespace

QWidget* buildEclipseGearRow(QWidget* parent) {
  // The stored length need not be one of the standard ones. The row then shows the nearest, while
  // the setting keeps its own value until the user steps to another.
  const std::vector<double>& lengths = common::standardFocalLengths();
  return makeChoiceStepperRow<double>(
      parent, message(parent, "eclipse_exposure_focal"),
      nearestFocalLength(lengths, common::lensFocalLengthMm().value()), lengths,
      [](const double& mm) { return text(common::formatNumberTrimmed(mm) + "mm"); }, {},
      [](const double& mm) { common::setFocalLengthMm(mm); });
}

QWidget* buildEclipseTrackerToggle(QWidget* parent, platform::ValueNotifier<int>* popupDismissSignal) {
  auto& s = common::exposureSettings();
  // The checkbox and the optional stepper share one holder, so the caller gets a single widget in
  // either state.
  auto* box = new QWidget(parent);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(checkRow(box, message(parent, "eclipse_exposure_tracker"), s.trackerInUse.value(),
                             [](bool on) { common::setTracker(on); }));
  // Decided at build time: ticking the box stores the setting, and the stepper appears with the
  // next build.
  if (s.trackerInUse.value()) {
    const std::vector<double> ladder(common::kShutterSpeedLadder.begin(), common::kShutterSpeedLadder.end());
    // Snapped to the ladder so that the stepper and the sheet both start from a speed they can
    // offer.
    const double longest = common::nearestShutterSpeed(s.trackerLongest.value());
    const QString title = message(parent, "eclipse_exposure_tracker_longest");
    // The row is the sheet's context; it exists only once built.
    auto context = std::make_shared<QPointer<QWidget>>();
    // The tap handler has to be passed in before the stepper exists. It shares the pointer holder,
    // so it sees the widget assigned after this call; a QPointer captured by value would stay
    // null.
    auto* stepper = makeChoiceStepperRow<double>(
        box, title, longest, ladder,
        [](const double& seconds) { return text(common::formatExposureTime(seconds)); }, {},
        [](const double& seconds) { common::setTrackerLongest(seconds); },
        [context, longest, popupDismissSignal, title] {
          platform::runDetached(pickTrackerLongest(*context, longest, popupDismissSignal, title));
        });
    *context = stepper;
    stepper->setObjectName(QStringLiteral("trackerLongestStepper"));
    column->addWidget(stepper);
  }
  return box;
}

// The limit is shown as the nearest standard speed, so the text can differ a little from
// `seconds`.
QWidget* buildMaxShutterHint(QWidget* parent, double seconds) {
  const auto& colors = platform::ui::Theme::of(parent).colors();
  // The message carries its own unit, so whole seconds go without the shutter-speed mark (10, not 10").
  std::string time = common::formatExposureTime(common::nearestShutterSpeed(seconds));
  if (time.ends_with('"')) time.pop_back();
  auto* hint = new QWidget(parent);
  hint->setObjectName(QStringLiteral("maxShutterHint"));
  hint->setAttribute(Qt::WA_StyledBackground);
  QColor fill = colors.surfaceAlt;
  // Scales the theme's own opacity instead of replacing it: an opaque colour ends at 0.6, one at
  // 0.5 ends at 0.3.
  fill.setAlphaF(fill.alphaF() * 0.6);
  hint->setStyleSheet(QStringLiteral("#maxShutterHint { background: %1; border: 1px solid %2; border-radius: 10px; }")
                          .arg(fill.name(QColor::HexArgb), colors.border.name(QColor::HexArgb)));
  auto* line = new QHBoxLayout(hint);
  line->setContentsMargins(10, 6, 10, 6);
  line->setSpacing(8);
  auto* icon = new QLabel(hint);
  // Drawn for the screen's pixel ratio, so the icon stays sharp on dense displays while its label
  // keeps a size of 16.
  icon->setPixmap(platform::ui::materialIconPixmap("info_outline", colors.accent, 16, hint->devicePixelRatioF()));
  icon->setFixedSize(16, 16);
  // From here on the local name hides the text() helper above.
  auto* text = note(hint, message(parent, "eclipse_exposure_max_shutter_without_tracker", {{"time", time}}), 0.72);
  text->setObjectName(QStringLiteral("maxShutterHintText"));
  line->addWidget(icon, 0, Qt::AlignVCenter);
  line->addWidget(text, 1);
  return hint;
}

QWidget* buildEclipseCameraLinkRow(QWidget* parent) {
  const auto& theme = platform::ui::Theme::of(parent);
  // "&" would be taken as a shortcut mark.
  QString label = message(parent, "eclipse_exposure_camera_link");
  label.replace(QLatin1Char('&'), QStringLiteral("&&"));
  auto* link = new QPushButton(label + QStringLiteral("  ›"), parent);
  link->setObjectName(QStringLiteral("eclipseCameraLinkRow"));
  link->setFlat(true);
  link->setFont(theme.font(0.72, 600));
  link->setStyleSheet(QStringLiteral("color: %1; text-align: left;").arg(theme.colors().accent.name()));
  // The link is also the context object of the connection, so the handler goes away together with
  // the pointer it captured.
  QObject::connect(link, &QPushButton::clicked, link, [link] { openCameraSettingsPage(link, true); });
  return link;
}

// An empty optional stands for the automatic choice, both in `current` and in what `onPick`
// receives.
QWidget* buildSkyConditionPicker(QWidget* parent, std::optional<SkyCondition> current,
                                 std::function<void(std::optional<SkyCondition>)> onPick) {
  const auto& theme = platform::ui::Theme::of(parent);
  auto* row = new QWidget(parent);
  row->setObjectName(QStringLiteral("skyConditionPicker"));
  // The chips wrap onto a second line where the list's larger text needs it.
  auto* line = new common::WrapLayout(row, 6, 6);
  line->setContentsMargins(0, 0, 0, 0);
  // The helper captures by reference because it runs just within this function. The click handler
  // outlives it and therefore copies `onPick` and `value`.
  const auto chip = [&](const QString& label, std::optional<SkyCondition> value) {
    auto* button = new QPushButton(label, row);
    button->setCheckable(true);
    // Two empty optionals compare equal, so the automatic chip is the checked one when the user
    // has picked no condition.
    button->setChecked(value == current);
    button->setFont(theme.font(0.72, value == current ? 700 : 400));
    // The chips form no exclusive group: a click flips the clicked button alone, and the others
    // get their proper state when the picker is rebuilt with the new value. A tap on the checked
    // chip reports the same value again.
    QObject::connect(button, &QPushButton::clicked, row, [onPick, value] { onPick(value); });
    line->addWidget(button);
  };
  chip(message(parent, "exposure_sky_auto"), std::nullopt);
  chip(message(parent, "text_clear"), SkyCondition::clear);
  chip(message(parent, "exposure_sky_light_haze"), SkyCondition::lightHaze);
  chip(message(parent, "text_haze"), SkyCondition::haze);
  chip(message(parent, "exposure_sky_thin_cloud"), SkyCondition::thinCloud);
  return row;
}

QWidget* buildEclipseBracketSettings(QWidget* parent) {
  auto& s = common::exposureSettings();
  QVBoxLayout* column = nullptr;
  QWidget* box = panel(parent, column);
  const bool on = s.bracketsOn.value();
  auto* top = new QHBoxLayout;
  top->addWidget(checkRow(box, message(parent, "eclipse_exposure_brackets"), on,
                          [](bool value) { common::setBracketsOn(value); }),
                 1);
  // The frame counter needs brackets to be on; while they are off, the checkbox has the top line
  // to itself.
  if (on) {
    const int count = s.bracketShots.value();
    auto* minus = new QToolButton(box);
    minus->setText(QStringLiteral("−"));
    // The count moves in steps of two, so an odd count stays odd: 5 leads to 3 or 7. The minus
    // button stops at 1 and the plus button at 7.
    minus->setEnabled(count > 1);
    QObject::connect(minus, &QToolButton::clicked, box, [count] { common::setBracketShots(count - 2); });
    auto* value = new QLabel(message(parent, "eclipse_exposure_bracket_max", {{"count", std::to_string(count)}}), box);
    value->setFont(platform::ui::Theme::of(parent).font(1.0, 700));
    auto* plus = new QToolButton(box);
    plus->setText(QStringLiteral("+"));
    plus->setEnabled(count < 7);
    QObject::connect(plus, &QToolButton::clicked, box, [count] { common::setBracketShots(count + 2); });
    top->addWidget(minus);
    top->addWidget(value);
    top->addWidget(plus);
  }
  column->addLayout(top);
  // Each stored mode other than 1 is treated as coverage, here and in the note at the end.
  const bool precision = s.bracketMode.value() == 1;
  if (on) {
    auto* modes = new QHBoxLayout;
    for (const auto& [key, mode] : {std::pair{"eclipse_exposure_bracket_mode_coverage", 0},
                                    std::pair{"eclipse_exposure_bracket_mode_precision", 1}}) {
      auto* chip = new QPushButton(message(parent, key), box);
      chip->setCheckable(true);
      // Compares against `precision` and not the stored number, so exactly one chip is checked
      // even for a stored value that is neither 0 nor 1.
      chip->setChecked((mode == 1) == precision);
      QObject::connect(chip, &QPushButton::clicked, box, [mode] { common::setBracketMode(mode); });
      modes->addWidget(chip);
    }
    modes->addStretch(1);
    column->addLayout(modes);
    column->addWidget(checkRow(box, message(parent, "eclipse_exposure_reference_single"), s.referenceSingle.value(),
                               [](bool value) { common::setReferenceSingle(value); }));
    column->addWidget(checkRow(box, message(parent, "eclipse_exposure_use_camera_bracket"),
                               s.useCameraBracket.value(), [](bool value) { common::setUseCameraBracket(value); }));
    if (s.useCameraBracket.value()) {
      column->addWidget(note(box, message(parent, "eclipse_exposure_use_camera_bracket_note"), 0.72));
    }
  }
  // With brackets off the note ignores the mode, since the mode chips are not shown either.
  const char* noteKey = !on          ? "eclipse_exposure_bracket_reference_note"
                        : precision ? "eclipse_exposure_bracket_precision_note"
                                    : "eclipse_exposure_bracket_coverage_note";
  column->addWidget(note(box, message(parent, noteKey), 0.85));
  return box;
}

QWidget* buildEclipseScheduleIntervals(QWidget* parent) {
  auto& s = common::exposureSettings();
  QVBoxLayout* column = nullptr;
  QWidget* box = panel(parent, column);
  auto* header = new QLabel(message(parent, "eclipse_schedule_section"), box);
  header->setFont(platform::ui::Theme::of(parent).font(1.0, 700));
  column->addWidget(header);
  column->addWidget(note(box, message(parent, "eclipse_schedule_section_sub"), 0.72));
  const auto secondsText = [](std::size_t i) { return text(common::formatNumberTrimmed(kIntervalChoices[i]) + " s"); };
  // A stored interval between two choices is shown as the nearest one, and stepping goes on from
  // there: 12 appears as 10, and "+" stores 15.
  column->addWidget(stepperRow(box, message(parent, "eclipse_schedule_partial_interval"),
                               nearestIndex(kIntervalChoices, s.partialInterval.value()), kIntervalChoices.size(),
                               secondsText, [](std::size_t i) { common::setPartialInterval(kIntervalChoices[i]); }));
  column->addWidget(stepperRow(box, message(parent, "eclipse_schedule_totality_interval"),
                               nearestIndex(kIntervalChoices, s.totalityInterval.value()), kIntervalChoices.size(),
                               secondsText, [](std::size_t i) { common::setTotalityInterval(kIntervalChoices[i]); }));
  return box;
}

}  // namespace orvane::planning
