#pragma once

#include <QMenu>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "planning/alignment/ui/option_anchor_button.h"

class QLabel;

namespace orvane::planning {

// One option of a selector, as shown: label, detail line, icon or leading view.
struct AlignOptionView {
  std::optional<QString> label;
  std::optional<QString> detail;
  QString icon;  // Material Design icon name; empty: none
  LeadingViewBuilder leading;
};

// The value-independent half of AlignOptionSelector: the caption over the
// anchor button and the menu of option rows.
class AlignOptionSelectorBase : public QWidget {
 public:
  OptionAnchorButton* anchor() const { return anchor_; }
  QString caption() const;
  // The menu while it is open, else null.
  QMenu* openMenu() const { return menu_; }
  bool isMenuOpen() const { return menu_ != nullptr && menu_->isVisible(); }
  void toggleMenu();
  // The rows the menu shows, with which of them carry the check mark.
  const std::vector<AlignOptionView>& optionViews() const { return views_; }
  const std::vector<bool>& checkedRows() const { return checked_; }
  // Chooses the row as a tap on it would.
  void chooseRow(int index);

 protected:
  AlignOptionSelectorBase(const QString& caption, QString placeholder, QWidget* parent);
  // `current`: the row of the current option, or none.
  void showOptions(std::vector<AlignOptionView> views, std::vector<bool> checked, std::optional<int> current);
  virtual void rowChosen(int index) = 0;

 private:
  QLabel* caption_ = nullptr;
  OptionAnchorButton* anchor_ = nullptr;
  QPointer<QMenu> menu_;
  QString placeholder_;
  std::vector<AlignOptionView> views_;
  std::vector<bool> checked_;
};

// One option: its value and how it shows.
template <typename T>
struct AlignOption {
  T value;
  AlignOptionView view;
};

// A labelled selector over options of type T: the current option is the first
// whose value equals the current value; every row with that value carries the
// check mark; choosing a row calls the change action with its value.
template <typename T>
class AlignOptionSelector final : public AlignOptionSelectorBase {
 public:
  AlignOptionSelector(const QString& caption, std::optional<T> value, std::vector<AlignOption<T>> options,
                      std::function<void(const T&)> onChanged, QString placeholder, QWidget* parent = nullptr)
      : AlignOptionSelectorBase(caption, std::move(placeholder), parent),
        options_(std::move(options)),
        onChanged_(std::move(onChanged)) {
    setValue(std::move(value));
  }

  void setValue(std::optional<T> value) {
    value_ = std::move(value);
    std::vector<AlignOptionView> views;
    std::vector<bool> checked;
    std::optional<int> current;
    for (std::size_t i = 0; i < options_.size(); ++i) {
      views.push_back(options_[i].view);
      const bool isCurrent = value_ && options_[i].value == *value_;
      checked.push_back(isCurrent);
      if (isCurrent && !current) current = static_cast<int>(i);
    }
    showOptions(std::move(views), std::move(checked), current);
  }
  const std::optional<T>& value() const { return value_; }

 private:
  void rowChosen(int index) override {
    if (onChanged_) onChanged_(options_[static_cast<std::size_t>(index)].value);
  }

  std::vector<AlignOption<T>> options_;
  std::function<void(const T&)> onChanged_;
  std::optional<T> value_;
};

}  // namespace orvane::planning
