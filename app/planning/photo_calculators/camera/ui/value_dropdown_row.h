#pragma once

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace orvane::planning {

// The frame and dropdown styling the value rows share.
class DropdownRowBase : public QWidget {
 public:
  DropdownRowBase(const std::string& label, QWidget* parent);
  QComboBox* dropdown() const { return dropdown_; }
  QLabel* label() const { return label_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QLabel* label_;
  QComboBox* dropdown_;
};

// A labelled dropdown over a fixed list of values: the label fills the free
// width, the dropdown sits in a box at the right (0.42 of the width, 88 to
// 150 px, wider when its widest value needs it, up to 0.6). The current
// value is marked only when the list holds it exactly.
template <typename T>
class ValueDropdownRow : public DropdownRowBase {
 public:
  ValueDropdownRow(const std::string& label, std::vector<T> values, T current,
                   std::function<std::string(const T&)> labelOf, std::function<void(const T&)> onChanged,
                   QWidget* parent = nullptr)
      : DropdownRowBase(label, parent), values_(std::move(values)), onChanged_(std::move(onChanged)) {
    for (const T& value : values_) {
      dropdown()->addItem(QString::fromStdString(labelOf(value)));
      dropdown()->setItemData(dropdown()->count() - 1, QVariant::fromValue(int(Qt::AlignRight | Qt::AlignVCenter)),
                              Qt::TextAlignmentRole);
    }
    setCurrent(current);
    QObject::connect(dropdown(), &QComboBox::activated, this, [this](int index) {
      if (index < 0 || static_cast<std::size_t>(index) >= values_.size()) return;
      onChanged_(values_[static_cast<std::size_t>(index)]);
    });
  }

  void setCurrent(const T& current) {
    const auto found = std::find(values_.begin(), values_.end(), current);
    dropdown()->setCurrentIndex(found == values_.end() ? -1 : static_cast<int>(found - values_.begin()));
  }

 private:
  std::vector<T> values_;
  std::function<void(const T&)> onChanged_;
};

}  // namespace orvane::planning
