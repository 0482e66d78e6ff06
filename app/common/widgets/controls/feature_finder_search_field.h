#pragma once

#include <QLineEdit>
#include <QString>
#include <functional>

class QAction;

namespace orvane::common::inline widgets {

// The search field of the feature finder and of the sheets that search a
// list the same way: a search icon, the page's hint and, while the text is
// not empty, a clear button (tooltip "action_clear") that empties the field
// and sets the query to the empty text. Every change goes to the query
// callback.
class FeatureFinderSearchField : public QLineEdit {
 public:
  FeatureFinderSearchField(const QString& hint, std::function<void(const QString&)> onQuery,
                           QWidget* parent = nullptr);
  QAction* clearAction() const { return clear_; }

 private:
  QAction* clear_ = nullptr;
};

}  // namespace orvane::common::widgets
