#pragma once

#include <QAbstractButton>
#include <QString>
#include <QWidget>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace orvane::planning {

// One type filter chip: the type's display name, filled with accent (label
// in accentInk) while selected, else outlined in the border colour; no check
// mark.
class DeepSkyTypeChip : public QAbstractButton {
 public:
  DeepSkyTypeChip(std::string code, bool selected, std::function<void()> onPressed, QWidget* parent = nullptr);
  const std::string& code() const { return code_; }
  bool isSelected() const { return selected_; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::string code_;
  bool selected_;
};

// The wrapping row of the ten filter chips, in chip order; a chip calls
// onToggleType with its code.
class DeepSkyTypeFilterChips : public QWidget {
 public:
  DeepSkyTypeFilterChips(const std::set<std::string>& selectedTypes,
                         std::function<void(const std::string&)> onToggleType, QWidget* parent = nullptr);
  const std::vector<DeepSkyTypeChip*>& chips() const { return chips_; }

 private:
  std::vector<DeepSkyTypeChip*> chips_;
};

}  // namespace orvane::planning
