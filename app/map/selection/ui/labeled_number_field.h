#pragma once

#include <QLineEdit>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QToolButton;

namespace orvane::map {

// A one-line field for a signed decimal number of a selection sheet: the
// label above, the text in tabular figures (only "-", digits and "." can be
// typed), a unit chip at its end and, with a suffix action, a source button
// after it (a small progress ring while busy, else an up-and-down arrow).
class LabeledNumberField : public QWidget {
 public:
  struct SuffixAction {
    std::function<void()> onPressed;
    bool busy = false;
    // Default: "Sources".
    std::optional<QString> tooltip{};
  };

  struct Options {
    QString label;
    QString unit;
    std::function<void(const QString& text)> onChanged{};
    // The field's width hint, pixels; none fills the width.
    std::optional<int> widthHint{};
    std::optional<SuffixAction> suffix{};
  };

  explicit LabeledNumberField(Options options, QWidget* parent = nullptr);

  QLineEdit* edit() const { return edit_; }
  QString text() const { return edit_->text(); }
  // Sets the text without reporting it as the user's change.
  void setText(const QString& text);
  void setSuffixBusy(bool busy);
  QToolButton* suffixButton() const { return suffixButton_; }

  QSize sizeHint() const override;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void refreshSuffix();

  Options options_;
  QLabel* label_ = nullptr;
  QLineEdit* edit_ = nullptr;
  QLabel* unit_ = nullptr;
  QToolButton* suffixButton_ = nullptr;
  QWidget* spinner_ = nullptr;
  bool settingText_ = false;
};

}  // namespace orvane::map
