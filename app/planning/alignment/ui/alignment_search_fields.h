#pragma once

#include <QLineEdit>
#include <QString>
#include <functional>

class QAction;

namespace orvane::planning {

// The search field of the sky object picker: one line with a search icon in
// front, the hint "align_sky_object_search_hint" and the shared clear button
// at the end; every change (a clear too) goes to the callback.
QLineEdit* buildSkyObjectSearchField(const QWidget* messagesFrom, std::function<void(const QString&)> onChanged,
                                     QWidget* parent = nullptr);
// The same field of the target sheet, with the hint "align_target_search_hint".
QLineEdit* buildAlignTargetSearchField(const QWidget* messagesFrom, std::function<void(const QString&)> onChanged,
                                       QWidget* parent = nullptr);

// The search field of the feature finder: a search icon, the page's hint and,
// while the text is not empty, a clear button (tooltip "action_clear") that
// empties the field and sets the query to the empty text. Every change goes
// to the query callback.
class FeatureFinderSearchField : public QLineEdit {
 public:
  FeatureFinderSearchField(const QString& hint, std::function<void(const QString&)> onQuery,
                           QWidget* parent = nullptr);
  QAction* clearAction() const { return clear_; }

 private:
  QAction* clear_ = nullptr;
};

}  // namespace orvane::planning
