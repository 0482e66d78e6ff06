/*
 * Builds the input and result widgets of a page that turns a shadow length into a height, or a
 * height into a shadow length. Widgets are seeded from a MeasureModePageState, and each edit is
 * written back to it as a number and as raw text. Typing calls refreshResult(), while a change of
 * mode or of Sun calls rebuild(), because the fields themselves then differ. The result is drawn
 * from the state's outcome, which is a caution or a value with its range and quality.
 */
#include "planning/measure/ui/shadow_height_page.h"

#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "common/l10n/view_message.h"
#include "common/widgets/controls/bound_number_field.h"
#include "common/widgets/controls/tool_page_controls.h"
#include "planning/measure/core/length_or_infinity_text.h"
#include "planning/measure/ui/measure_result_tile.h"
#include "planning/measure/ui/measure_sun_rows.h"

namespace orvane::planning {
namespace {

using common::viewMessage;

QString qs(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

ShadowHeightPage::ShadowHeightPage(ShadowPageServices services, QWidget* parent)
    : MeasureInputPage("shadowHeightPage", {"title_shadow_height", "info_shadow_height_body", "wb_twilight"}, parent),
      state_(std::make_unique<MeasureModePageState>(std::move(services))) {}

ShadowHeightPage::~ShadowHeightPage() = default;

void ShadowHeightPage::buildViews() {
  // Comes before the rebuild, since the inputs take their starting texts from the state.
  state_->fillSunField();
  rebuild();
}

// The planning-Sun chip and the result follow the planning Sun.
std::vector<platform::ListenerHandle> ShadowHeightPage::startListening() {
  std::vector<platform::ListenerHandle> listeners;
  // The service may be an empty function; it is tested before the call, and the page then returns
  // an empty list and does not follow the Sun.
  if (state_->services().listenToSun) listeners.push_back(state_->services().listenToSun([this] { rebuild(); }));
  return listeners;
}

void ShadowHeightPage::loadStored() {
  state_->load();
  rebuild();
}

// Makes new widgets on every call and fills them from the state, so whatever must survive a
// rebuild has to be stored in the state first.
void ShadowHeightPage::addInputs(QVBoxLayout* column) {
  QWidget* area = inputs();
  MeasureModePageState& s = *state_;
  auto* picker = new common::SegmentedPicker<ShadowMode>(
      s.mode(), {ShadowMode::height, ShadowMode::shadow},
      [this](const ShadowMode& m) {
        return viewMessage(this, m == ShadowMode::height ? "measure_mode_from_shadow" : "measure_mode_to_shadow");
      },
      [this](const ShadowMode& m) {
        // The mode changes at once, but the picker that is calling must not be replaced under its
        // own callback, so the rebuild waits for the event loop. With the page as the timer's
        // context, it is dropped if the page is gone by then.
        state_->setMode(m);
        // Rebuilt after the picker's own tap has finished.
        QTimer::singleShot(0, this, [this] { rebuild(); });
      },
      area);
  picker->setObjectName("measureShadowMode");
  column->addWidget(picker);
  column->addSpacing(12);

  const bool feet = s.services().usFeet && s.services().usFeet();
  const bool heightMode = s.mode() == ShadowMode::height;
  // One field serves both modes: the shadow's length with shadowText in height mode, the subject's
  // height with heightText in shadow mode. The two texts are kept apart, so switching modes brings
  // back what was typed in each.
  auto* length = new common::BoundNumberField(
      {.label = viewMessage(this, heightMode ? "measure_shadow_length" : "measure_subject_height"),
       .unit = qs(lengthUnitSuffix(feet)),
       .initialText = qs(heightMode ? s.shadowText : s.heightText),
       .onChanged =
           [this](std::optional<double> v) {
             state_->setTypedLength(v);
             refreshResult();
           },
       .step = 0.01},
      area);
  length->setObjectName("measureLengthField");
  // Keeps the raw text as well as the parsed number, so a rebuild shows the entry as typed. The
  // mode is read when the text changes, and the connection ends with the input area.
  QObject::connect(length->input(), &QLineEdit::textChanged, area, [this](const QString& text) {
    (state_->mode() == ShadowMode::height ? state_->shadowText : state_->heightText) = text.toStdString();
  });
  column->addWidget(length);
  column->addSpacing(10);

  // May be empty; the Sun field then gets no planning elevation.
  const auto sun = s.planningSun();
  auto* sunField = new MeasureSunElevationField(
      qs(s.sunText),
      [this](std::optional<double> v) {
        state_->setTypedSunElevation(v);
        refreshResult();
      },
      sun ? std::optional<double>(sun->elevation) : std::nullopt,
      [this] {
        state_->usePlanningSun();
        QTimer::singleShot(0, this, [this] { rebuild(); });
      },
      area);
  sunField->setObjectName("measureSunRow");
  keepMeasureText(sunField->field()->input(), area, s.sunText);
  column->addWidget(sunField);
  column->addSpacing(10);

  // Unlike the length, the slope may be negative.
  auto* slope = new common::BoundNumberField(
      {.label = viewMessage(this, "measure_ground_slope"), .unit = QStringLiteral("°"), .hint = QStringLiteral("0"),
       .initialText = qs(s.slopeText),
       .onChanged =
           [this](std::optional<double> v) {
             state_->setTypedSlope(v);
             refreshResult();
           },
       .allowNegative = true, .step = 0.1},
      area);
  slope->setObjectName("measureSlopeField");
  keepMeasureText(slope->input(), area, s.slopeText);
  column->addWidget(slope);
}

// Draws one of three outcomes. The last branch takes ShadowResult without a test, so a further
// alternative in ShadowOutcome needs its own branch here or std::get throws.
void ShadowHeightPage::addResult(QVBoxLayout* column) {
  QWidget* area = resultArea();
  const ShadowOutcome outcome = state_->outcome();
  if (std::holds_alternative<ShadowNoSun>(outcome)) {
    column->addWidget(buildMeasureCaution(viewMessage(area, "measure_shadow_no_sun"), area));
  } else if (std::holds_alternative<ShadowInvalid>(outcome)) {
    column->addWidget(buildMeasureCaution(viewMessage(area, "measure_shadow_invalid"), area));
  } else {
    const auto& r = std::get<ShadowResult>(outcome);
    // The mode comes from the result, so the title matches the value that was computed.
    const bool heightMode = r.mode == ShadowMode::height;
    std::optional<QString> advice;
    if (r.verdict.adviceKey) advice = viewMessage(area, *r.verdict.adviceKey);
    auto* tile = new MeasureResultTile(
        viewMessage(area, heightMode ? "measure_subject_height" : "measure_shadow_length"), r.value,
        r.verdict.quality, advice, area);
    tile->setObjectName("measureResultTile");
    column->addWidget(tile);
    // The actions get the single central value, not the range, and are offered for a height only.
    if (heightMode) column->addWidget(new MeasureResultActions(r.value.value, area));
    column->addSpacing(4);
    column->addWidget(new MeasureSunRows(r.sunElevation, r.sunAzimuth, area));
    column->addWidget(new MeasureResultNote(viewMessage(area, "measure_shadow_requirements"), area));
  }
}

QWidget* buildShadowHeightPage() { return new ShadowHeightPage(); }

}  // namespace orvane::planning
