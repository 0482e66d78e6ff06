#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QMargins>
#include <QString>
#include <QWidget>

class QLabel;
class QBoxLayout;

namespace orvane::common::inline widgets {

// One chip of a SegmentedCountChips row: label and count side by side, or
// stacked in the compact form; filled when selected.
class CountChip : public QWidget {
 public:
  CountChip(QString label, std::optional<int> count, bool compact, bool selected, std::function<void()> onTap,
            QWidget* parent = nullptr);

  bool selected() const { return selected_; }
  bool compact() const { return compact_; }
  QLabel* label() const { return label_; }
  QLabel* count() const { return count_; }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  bool compact_;
  bool selected_;
  std::function<void()> onTap_;
  QLabel* label_ = nullptr;
  QLabel* count_ = nullptr;
};

// A bar of equal-width chips, one per value, with counts. All chips switch to
// the compact form together when one label with its count would not fit.
class SegmentedCountChips : public QWidget {
 public:
  struct Chip {
    QString label;
    std::optional<int> count;  // none: the chip shows no count
  };

  SegmentedCountChips(std::vector<Chip> chips, int selected, std::function<void(int index)> onSelected,
                      QMargins outerPadding, QWidget* parent = nullptr);

  const std::vector<CountChip*>& chips() const { return chipViews_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void rebuild();
  bool needsCompact(int width) const;

  std::vector<Chip> chips_;
  int selected_;
  std::function<void(int)> onSelected_;
  QWidget* box_ = nullptr;
  QBoxLayout* row_ = nullptr;
  std::vector<CountChip*> chipViews_;
  std::optional<bool> compact_;
};

// A count as the chips show it: digits grouped as in the locale.
QString chipCountText(int count);

}  // namespace orvane::common::widgets
