/*
 * Lets the user suggest a summit, from the input fields through validation to the thank-you view.
 * The form keeps its progress in state_, and rebuild() recreates the widgets from it: thanks once
 * submitted, otherwise the fields with an error line, a duplicate warning or a submit button as
 * the state asks. submit() starts a detached task that is given two callbacks, one to validate the
 * fields and one to rebuild the form. The typed text sits in controllers owned by the state, not
 * in the widgets, so it carries over from one rebuild to the next.
 */
#include "planning/summits/ui/cloud_sea_suggestion_form.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/widgets/controls/box_decoration.h"
#include "common/widgets/controls/decorated_input.h"
#include "common/widgets/controls/loading_spinner.h"
#include "common/widgets/controls/number_field.h"
#include "common/widgets/controls/themed_controls.h"
#include "common/widgets/controls/view_text.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "common/widgets/sheets/sheet_chrome.h"
#include "common/widgets/controls/layout_clearing.h"
#include "platform/core/async.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

using platform::ui::Theme;

// The error text of a required field left blank: only the mark, no sentence.
constexpr const char* kBlankFieldError = "\u00B7";

QString message(const QWidget* context, const char* key) { return common::viewMessage(context, key); }

QPushButton* styledButton(const QString& label, const QColor& fill, const QColor& text, const QColor& border,
                          QWidget* parent) {
  auto* button = new QPushButton(label, parent);
  button->setCursor(Qt::PointingHandCursor);
  button->setMinimumHeight(38);
  // HexArgb keeps the alpha channel in the style sheet. The default name format would drop it and
  // turn Qt::transparent into solid black.
  button->setStyleSheet(QString("QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: 10px;"
                                " padding: 6px 12px; font-weight: 600; }"
                                "QPushButton:disabled { color: %4; }")
                            .arg(fill.name(QColor::HexArgb), text.name(QColor::HexArgb),
                                 border.name(QColor::HexArgb), common::withOpacity(text, 0.4).name(QColor::HexArgb)));
  return button;
}

}  // namespace

// Stacks a caption, an input and a hidden error mark. The input is made by the builder handed to
// NumberField, which stores it in input_ so that validate() can reach it.
SuggestionField::SuggestionField(Spec spec, QWidget* parent) : QWidget(parent), spec_(std::move(spec)) {
  const Theme& theme = Theme::of(parent ? parent : this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(3);
  const common::TextStyle caption = common::captionTextStyle(parent ? parent : this);
  auto* label = new QLabel(spec_.label, this);
  label->setObjectName("suggestionFieldLabel");
  label->setFont(caption.font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, caption.color);
  label->setPalette(palette);
  column->addWidget(label);

  // Names and notes go through NumberField as well as the numeric values; what sets the numeric
  // ones apart is their filters, limits and keyboard hint.
  common::NumberFieldParams params;
  params.controller = spec_.controller;
  params.scrubbable = false;
  params.clearable = false;
  params.inputFormatters = spec_.inputFilters;
  params.min = spec_.min;
  params.max = spec_.max;
  params.step = spec_.step;
  params.scrubRange = spec_.scrubRange;
  const std::vector<common::TextInputFilter> filters = spec_.inputFilters;
  const bool numeric = spec_.numeric;
  params.fieldBuilder = [this, filters, numeric](const common::NumberFieldInputContext& context) {
    const common::InputDecoration decoration{.border = common::InputDecoration::Border::outline,
                                             .textScale = 1.0,
                                             .textWeight = 400};
    auto* input = new common::DecoratedInput(context.controller, context.focusNode, context.decorate(decoration));
    input->setInputFilters(filters);
    input->setTapAction(context.onTap);
    // The hint only asks for a suitable on-screen keyboard; it is the filters that restrict the
    // characters.
    if (numeric) input->lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // Typing clears a shown error once the text is no longer blank.
    input->setOnChanged([this](const QString&) {
      // Without a shown error nothing is checked while typing, so emptying a field that was fine
      // brings up no mark until the next validation.
      if (input_ && input_->errorShown()) validate();
    });
    input_ = input;
    return input;
  };
  field_ = new common::NumberField(std::move(params), this);
  column->addWidget(field_);
  error_ = common::themedLabel(kBlankFieldError, this, 0.85, 700, theme.colors().statusBad, false);
  error_->setObjectName("suggestionFieldError");
  error_->hide();
  column->addWidget(error_);
}

// Checks for blankness alone, not for a number or its range. Surrounding spaces are trimmed, so a
// required field holding "  " fails, while an optional one passes even when empty. The result sets
// or clears both the input's error state and the mark below it.
bool SuggestionField::validate() {
  const bool valid = !spec_.required || !spec_.controller->text().trimmed().isEmpty();
  // input_ is unset until the builder has run; the mark below still shows the result.
  if (input_) input_->setErrorShown(!valid);
  error_->setVisible(!valid);
  return valid;
}

// Shows which known summit the suggestion seems to repeat and offers to cancel or to submit
// anyway. Both callbacks must be set, since the click handlers call them untested and an empty
// std::function throws.
CloudSeaDuplicateWarning::CloudSeaDuplicateWarning(const CloudSeaSummit& duplicate, bool submitting,
                                                   std::function<void()> onCancel,
                                                   std::function<void()> onSubmitAnyway, QWidget* parent)
    : QWidget(parent) {
  setObjectName("cloudSeaDuplicateWarning");
  const auto& colors = Theme::of(parent ? parent : this).colors();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(12, 10, 12, 10);
  column->setSpacing(10);
  auto* row = new QHBoxLayout;
  row->setSpacing(8);
  row->addWidget(common::iconLabel("warning_amber_rounded", 18, colors.statusCaution, this), 0, Qt::AlignTop);
  QLabel* text = common::themedLabel(
      common::viewMessage(parent ? parent : this, "cloud_sea_suggest_duplicate",
                          {{"name", duplicate.nameEn}, {"region", duplicate.regionEn}}),
      this, 0.95, 500, colors.statusCaution);
  text->setObjectName("duplicateMessage");
  row->addWidget(text, 1);
  column->addLayout(row);
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(8);
  cancel_ = styledButton(message(parent ? parent : this, "action_cancel"), Qt::transparent, colors.text,
                         colors.border, this);
  submitAnyway_ = styledButton(message(parent ? parent : this, "cloud_sea_suggest_submit_anyway"), colors.statusCaution,
                               colors.background, colors.statusCaution, this);
  // While a submission is running only this button is disabled; cancel still responds.
  submitAnyway_->setEnabled(!submitting);
  QObject::connect(cancel_, &QPushButton::clicked, this, [onCancel] { onCancel(); });
  QObject::connect(submitAnyway_, &QPushButton::clicked, this, [onSubmitAnyway] { onSubmitAnyway(); });
  buttons->addWidget(cancel_, 1);
  buttons->addWidget(submitAnyway_, 1);
  column->addLayout(buttons);
}

void CloudSeaDuplicateWarning::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Looked up at each paint, so the box takes the current theme's colour whenever it is repainted.
  const QColor caution = Theme::of(this).colors().statusCaution;
  common::paintBorderedBox(painter, rect(), common::withOpacity(caution, 0.12), common::withOpacity(caution, 0.6), 12);
}

CloudSeaSuggestionForm::CloudSeaSuggestionForm(std::vector<CloudSeaSummit> summits, QWidget* parent,
                                               SummitSuggestionSender send)
    : QWidget(parent), summits_(std::move(summits)), send_(std::move(send)) {
  setObjectName("cloudSeaSuggestionForm");
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(16, 12, 16, 16);
  column_->setSpacing(10);
  // With a parent the contents are built at once. Without one, as in showSuggestionSheet(),
  // building waits for showEvent(), when the form has been placed in its sheet and can take theme
  // and language from there.
  if (parent) rebuild();
}

void CloudSeaSuggestionForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // rebuild() sets built_, so hiding the form and showing it again does not recreate the fields.
  if (!built_) rebuild();
}

bool CloudSeaSuggestionForm::validateFields() {
  bool valid = true;
  // validate() stands left of && so that it runs for each field and all blank required ones get
  // their mark at once. With the operands swapped, the loop would stop validating after the first
  // failure.
  for (SuggestionField* field : fields_) valid = field->validate() && valid;
  return valid;
}

// Runs the submission without waiting for it; skipDuplicateCheck is true when the user has already
// seen the warning and chosen to go on.
void CloudSeaSuggestionForm::submit(bool skipDuplicateCheck) {
  QPointer<CloudSeaSuggestionForm> self(this);
  const auto messages = common::appLocalizationsOf(this);
  // The task can outlast the form, for example when the sheet is closed meanwhile, so both
  // callbacks go through the QPointer. Once the form is gone, validation reports false and the
  // rebuild does nothing.
  platform::runDetached(submitCloudSeaSuggestion(
      state_, summits_, skipDuplicateCheck, [self] { return self && self->validateFields(); },
      [self] {
        if (self) self->rebuild();
      },
      messages ? messages->localeName() : std::string("en"), send_));
}

// Replaces the whole content with what state_ now calls for. A change to the state becomes visible
// only after a call to this.
void CloudSeaSuggestionForm::rebuild() {
  built_ = true;
  common::clearLayout(column_);
  // The old build's widgets are forgotten along with the layout's contents, so validateFields()
  // sees just the new fields and the pointers stay null for parts that this build does not create.
  fields_.clear();
  submit_ = nullptr;
  warning_ = nullptr;
  errorLabel_ = nullptr;
  thanks_ = nullptr;
  const auto& colors = Theme::of(this).colors();

  // After a successful submission only the icon and the thanks remain, centred between two
  // stretches; the early return leaves fields_ empty and submit_ null.
  if (state_->submitted) {
    column_->addStretch(1);
    column_->addWidget(common::iconLabel("check_circle_rounded", 48, colors.statusGood, this), 0, Qt::AlignHCenter);
    thanks_ = common::themedLabel(message(this, "cloud_sea_suggest_thanks"), this, 1.0, 500);
    thanks_->setObjectName("suggestionThanks");
    thanks_->setAlignment(Qt::AlignCenter);
    column_->addWidget(thanks_);
    column_->addStretch(1);
    return;
  }

  auto* title = new QHBoxLayout;
  title->setSpacing(8);
  title->addWidget(common::iconLabel("add_location_alt_outlined", 22, colors.accent, this));
  title->addWidget(common::themedLabel(message(this, "cloud_sea_suggest_mountain"), this, 1.15, 700), 1);
  column_->addLayout(title);
  column_->addWidget(common::themedLabel(message(this, "cloud_sea_suggest_mountain_desc"), this, 0.9, 400,
                                         colors.dimText));

  const double infinity = std::numeric_limits<double>::infinity();
  // Registers the field for validateFields() but does not place it; the caller adds the result to
  // a layout. A field created without this helper would be skipped by validation.
  const auto add = [this](SuggestionField::Spec spec) {
    auto* field = new SuggestionField(std::move(spec), this);
    fields_.push_back(field);
    return field;
  };
  const auto text = [&](const char* key, const std::shared_ptr<platform::ui::TextController>& controller,
                        bool required) {
    return add({.label = message(this, key), .controller = controller, .required = required});
  };
  // Latitude and longitude share one setup. The filter admits digits, point and minus sign, the
  // latter for south and west, and the infinite limits mean that the field itself imposes no
  // range. A step is one millionth of a degree, about 0.1 m of latitude.
  const auto coordinate = [&](const char* key, const std::shared_ptr<platform::ui::TextController>& controller) {
    return add({.label = message(this, key),
                .controller = controller,
                .required = true,
                .inputFilters = {common::allowCharactersFilter("[0-9.\\-]")},
                .numeric = true,
                .min = -infinity,
                .max = infinity,
                .step = 0.000001,
                .scrubRange = 0.01});
  };
  column_->addWidget(text("cloud_sea_suggest_name_en", state_->nameEnController, true));
  column_->addWidget(text("cloud_sea_suggest_name_zh", state_->nameZhController, false));
  column_->addWidget(text("cloud_sea_suggest_country", state_->countryController, true));
  column_->addWidget(text("cloud_sea_suggest_region", state_->regionController, true));
  auto* position = new QHBoxLayout;
  position->setSpacing(10);
  position->addWidget(coordinate("text_latitude", state_->latitudeController), 1);
  position->addWidget(coordinate("text_longitude", state_->longitudeController), 1);
  column_->addLayout(position);
  // Unlike the coordinates, the elevation has a minimum of 0 and its filter admits no minus sign.
  // The normalizer is listed ahead of the character filter.
  column_->addWidget(add({.label = message(this, "cloud_sea_suggest_elevation"),
                          .controller = state_->elevationController,
                          .required = true,
                          .inputFilters = {&common::numberInputNormalizer, common::allowCharactersFilter("[0-9.]")},
                          .numeric = true,
                          .min = 0,
                          .max = infinity,
                          .step = 1,
                          .scrubRange = 100}));
  column_->addWidget(text("cloud_sea_suggest_notes", state_->notesController, false));

  if (state_->errorText) {
    // errorText holds a message key, not a sentence, so it is translated at each rebuild.
    errorLabel_ = common::themedLabel(message(this, state_->errorText->c_str()), this, 0.9, 500, colors.statusBad);
    errorLabel_->setObjectName("suggestionError");
    column_->addWidget(errorLabel_);
  }
  // A found duplicate swaps the submit button for the warning, so the two are never offered
  // together and submit_ stays null meanwhile.
  if (state_->duplicate) {
    QPointer<CloudSeaSuggestionForm> self(this);
    warning_ = new CloudSeaDuplicateWarning(
        *state_->duplicate, state_->submitting,
        [self] {
          if (!self) return;
          // Cancelling drops just the duplicate. The typed text stays in the controllers, and the
          // rebuild brings back the normal submit button for another try.
          self->state_->duplicate.reset();
          self->rebuild();
        },
        [self] {
          // Passing true skips the duplicate check, which could otherwise bring up the same
          // warning again.
          if (self) self->submit(true);
        },
        this);
    column_->addWidget(warning_);
  } else {
    // While submitting, the label is left empty to make room for the spinner, and the button is
    // disabled and unconnected so that a second click cannot start another submission.
    submit_ = common::accentButton(state_->submitting ? QString() : message(this, "cloud_sea_suggest_submit"), this);
    submit_->setObjectName("suggestionSubmit");
    if (state_->submitting) {
      submit_->setEnabled(false);
      // The spinner sits in a layout on the button itself; without margins, the 18 px ring is
      // centred in the full button area.
      auto* ring = new QHBoxLayout(submit_);
      ring->setContentsMargins(0, 0, 0, 0);
      ring->addWidget(new common::LoadingSpinner(18, 2, colors.accentInk, submit_), 0, Qt::AlignCenter);
    } else {
      QObject::connect(submit_, &QPushButton::clicked, this, [this] { submit(false); });
    }
    column_->addWidget(submit_);
  }
}

// Opens the form as a modal sheet and finishes when the sheet call does. The form is created
// without a parent, so its contents are built on first show.
QCoro::Task<> showSuggestionSheet(std::vector<CloudSeaSummit> summits, QWidget* context) {
  // The builder owns the summits and each form receives its own copy, so calling it again would
  // still find the full list. No sender is passed, which leaves the constructor's default in use.
  co_await common::showAppModalSheet(
      [summits = std::move(summits)] { return common::wrapWithCornerCloseButton(new CloudSeaSuggestionForm(summits)); },
      context,
      common::AppModalSheetOptions{.routeName = "planning.cloud_sea_suggestion", .scrollControlled = true});
}

}  // namespace orvane::planning
