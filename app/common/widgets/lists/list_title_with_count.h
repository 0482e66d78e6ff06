#pragma once

#include <optional>

#include <QString>
#include <QWidget>

class QLabel;

namespace orvane::common::inline widgets {

// A list page's title (two lines at most) with an optional count line under
// it in the dimmed text colour at 85% of the text size.
class ListTitleWithCount : public QWidget {
 public:
  ListTitleWithCount(QString title, std::optional<QString> countLine, QWidget* parent = nullptr);

  QLabel* title() const { return title_; }
  // Null without a count line.
  QLabel* countLine() const { return countLine_; }

 private:
  QLabel* title_ = nullptr;
  QLabel* countLine_ = nullptr;
};

}  // namespace orvane::common::widgets
