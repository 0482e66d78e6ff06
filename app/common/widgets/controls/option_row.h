#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>

namespace orvane::common::inline widgets {

// One option of an option list: its value, title and optional subtitle.
struct ChoiceOption {
  std::int64_t id = 0;  // unique within the list
  QString label{};
  std::optional<QString> subtitle{};
};

// A tappable row of an option list: the title at the given size (weight 500),
// the subtitle 2 below at that size less 4 in dimText, and an accent check at
// the end when selected; 20 in from the sides, 12 above and below.
class OptionRow : public QWidget {
 public:
  OptionRow(ChoiceOption option, bool selected, double titleSize, std::function<void()> onTap,
            QWidget* parent = nullptr);

  const ChoiceOption& option() const { return option_; }
  bool isSelected() const { return selected_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QFont titleFont() const;
  QFont subtitleFont() const;

  ChoiceOption option_;
  bool selected_;
  double titleSize_;
  std::function<void()> onTap_;
};

}  // namespace orvane::common::widgets
