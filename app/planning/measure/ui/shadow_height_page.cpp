#include "planning/measure/ui/shadow_height_page.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "common/l10n/view_message.h"
#include "common/widgets/cards/section_card.h"
#include "common/widgets/controls/bound_number_field.h"
#include "common/widgets/controls/tool_page_controls.h"
#include "planning/measure/core/length_or_infinity_text.h"
#include "planning/measure/ui/measure_result_tile.h"
#include "planning/measure/ui/measure_sun_rows.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

using common::viewMessage;

QLabel* cautionLine(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName("measureCaution");
  label->setWordWrap(true);
  const auto& theme = platform::ui::Theme::of(parent);
  label->setFont(theme.font(0.85));
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, measureQualityColour(theme.colors(), MeasureQuality::fair));
  label->setPalette(palette);
  return label;
}

QString qs(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

ShadowHeightPage::ShadowHeightPage(ShadowPageServices services, QWidget* parent)
    : QWidget(parent), state_(std::make_unique<MeasureModePageState>(std::move(services))) {
  setObjectName("shadowHeightPage");
}

// The views are built when the page first shows: the card page makes it
// before it has a parent to take the messages from.
void ShadowHeightPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (body_) return;
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* content = new QWidget(this);
  body_ = new QVBoxLayout(content);
  body_->setContentsMargins(0, 0, 0, 0);
  body_->setSpacing(0);
  outer->addWidget(common::buildSectionCard({content},
                                            {.title = viewMessage(this, "title_shadow_height"),
                                             .infoText = viewMessage(this, "info_shadow_height_body"),
                                             .icon = std::string("wb_twilight")},
                                            this));
  outer->addStretch(1);
  state_->fillSunField();
  buildInputs();
  refreshResult();
  // The planning-Sun chip and the result follow the planning Sun.
  if (state_->services().listenToSun) {
    sunListener_ = state_->services().listenToSun([this] {
      buildInputs();
      refreshResult();
    });
  }
  // The stored values come after the first build, and only to a page still shown.
  QTimer::singleShot(0, this, [page = QPointer<ShadowHeightPage>(this)] {
    if (!page) return;
    page->state_->load();
    page->buildInputs();
    page->refreshResult();
  });
}

ShadowHeightPage::~ShadowHeightPage() { sunListener_.remove(); }

void ShadowHeightPage::buildInputs() {
  if (inputs_) {
    body_->removeWidget(inputs_);
    inputs_->deleteLater();
  }
  inputs_ = new QWidget(this);
  auto* column = new QVBoxLayout(inputs_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  MeasureModePageState& s = *state_;
  auto* picker = new common::SegmentedPicker<ShadowMode>(
      s.mode(), {ShadowMode::height, ShadowMode::shadow},
      [this](const ShadowMode& m) {
        return viewMessage(this, m == ShadowMode::height ? "measure_mode_from_shadow" : "measure_mode_to_shadow");
      },
      [this](const ShadowMode& m) {
        state_->setMode(m);
        // Rebuilt after the picker's own tap has finished.
        QTimer::singleShot(0, this, [this] {
          buildInputs();
          refreshResult();
        });
      },
      inputs_);
  picker->setObjectName("measureShadowMode");
  column->addWidget(picker);
  column->addSpacing(12);

  const bool feet = s.services().usFeet && s.services().usFeet();
  const bool heightMode = s.mode() == ShadowMode::height;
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
      inputs_);
  length->setObjectName("measureLengthField");
  QObject::connect(length->input(), &QLineEdit::textChanged, inputs_, [this](const QString& text) {
    (state_->mode() == ShadowMode::height ? state_->shadowText : state_->heightText) = text.toStdString();
  });
  column->addWidget(length);
  column->addSpacing(10);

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
        QTimer::singleShot(0, this, [this] {
          buildInputs();
          refreshResult();
        });
      },
      inputs_);
  sunField->setObjectName("measureSunRow");
  QObject::connect(sunField->field()->input(), &QLineEdit::textChanged, inputs_,
                   [this](const QString& text) { state_->sunText = text.toStdString(); });
  column->addWidget(sunField);
  column->addSpacing(10);

  auto* slope = new common::BoundNumberField(
      {.label = viewMessage(this, "measure_ground_slope"), .unit = QStringLiteral("°"), .hint = QStringLiteral("0"),
       .initialText = qs(s.slopeText),
       .onChanged =
           [this](std::optional<double> v) {
             state_->setTypedSlope(v);
             refreshResult();
           },
       .allowNegative = true, .step = 0.1},
      inputs_);
  slope->setObjectName("measureSlopeField");
  QObject::connect(slope->input(), &QLineEdit::textChanged, inputs_,
                   [this](const QString& text) { state_->slopeText = text.toStdString(); });
  column->addWidget(slope);
  auto* divider = new QFrame(inputs_);
  divider->setFrameShape(QFrame::HLine);
  divider->setObjectName("toolDivider");
  column->addSpacing(12);
  column->addWidget(divider);
  column->addSpacing(12);
  body_->insertWidget(0, inputs_);
}

void ShadowHeightPage::refreshResult() {
  if (result_) {
    body_->removeWidget(result_);
    result_->deleteLater();
  }
  result_ = new QWidget(this);
  result_->setObjectName("measureResultArea");
  auto* column = new QVBoxLayout(result_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  const ShadowOutcome outcome = state_->outcome();
  if (std::holds_alternative<ShadowNoSun>(outcome)) {
    column->addWidget(cautionLine(viewMessage(result_, "measure_shadow_no_sun"), result_));
  } else if (std::holds_alternative<ShadowInvalid>(outcome)) {
    column->addWidget(cautionLine(viewMessage(result_, "measure_shadow_invalid"), result_));
  } else {
    const auto& r = std::get<ShadowResult>(outcome);
    const bool heightMode = r.mode == ShadowMode::height;
    std::optional<QString> advice;
    if (r.verdict.adviceKey) advice = viewMessage(result_, *r.verdict.adviceKey);
    auto* tile = new MeasureResultTile(
        viewMessage(result_, heightMode ? "measure_subject_height" : "measure_shadow_length"), r.value,
        r.verdict.quality, advice, result_);
    tile->setObjectName("measureResultTile");
    column->addWidget(tile);
    if (heightMode) column->addWidget(new MeasureResultActions(r.value.value, result_));
    column->addSpacing(4);
    column->addWidget(new MeasureSunRows(r.sunElevation, r.sunAzimuth, result_));
    column->addWidget(new MeasureResultNote(viewMessage(result_, "measure_shadow_requirements"), result_));
  }
  body_->addWidget(result_);
}

QWidget* buildShadowHeightPage() { return new ShadowHeightPage(); }

}  // namespace orvane::planning
