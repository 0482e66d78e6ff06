#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QPainterPath>
#include <QScrollArea>
#include <QString>

#include "common/lists/core/date_sections.h"

class QVBoxLayout;

namespace orvane::common::inline widgets {

// A section header: the label (at most two lines, the second cut with "…")
// taking the free width, its count text (dim) and badge (accent while it
// taps, else dim), all at 0.85 × base weight 600; or only a gap (8 px at the
// top of the list, else 16) for a section without a label.
class SectionHeaderRow : public QWidget {
 public:
  SectionHeaderRow(std::optional<QString> label, std::optional<QString> countText, std::optional<QString> badge,
                   std::function<void()> onBadge, bool first, QWidget* parent = nullptr);
};

// A row of a section on the surface colour: rounded top corners (16) on the
// first row, bottom corners on the last, a divider (the border colour at
// 35 %) above every other row. The rows inside take the surface as the
// colour of their card (groupColorOf).
class GroupedRowFrame : public QWidget {
 public:
  static constexpr double kRadius = 16;

  GroupedRowFrame(QWidget* row, bool first, bool last, QWidget* parent = nullptr);

  bool first() const { return first_; }
  bool last() const { return last_; }
  // The card's rounded shape in its own coordinates; what is drawn inside keeps to it.
  QPainterPath outline() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool first_;
  bool last_;
};

// The entries of a sectioned list: a header per section with items, then its
// items, in a scrolling column with 12 px below the last one. Each row is
// built by `rowOf` inside the list (its parent given), so it meets the page's
// theme and messages as it is made. The first `eagerRows` rows are built at
// once; the rest follow in batches on later turns of the event loop, so that
// a long list shows its first screen without waiting for every row. The list
// keeps its own copy of the sections for those later rows.
class SectionedListView : public QScrollArea {
 public:
  static constexpr std::size_t kAllRows = static_cast<std::size_t>(-1);

  template <typename Item>
  SectionedListView(std::vector<DateSection<Item>> sections, std::function<QWidget*(const Item&, QWidget* parent)> rowOf,
                    QWidget* parent = nullptr, std::size_t eagerRows = kAllRows)
      : SectionedListView(parent) {
    struct Cursor {
      std::vector<DateSection<Item>> sections;
      std::function<QWidget*(const Item&, QWidget*)> rowOf;
      std::size_t section = 0;
      std::size_t item = 0;
      bool firstEntry = true;
    };
    auto cursor = std::make_shared<Cursor>(Cursor{std::move(sections), std::move(rowOf)});
    nextRow_ = [this, cursor]() -> bool {
      Cursor& c = *cursor;
      while (c.section < c.sections.size() && c.sections[c.section].items.empty()) ++c.section;
      if (c.section >= c.sections.size()) return false;
      const DateSection<Item>& section = c.sections[c.section];
      if (c.item == 0) {
        addHeader(section.label, section.countText, section.badgeText, section.badgeAction, c.firstEntry);
        c.firstEntry = false;
      }
      const std::size_t i = c.item;
      addRow(c.rowOf(section.items[i], content_), i == 0, i + 1 == section.items.size());
      if (++c.item == section.items.size()) {
        ++c.section;
        c.item = 0;
      }
      return true;
    };
    buildRows(eagerRows);
    finish();
  }

  const std::vector<GroupedRowFrame*>& rows() const { return rows_; }
  const std::vector<SectionHeaderRow*>& headers() const { return headers_; }
  // Every row is built.
  bool complete() const { return !nextRow_; }
  // Builds no more rows: the items they would show are gone or changing.
  void stopBuilding() { nextRow_ = nullptr; }

 private:
  explicit SectionedListView(QWidget* parent);
  void addHeader(const std::optional<std::string>& label, const std::optional<std::string>& countText,
                 const std::optional<std::string>& badge, const std::function<void()>& onBadge, bool first);
  void addRow(QWidget* row, bool first, bool last);
  void addEntry(QWidget* entry);
  // Builds up to `count` rows (with their headers); forgets the builder at the end.
  void buildRows(std::size_t count);
  void finish();
  void scheduleBatch();

  QWidget* content_ = nullptr;
  QVBoxLayout* column_ = nullptr;
  bool finished_ = false;
  std::function<bool()> nextRow_;
  std::vector<GroupedRowFrame*> rows_;
  std::vector<SectionHeaderRow*> headers_;
};

}  // namespace orvane::common::widgets
