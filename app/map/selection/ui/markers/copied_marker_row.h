#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <string>

#include <qcoro/qcorotask.h>

#include "common/geo/geo_point.h"
#include "user_data/markers/marker_clipboard.h"

class QLabel;

namespace orvane::map {

// The message key of the word of a marker icon's category: text_terrain,
// text_camera, udl_category_travel, udl_category_building,
// udl_category_nature, else udl_category_general.
std::string markerCategoryLabelKey(int iconId);

// The second line of a copied marker: its category word (and the icon's
// own name after " · " when it has one), then the details that are there:
// the height and width above 0, a base height that is not 0 ("bottomHeight",
// else "heightAbove"), and "3D Model" for a model text that is not blank;
// without details only the category word. Texts from above `messagesFrom`.
QString markerSummaryLine(const QWidget* messagesFrom, const user_data::MarkerClipboardEntry& marker);

// One copied marker on the paste sheet: a place icon, its name ("Marker"
// when it has none) over the summary line, and "Paste" (a progress ring
// while pasting). A tap saves it as a new marker of the user at `target`,
// then runs `onSaved` with the saved name; a failure shows its error and
// leaves the row usable again.
class CopiedMarkerRow : public QWidget {
 public:
  using SaveNew = std::function<QCoro::Task<>(user_data::MarkerRecord record)>;

  CopiedMarkerRow(user_data::MarkerClipboardEntry marker, common::GeoPoint target, SaveNew saveNew,
                  std::function<void(const std::string& name)> onSaved, const QWidget* messagesFrom = nullptr,
                  QWidget* parent = nullptr);

  bool pasting() const { return pasting_; }
  QString titleText() const;
  QString summaryText() const;
  // The paste of the tap; nothing while one runs.
  QCoro::Task<> pasteCopiedMarker();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void showPasting();

  user_data::MarkerClipboardEntry marker_;
  common::GeoPoint target_;
  SaveNew saveNew_;
  std::function<void(const std::string&)> onSaved_;
  QLabel* title_ = nullptr;
  QLabel* summary_ = nullptr;
  QLabel* action_ = nullptr;
  QWidget* spinner_ = nullptr;
  bool pasting_ = false;
};

}  // namespace orvane::map
