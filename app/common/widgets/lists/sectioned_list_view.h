#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QScrollArea>
#include <QString>

#include "common/lists/core/date_sections.h"

class QVBoxLayout;

namespace orvane::common::inline widgets {

// A section header: the label with its count text and badge, or only a gap
// (8 px at the top of the list, else 16) for a section without a label.
class SectionHeaderRow : public QWidget {
 public:
  SectionHeaderRow(std::optional<QString> label, std::optional<QString> countText, std::optional<QString> badge,
                   std::function<void()> onBadge, bool first, QWidget* parent = nullptr);
};

// A row of a section on the surface colour: rounded top corners on the first
// row, bottom corners on the last, a thin divider above every other row.
class GroupedRowFrame : public QWidget {
 public:
  GroupedRowFrame(QWidget* row, bool first, bool last, QWidget* parent = nullptr);

  bool first() const { return first_; }
  bool last() const { return last_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool first_;
  bool last_;
};

// The entries of a sectioned list: a header per section with items, then its
// items, in a scrolling column with 12 px below the last one. Each row is
// built by `rowOf` inside the list (its parent given), so it meets the page's
// theme and messages as it is made.
class SectionedListView : public QScrollArea {
 public:
  template <typename Item>
  SectionedListView(const std::vector<DateSection<Item>>& sections, const std::function<QWidget*(const Item&, QWidget* parent)>& rowOf,
                    QWidget* parent = nullptr)
      : SectionedListView(parent) {
    bool firstEntry = true;
    for (const DateSection<Item>& section : sections) {
      if (section.items.empty()) continue;
      addHeader(section.label, section.countText, section.badgeText, section.badgeAction, firstEntry);
      firstEntry = false;
      for (std::size_t i = 0; i < section.items.size(); ++i) {
        addRow(rowOf(section.items[i], content_), i == 0, i + 1 == section.items.size());
      }
    }
    finish();
  }

  const std::vector<GroupedRowFrame*>& rows() const { return rows_; }
  const std::vector<SectionHeaderRow*>& headers() const { return headers_; }

 private:
  explicit SectionedListView(QWidget* parent);
  void addHeader(const std::optional<std::string>& label, const std::optional<std::string>& countText,
                 const std::optional<std::string>& badge, const std::function<void()>& onBadge, bool first);
  void addRow(QWidget* row, bool first, bool last);
  void finish();

  QWidget* content_ = nullptr;
  QVBoxLayout* column_ = nullptr;
  std::vector<GroupedRowFrame*> rows_;
  std::vector<SectionHeaderRow*> headers_;
};

}  // namespace orvane::common::widgets
