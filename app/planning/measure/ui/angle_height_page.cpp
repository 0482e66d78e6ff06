/*
 * Connects the angle state object to the input and result areas of its page: edits and aim
 * readings go into state_, and the result is read back from state_->outcome() when the result area
 * is built. Typed values ask only for refreshResult(), while pin changes, loading, mode switches
 * and aim readings call rebuild(), because the input widgets take their texts from the state when
 * they are created. The services, including the pin listener, live inside state_.
 */
#include "planning/measure/ui/angle_height_page.h"

#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "common/format/length_formatters.h"
#include "common/l10n/view_message.h"
#include "common/widgets/controls/tool_page_controls.h"
#include "planning/measure/ui/measure_aim_sheet.h"
#include "planning/measure/ui/measure_input_rows.h"
#include "planning/measure/ui/measure_result_tile.h"
#include "platform/core/async.h"

namespace orvane::planning {
namespace {

using common::viewMessage;

QString qs(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

AngleHeightPage::AngleHeightPage(AnglePageServices services, QWidget* parent)
    : MeasureInputPage("angleHeightPage", {"title_angle_height", "info_angle_height_body", "architecture"}, parent),
      state_(std::make_unique<MeasureAnglePageState>(std::move(services))) {}

AngleHeightPage::~AngleHeightPage() = default;

// An empty listenToPins is allowed and yields no handles; the page then gets no rebuild when a pin
// changes. The callback captures the bare page pointer, so the returned handles must not outlive
// the page.
std::vector<platform::ListenerHandle> AngleHeightPage::startListening() {
  if (!state_->services().listenToPins) return {};
  return state_->services().listenToPins([this] { rebuild(); });
}

// The rebuild has to follow load(), since addInputs() copies the stored texts and mode into new
// widgets.
void AngleHeightPage::loadStored() {
  state_->load();
  rebuild();
}

namespace {

// A reading reaches only a page still shown.
QCoro::Task<> aimAndApply(QPointer<AngleHeightPage> page, bool base) {
  // Only the base angle passes a heading; for the top angle the sheet uses its default title. The
  // page can be destroyed while the sheet is open, so the QPointer is tested again after the
  // await, together with a dismissed sheet.
  const auto reading = co_await openMeasureAimSheet(
      page, base ? std::optional<QString>(viewMessage(page, "measure_aim_base")) : std::nullopt);
  if (!page || !reading) co_return;
  page->applyAim(base, reading->elevation);
}

}  // namespace

void AngleHeightPage::aim(bool base) { platform::runDetached(aimAndApply(QPointer<AngleHeightPage>(this), base)); }

// The value comes from outside the text field, so the whole page is rebuilt to show it there;
// refreshResult() alone serves values the user typed.
void AngleHeightPage::applyAim(bool base, double elevation) {
  if (base) {
    state_->aimBase(elevation);
  } else {
    state_->aimTop(elevation);
  }
  rebuild();
}

void AngleHeightPage::addInputs(QVBoxLayout* column) {
  QWidget* area = inputs();
  MeasureAnglePageState& s = *state_;
  // A rebuild started straight from a field's or the picker's callback would replace widgets whose
  // signal is still being handled. The zero timer delays it until control is back in the event
  // loop, and with the page as context it is dropped if the page is destroyed first.
  const auto later = [this] { QTimer::singleShot(0, this, [this] { rebuild(); }); };

  auto* distance = new MeasureDistanceField(
      qs(s.distanceText), s.usFeet(), s.pinDistance(),
      [this](std::optional<double> v) {
        state_->setTypedDistance(v);
        refreshResult();
      },
      [this, later](double metres) {
        state_->setDistance(metres);
        later();
      },
      area);
  distance->setObjectName("measureDistanceRow");
  keepMeasureText(distance->field()->input(), area, s.distanceText);
  column->addWidget(distance);
  column->addSpacing(12);

  auto* picker = new common::SegmentedPicker<AngleMode>(
      s.mode(), {AngleMode::topAndBase, AngleMode::topOnly},
      [this](const AngleMode& m) {
        return viewMessage(this, m == AngleMode::topAndBase ? "measure_mode_two_angles" : "measure_mode_top_only");
      },
      [this, later](const AngleMode& m) {
        state_->setMode(m);
        later();
      },
      area);
  picker->setObjectName("measureAngleMode");
  column->addWidget(picker);
  column->addSpacing(12);

  const bool aimable = static_cast<bool>(measureAimSourceHook());
  // The top angle's row, or with `base` the base angle's.
  const auto angleRow = [&](bool base) {
    // A reference, so keepMeasureText() below is handed the string inside state_ and not a local
    // copy. The callbacks capture base by value because they run after angleRow has returned.
    std::string& text = base ? s.baseText : s.topText;
    auto* row = new MeasureAngleField(
        viewMessage(this, base ? "measure_base_angle" : "measure_top_angle"), qs(text),
        [this, base](std::optional<double> v) {
          if (base) {
            state_->setBaseAngle(v);
          } else {
            state_->setTopAngle(v);
          }
          refreshResult();
        },
        aimable ? std::function<void()>([this, base] { aim(base); }) : std::function<void()>(), area);
    row->setObjectName(base ? "measureBaseRow" : "measureTopRow");
    keepMeasureText(row->field()->input(), area, text);
    column->addWidget(row);
  };
  angleRow(false);
  column->addSpacing(10);

  if (s.mode() == AngleMode::topAndBase) {
    angleRow(true);
  } else {
    auto* eye = new MeasureEyeHeightFields(
        qs(s.eyeHeightText), qs(s.groundDifferenceText), s.usFeet(), s.effectiveEyeHeight(),
        s.effectiveGroundDifference(),
        [this](std::optional<double> v) {
          state_->setTypedEyeHeight(v);
          refreshResult();
        },
        [this](std::optional<double> v) {
          state_->setTypedGroundDifference(v);
          refreshResult();
        },
        area);
    eye->setObjectName("measureEyeRows");
    keepMeasureText(eye->eyeField()->input(), area, s.eyeHeightText);
    keepMeasureText(eye->groundField()->input(), area, s.groundDifferenceText);
    column->addWidget(eye);
  }
}

void AngleHeightPage::addResult(QVBoxLayout* column) {
  QWidget* area = resultArea();
  const AngleOutcome outcome = state_->outcome();
  const bool twoAngles = state_->mode() == AngleMode::topAndBase;
  // Without a value no tile or action is built, and the caution's wording depends on the mode.
  if (!outcome.value) {
    column->addWidget(
        buildMeasureCaution(viewMessage(area, twoAngles ? "measure_angle_invalid" : "measure_angle_no_result"), area));
  } else {
    std::optional<QString> note;
    if (outcome.verdict.noteKey) note = viewMessage(area, *outcome.verdict.noteKey);
    auto* tile = new MeasureResultTile(viewMessage(area, "measure_subject_height"), *outcome.value,
                                       outcome.verdict.quality, note, area);
    tile->setObjectName("measureResultTile");
    column->addWidget(tile);
    column->addWidget(new MeasureResultActions(outcome.value->value, area));
    if (twoAngles) {
      column->addWidget(new MeasureResultNote(viewMessage(area, "measure_two_angles_note"), area));
    } else {
      column->addSpacing(8);
      column->addWidget(new common::LabeledValueRow(
          {.label = viewMessage(area, "measure_eye_above_base"),
           .value = qs(common::formatDistanceMetres(outcome.eyeAboveBase))},
          area));
      // Under about 856 m the drop is too small to mention.
      if (outcome.curvature >= 0.05) {
        // The limit is inclusive: 0.05 m gets a row, 0.049 m gets none. The fixed plus sign fits
        // because no negative value comes this far.
        auto* curvature = new common::LabeledValueRow(
            {.label = viewMessage(area, "measure_curvature_correction"),
             .value = QStringLiteral("+ ") + qs(common::formatDistanceMetres(outcome.curvature))},
            area);
        curvature->setObjectName("measureCurvatureRow");
        column->addWidget(curvature);
      }
    }
  }
}

QWidget* buildAngleHeightPage() { return new AngleHeightPage(); }

}  // namespace orvane::planning
