#pragma once

#include <QLabel>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QToolButton>
#include <QWidget>
#include <functional>
#include <optional>

namespace orvane::viewfinder {

class ViewfinderPage;

// What the selection callout shows and does: its label (blank: the word for
// a marker), an optional subtitle, the point it stands over, the room it
// must stay in, the view's quarter turns, and its actions (the extra, the
// scene action, and the edit action are optional).
struct SelectionCalloutInputs {
  QString label;
  std::optional<QString> subtitle;
  QPointF anchor;
  QRectF bounds;
  int orientation = 0;
  std::function<void()> onTap;
  std::function<void()> onMap;
  std::function<void()> onExtra;
  std::function<void()> onEdit;
};

// The callout over the selected marker or model: the text (at most 4 lines,
// centred) then a map button, the scene button and the edit button. Its
// centre stands 12 px plus half its height above the anchor (in the turned
// frame), inside its bounds.
class SelectedItemCallout : public QWidget {
 public:
  explicit SelectedItemCallout(QWidget* parent = nullptr);

  // Lays the callout out for `inputs` and places it; its texts are read from
  // the messages above it.
  void setInputs(SelectionCalloutInputs inputs);

  QLabel* textLabel() const { return text_; }
  QToolButton* mapButton() const { return map_; }
  QToolButton* sceneButton() const { return scene_; }
  QToolButton* editButton() const { return edit_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  SelectionCalloutInputs inputs_;
  QLabel* text_ = nullptr;
  QToolButton* map_ = nullptr;
  QToolButton* scene_ = nullptr;
  QToolButton* edit_ = nullptr;
};

// The callout over the page while a marker or a model is selected (a peak's
// own label is its callout). Called once by the page.
void installSelectedItemCallout(ViewfinderPage& page);

}  // namespace orvane::viewfinder
