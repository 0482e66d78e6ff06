#pragma once

#include <QWidget>
#include <qcoro/qcorotask.h>

#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "common/widgets/controls/number_input_normalizer.h"
#include "planning/summits/core/cloud_sea_summit.h"
#include "planning/summits/summit_suggestion_form_state.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace orvane::common::inline widgets {
class DecoratedInput;
class NumberField;
}

namespace orvane::planning {

// One field of the suggestion form: a caption, the input in a NumberField
// (text mode) and, for a required field, the check that marks a blank text
// with the error "·" and the error border.
class SuggestionField : public QWidget {
 public:
  struct Spec {
    QString label;
    std::shared_ptr<platform::ui::TextController> controller;
    bool required = false;
    std::vector<common::TextInputFilter> inputFilters{};
    bool numeric = false;
    double min = 0;
    double max = std::numeric_limits<double>::infinity();
    double step = 1;
    double scrubRange = 100;
  };
  SuggestionField(Spec spec, QWidget* parent = nullptr);

  // Marks the field: false (and the error shown) for a required blank text.
  bool validate();
  common::NumberField* field() const { return field_; }
  common::DecoratedInput* input() const { return input_; }
  QLabel* errorLabel() const { return error_; }

 private:
  Spec spec_;
  common::NumberField* field_ = nullptr;
  common::DecoratedInput* input_ = nullptr;
  QLabel* error_ = nullptr;
};

// The warning that the suggestion repeats a listed summit, with its
// cancel and submit-anyway buttons.
class CloudSeaDuplicateWarning : public QWidget {
 public:
  CloudSeaDuplicateWarning(const CloudSeaSummit& duplicate, bool submitting, std::function<void()> onCancel,
                           std::function<void()> onSubmitAnyway, QWidget* parent = nullptr);
  QPushButton* cancelButton() const { return cancel_; }
  QPushButton* submitAnywayButton() const { return submitAnyway_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPushButton* cancel_ = nullptr;
  QPushButton* submitAnyway_ = nullptr;
};

// The form that suggests a cloud-sea summit missing from `summits`: names,
// country, region, position and viewpoint elevation, with the duplicate
// warning, the error line and the submit button; after a submission the
// thank-you view only.
class CloudSeaSuggestionForm : public QWidget {
 public:
  explicit CloudSeaSuggestionForm(std::vector<CloudSeaSummit> summits, QWidget* parent = nullptr,
                                  SummitSuggestionSender send = postCloudSeaSuggestion);

  const std::shared_ptr<SummitSuggestionFormState>& state() const { return state_; }
  // The fields in the form's order (English name, Chinese name, country,
  // region, latitude, longitude, elevation, notes); empty after submission.
  const std::vector<SuggestionField*>& fields() const { return fields_; }
  QPushButton* submitButton() const { return submit_; }
  CloudSeaDuplicateWarning* duplicateWarning() const { return warning_; }
  QLabel* errorLabel() const { return errorLabel_; }
  QLabel* thanksLabel() const { return thanks_; }

  // The button actions: submit with the duplicate check, or skipping it.
  void submit(bool skipDuplicateCheck);
  void rebuild();

 protected:
  // A form made without a parent (a sheet's content) reads its texts from
  // the views above it: it is built when it is first shown.
  void showEvent(QShowEvent* event) override;

 private:
  bool validateFields();

  std::vector<CloudSeaSummit> summits_;
  SummitSuggestionSender send_;
  std::shared_ptr<SummitSuggestionFormState> state_ = std::make_shared<SummitSuggestionFormState>();
  QVBoxLayout* column_ = nullptr;
  std::vector<SuggestionField*> fields_;
  QPushButton* submit_ = nullptr;
  CloudSeaDuplicateWarning* warning_ = nullptr;
  QLabel* errorLabel_ = nullptr;
  QLabel* thanks_ = nullptr;
  bool built_ = false;
};

// Opens the form for `summits` in a scroll-controlled modal sheet from `context`.
QCoro::Task<> showSuggestionSheet(std::vector<CloudSeaSummit> summits, QWidget* context);

}  // namespace orvane::planning
