#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

namespace orvane::common::inline widgets {

class ChipStrip;

// One filter chip of a kind row: a dot (8 across) in its colour when it has
// one, the label ("accent" when selected, "text" otherwise) and, when given,
// a blank and the count (grouped as in the locale) in dim text; a selected
// chip sits on "accentSoft" inside a 1-pixel accent outline, the others inside
// a 1-pixel "border" outline. A tap calls onTap.
class KindFilterChip : public QAbstractButton {
 public:
  static constexpr int kDotSize = 8;
  static constexpr int kHeight = 32;  // the compact density

  struct Content {
    QString label{};
    std::optional<int> count{};
    std::optional<QColor> dotColor{};
    bool selected = false;
  };

  KindFilterChip(Content content, std::function<void()> onTap, QWidget* parent = nullptr);

  const Content& content() const { return content_; }
  bool isSelected() const { return content_.selected; }
  // The count as the chip shows it, empty without one.
  QString countText() const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QFont chipFont() const;

  Content content_;
};

// The kind filter of a list: one chip per value in order, the chip of the
// selected value selected, then the extra chips, 6 apart in a row that
// scrolls sideways. A tap on chip i calls onSelected with i.
class KindFilterChips : public QWidget {
 public:
  static constexpr int kGap = 6;

  struct Chip {
    QString label{};
    std::optional<int> count{};
    std::optional<QColor> dotColor{};
  };

  KindFilterChips(std::vector<Chip> chips, int selected, std::function<void(int index)> onSelected,
                  std::vector<QWidget*> extraChips = {}, QWidget* parent = nullptr);

  const std::vector<KindFilterChip*>& chips() const { return chips_; }
  ChipStrip* strip() const { return strip_; }

 private:
  std::vector<KindFilterChip*> chips_;
  ChipStrip* strip_ = nullptr;
};

}  // namespace orvane::common::widgets
