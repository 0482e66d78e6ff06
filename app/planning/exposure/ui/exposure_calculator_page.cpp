/*
 * Shows the exposure calculator as one card that is thrown away and built anew after each change,
 * so no widget has to be updated in place. The pickers call setters on the page state; its
 * onChanged queues rebuild(), which reads the shared exposure and the state again and swaps the
 * card. Values that must outlast a rebuild therefore belong in the state or the shared settings,
 * never in a widget. The solver's result is worked out during the rebuild from the reference EV100
 * and the two inputs that are not solved.
 */
#include "planning/exposure/ui/exposure_calculator_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>

#include "base/numeric_helpers.h"
#include "common/format/value_formatters.h"
#include "common/l10n/view_message.h"
#include "common/settings/exposure_settings.h"
#include "common/widgets/cards/section_card.h"
#include "common/widgets/controls/tool_page_controls.h"
#include "common/widgets/messages/snack_messages.h"
#include "common/widgets/sheets/value_picker.h"
#include "planning/exposure/core/exposure_ladders.h"
#include "planning/exposure/core/exposure_value.h"
#include "planning/exposure/exposure_calculator_page_state.h"
#include "planning/exposure/ui/scene_preset_block.h"
#include "planning/exposure/ui/tool_page_parts.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

using common::viewMessage;
using platform::ui::Theme;

QString shutterText(const double& seconds) { return QString::fromStdString(common::formatExposureTime(seconds)); }
QString apertureText(const double& fNumber) {
  return QStringLiteral("f/") + QString::fromStdString(common::formatNumberCompact(fNumber));
}
QString isoText(const std::int64_t& iso) { return QString::number(iso); }

std::vector<double> shutterLadder() { return {kShutterSpeedLadder.begin(), kShutterSpeedLadder.end()}; }
std::vector<double> apertureLadder() { return {kFNumberLadder.begin(), kFNumberLadder.end()}; }
std::vector<std::int64_t> isoLadder() { return {kStandardIsoLadder.begin(), kStandardIsoLadder.end()}; }

// Callers spell out T, because the compiler cannot deduce it from a lambda passed as a
// std::function. The returned box holds caption and wheel, but the object name goes to the wheel,
// so a lookup by name finds the control itself.
template <typename T>
QWidget* picker(QString label, std::vector<T> values, T value, std::function<QString(const T&)> format,
                std::function<void(const T&)> onChanged, const char* name, QWidget* parent) {
  auto* box = new QWidget(parent);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  auto* caption = new QLabel(label, box);
  caption->setFont(Theme::of(parent).font(0.85));
  column->addWidget(caption);
  common::ValuePickerParams<T> params;
  params.label = label;
  // The vector is moved into the parameters and is empty for use afterwards, whereas the label is
  // copied because the caption uses it too.
  params.values = std::move(values);
  params.value = value;
  params.labelOf = std::move(format);
  params.onChanged = std::move(onChanged);
  params.customStep = 0.1;
  auto* wheel = new common::ValuePicker<T>(std::move(params), box);
  wheel->setObjectName(QString::fromLatin1(name));
  column->addWidget(wheel);
  return box;
}

// A header row that toggles the solver section.
class HeaderRow : public QWidget {
 public:
  // The arrow is fixed at construction from the open flag. The row never flips it: a tap changes
  // the state, and the next rebuild makes a new row with the other arrow.
  HeaderRow(QString title, bool open, std::function<void()> onTap, QWidget* parent)
      : QWidget(parent), onTap_(std::move(onTap)) {
    setObjectName(QStringLiteral("equivalentHeader"));
    setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 4, 0, 4);
    auto* label = new QLabel(title, this);
    label->setFont(Theme::of(parent).font(1.0, 700));
    row->addWidget(label, 1);
    auto* arrow = new QLabel(platform::ui::materialIcon(open ? "expand_more" : "chevron_left"), this);
    arrow->setFont(platform::ui::materialIconFont(22));
    row->addWidget(arrow);
  }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    // A release outside the row does nothing, so a press can be cancelled by dragging away. The
    // rebuild that follows a tap is queued, so this row is still alive when its handler returns.
    if (rect().contains(event->position().toPoint()) && onTap_) onTap_();
  }

 private:
  std::function<void()> onTap_;
};

}  // namespace

// The switch has no default, which lets the compiler warn when a target is added without a label.
// The empty string after it is reached only by a value outside the enum.
QString solveForLabel(const QObject* context, ExposureSolveTarget target) {
  switch (target) {
    case ExposureSolveTarget::shutter: return viewMessage(context, "text_shutter");
    case ExposureSolveTarget::aperture: return viewMessage(context, "text_aperture");
    case ExposureSolveTarget::iso: return viewMessage(context, "text_iso");
  }
  return {};
}

// All three branches rearrange one relation: aperture² / shutter = 2^EV100 × ISO / 100. Each
// solves it for the chosen quantity and returns two texts, the value snapped to its ladder and the
// unsnapped result. The inputs must be above zero, since the shutter and the ISO appear as
// divisors.
SolvedExposureText solvedExposureText(const ExposureCalculatorPageState& state) {
  // The right-hand side of the relation at ISO 100. An EV100 of 10 gives 1024, which the examples
  // below use.
  const double e = std::pow(2.0, state.referenceEv100());
  switch (state.solveFor) {
    case ExposureSolveTarget::iso: {
      // With f/4 and 1/256 s: 100 × 16 / (1024 / 256) = 1600 / 4 = ISO 400.
      const double iso = 100.0 * state.equivalentAperture * state.equivalentAperture / (state.equivalentShutter * e);
      return {QStringLiteral("ISO %1").arg(nearestLadderIso(iso)), QStringLiteral("ISO %1").arg(std::llround(iso))};
    }
    case ExposureSolveTarget::aperture: {
      // With 1/64 s and ISO 400: the root of 1024 / 64 × 4, which is the root of 64, so f/8. The
      // exact text then reads f/8.0, as it has one decimal.
      const double n = std::sqrt(state.equivalentShutter * e * static_cast<double>(state.equivalentIso) / 100.0);
      return {apertureText(base::snapToNearest(kFNumberLadder, n)), QStringLiteral("f/%1").arg(n, 0, 'f', 1)};
    }
    case ExposureSolveTarget::shutter: {
      // With f/4 and ISO 100: 16 / 1024 = 1/64 s. Both texts go through the same formatter, and
      // only the first is snapped beforehand.
      const double t = state.equivalentAperture * state.equivalentAperture / (e * static_cast<double>(state.equivalentIso) / 100.0);
      return {shutterText(nearestShutterSpeed(t)), shutterText(t)};
    }
  }
  return {};
}

ExposureCalculatorPage::ExposureCalculatorPage(QWidget* parent)
    : QWidget(parent), state_(new ExposureCalculatorPageState(this)) {
  setObjectName(QStringLiteral("exposureCalculatorPage"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // This stretch stays the last item of the layout. rebuild() inserts the card at index 0, above
  // it, so the card keeps to the top.
  layout->addStretch(1);
  // Rebuilt on a later turn: a change may come from inside a picker or a
  // sheet that the rebuild replaces.
  state_->onChanged = [this] {
    // The page is the context of the call, so a queued rebuild is dropped if the page is destroyed
    // first. built_ is tested when the call runs, not when it is queued, so a change before the
    // first show builds nothing by itself.
    QMetaObject::invokeMethod(
        this, [this] { if (built_) rebuild(); }, Qt::QueuedConnection);
  };
  state_->onNotice = [this](const std::string& key) { common::showSnackMessage(this, viewMessage(this, key)); };
}

void ExposureCalculatorPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Later shows keep the existing card. It is not out of date, because changes also rebuild it
  // while the page is hidden.
  if (built_) return;
  built_ = true;
  rebuild();
}

void ExposureCalculatorPage::rebuild() {
  // The lambdas below capture this reference, which means the state object and not the local name.
  // They stay valid after rebuild() returns, for as long as the state lives.
  ExposureCalculatorPageState& state = *state_;
  const common::ExposureSettings& shared = common::exposureSettings();
  const Theme& theme = Theme::of(this);
  std::vector<QWidget*> children;
  auto* heading = new QLabel(viewMessage(this, "exp_reference"));
  heading->setFont(theme.font(1.0, 700));
  children.push_back(heading);
  children.push_back(gap(8, this));
  children.push_back(buildScenePresetBlock(state, this));
  children.push_back(gap(10, this));
  // The three reference wheels show the shared exposure but write through the state's setters,
  // unlike the solver wheels further down, which both read and write the state's own equivalent
  // values.
  children.push_back(picker<double>(viewMessage(this, "text_shutter"), shutterLadder(), shared.shutter.value(),
                                    shutterText, [&state](const double& v) { state.setReferenceShutter(v); },
                                    "referenceShutter", this));
  children.push_back(gap(6, this));
  children.push_back(picker<double>(viewMessage(this, "text_aperture"), apertureLadder(), shared.aperture.value(),
                                    apertureText, [&state](const double& v) { state.setReferenceAperture(v); },
                                    "referenceAperture", this));
  children.push_back(gap(6, this));
  children.push_back(picker<std::int64_t>(viewMessage(this, "text_iso"), isoLadder(), shared.iso.value(), isoText,
                                          [&state](const std::int64_t& v) { state.setReferenceIso(v); },
                                          "referenceIso", this));
  children.push_back(gap(12, this));
  // Rounded to one decimal for display only. The solver takes the unrounded EV100: 9.97 shows as
  // 10.0 but is solved as 9.97.
  auto* ev = new common::ResultTile({.title = viewMessage(this, "exp_ev100"),
                                     .value = QString::number(state.referenceEv100(), 'f', 1),
                                     .valueColour = theme.colors().accent,
                                     .detail = viewMessage(this, "exp_at_iso100")});
  ev->setObjectName(QStringLiteral("ev100Tile"));
  children.push_back(ev);
  children.push_back(buildToolDivider(this));
  children.push_back(new HeaderRow(viewMessage(this, "exp_equivalent"), state.equivalentExpanded,
                                   [&state] { state.toggleEquivalentExpanded(); }, this));
  // When collapsed, the solver's widgets are not made at all. Its target and inputs are kept in
  // the state, so they are the same when it opens again.
  if (state.equivalentExpanded) {
    auto* solve = new common::SegmentedPicker<ExposureSolveTarget>(
        state.solveFor, {ExposureSolveTarget::shutter, ExposureSolveTarget::aperture, ExposureSolveTarget::iso},
        [this](const ExposureSolveTarget& target) { return solveForLabel(this, target); },
        [&state](const ExposureSolveTarget& target) { state.onSolveTargetSelected(target); });
    solve->setObjectName(QStringLiteral("solveFor"));
    children.push_back(solve);
    // The solved quantity gets no wheel, since it is the result. Solving for the aperture, for
    // instance, leaves the shutter and ISO wheels.
    if (state.solveFor != ExposureSolveTarget::shutter) {
      children.push_back(picker<double>(viewMessage(this, "text_shutter"), shutterLadder(), state.equivalentShutter,
                                        shutterText, [&state](const double& v) { state.setEquivalentShutter(v); },
                                        "solverShutter", this));
      children.push_back(gap(6, this));
    }
    if (state.solveFor != ExposureSolveTarget::aperture) {
      children.push_back(picker<double>(viewMessage(this, "text_aperture"), apertureLadder(), state.equivalentAperture,
                                        apertureText, [&state](const double& v) { state.setEquivalentAperture(v); },
                                        "solverAperture", this));
      children.push_back(gap(6, this));
    }
    if (state.solveFor != ExposureSolveTarget::iso) {
      children.push_back(picker<std::int64_t>(viewMessage(this, "text_iso"), isoLadder(), state.equivalentIso, isoText,
                                              [&state](const std::int64_t& v) { state.setEquivalentIso(v); },
                                              "solverIso", this));
      children.push_back(gap(6, this));
    }
    const SolvedExposureText solved = solvedExposureText(state);
    const char* titleKey = state.solveFor == ExposureSolveTarget::shutter    ? "exp_solved_shutter"
                           : state.solveFor == ExposureSolveTarget::aperture ? "exp_solved_aperture"
                                                                             : "exp_solved_iso";
    auto* result = new common::ResultTile({.title = viewMessage(this, titleKey),
                                           .value = solved.value,
                                           .detail = viewMessage(this, "exp_exact", {{"value", solved.exact.toStdString()}})});
    result->setObjectName(QStringLiteral("solvedTile"));
    children.push_back(result);
  }
  QWidget* card = common::buildSectionCard(std::move(children),
                                           {.title = viewMessage(this, "title_exposure_calculator"),
                                            .infoText = viewMessage(this, "info_exposure_calculator_body"),
                                            .icon = std::string("exposure")},
                                           this);
  card->setObjectName(QStringLiteral("exposureCalculatorCard"));
  // There is no old card on the first build. Later the old one is taken out of the layout and
  // hidden at once, because deleteLater() leaves it alive until the event loop runs and it would
  // otherwise be drawn together with the new one.
  if (card_) {
    layout()->removeWidget(card_);
    card_->hide();
    card_->deleteLater();
  }
  card_ = card;
  // The cast relies on the constructor having installed a QVBoxLayout; insertWidget() is not part
  // of QLayout.
  static_cast<QVBoxLayout*>(layout())->insertWidget(0, card_);
  // A child created under a parent that is already visible starts hidden, so the new card is shown
  // explicitly.
  card_->show();
}

}  // namespace orvane::planning
