#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QToolButton;

namespace orvane::user_data {

// The two-decimal length field of the dimensions section: a label over an
// input that takes only an optional minus, digits and at most two decimals.
// It reports metres (the text is in feet under US customary units), none for
// an empty or unreadable text: at once, or when `deferred` only on commit
// (return, leaving the field, or its check button, shown while an edit is
// pending). An emphasised field draws its label and idle border in the
// accent colour.
class DecimalField : public QWidget {
 public:
  struct Params {
    QString label;
    double step = 0.01;
    QString text;
    std::function<void(std::optional<double> metres)> onChanged;
    bool emphasised = false;
    bool readOnly = false;
    std::function<void()> onClear;  // none: no clear button
    bool deferred = false;
    bool imperial = false;
  };

  explicit DecimalField(Params params, QWidget* parent = nullptr);

  QLineEdit* input() const { return input_; }
  QLabel* label() const { return label_; }
  QToolButton* clearButton() const { return clear_; }
  QToolButton* checkButton() const { return check_; }
  double step() const { return params_.step; }
  bool hasPendingText() const { return pending_.has_value(); }
  // Shows a text without reporting it.
  void setText(const QString& text);
  // Reports the pending text (deferred fields).
  void commit();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void onEdited(const QString& text);
  void updateLook();

  Params params_;
  QLabel* label_ = nullptr;
  QLineEdit* input_ = nullptr;
  QToolButton* clear_ = nullptr;
  QToolButton* check_ = nullptr;
  std::optional<QString> pending_;
  bool settingText_ = false;
};

}  // namespace orvane::user_data
