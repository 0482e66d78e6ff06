#pragma once

#include <functional>
#include <string>

#include <QString>
#include <QWidget>

class QToolButton;

namespace orvane::common::inline widgets {

class SearchFieldWithHistory;

// The bottom bar of a list page: the search field with its history, and a
// round filter button with a dot while filters are active.
class ListSearchBar : public QWidget {
 public:
  struct Options {
    QString text{};  // the field's text when it opens
    QString hint{};
    std::string historyKey{};
    std::function<void(const QString&)> onChanged{};
    std::function<void()> onFilter{};
    bool filtersActive = false;
    QString filterTooltip{};
    QString clearTooltip{};
  };

  explicit ListSearchBar(Options options, QWidget* parent = nullptr);

  SearchFieldWithHistory* field() const { return field_; }
  QToolButton* filterButton() const { return filter_; }
  // The active dot over the filter button, shown while filters are active.
  QWidget* filterDot() const { return dot_; }

 private:
  SearchFieldWithHistory* field_ = nullptr;
  QToolButton* filter_ = nullptr;
  QWidget* dot_ = nullptr;
};

}  // namespace orvane::common::widgets
