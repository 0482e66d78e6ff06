#pragma once

#include <QAbstractButton>
#include <QLineEdit>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/listener_handle.h"

namespace orvane::platform::ui {
class TextController;
}  // namespace orvane::platform::ui

namespace orvane::planning {

// The tune button at the end of the catalogue's search field: the icon in
// accent while highlighted (else dim text), on a soft accent disc while
// selected.
class DeepSkyFilterButton : public QAbstractButton {
 public:
  DeepSkyFilterButton(std::function<void()> onPressed, QWidget* parent = nullptr);
  void setLook(bool highlighted, bool selected);
  bool isHighlighted() const { return highlighted_; }
  bool isSelected() const { return selected_; }
  QSize sizeHint() const override { return QSize(36, 36); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool highlighted_ = false;
  bool selected_ = false;
};

// The catalogue's search field: one line bound to the tab's text controller,
// the search icon at the start, the hint "deep_sky_search_hint"; at the end
// a clear button while the text is not empty (empties the controller, then
// tells onQueryChanged the empty text) and always the filter button. Every
// edit goes to onQueryChanged.
class DeepSkySearchField : public QWidget {
 public:
  DeepSkySearchField(std::shared_ptr<platform::ui::TextController> controller,
                     std::function<void(const std::string&)> onQueryChanged, std::function<void()> onToggleFilters,
                     QWidget* parent = nullptr);

  // The filter button in accent while the chips show or a type is chosen,
  // selected while the chips show.
  void setFilterLook(bool chipsShown, bool anyTypeSelected);

  QLineEdit* lineEdit() const { return edit_; }
  QAbstractButton* clearButton() const { return clear_; }
  DeepSkyFilterButton* filterButton() const { return filter_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::shared_ptr<platform::ui::TextController> controller_;
  std::function<void(const std::string&)> onQueryChanged_;
  QLineEdit* edit_ = nullptr;
  QAbstractButton* clear_ = nullptr;
  DeepSkyFilterButton* filter_ = nullptr;
  platform::ListenerHandle controllerListener_;
};

}  // namespace orvane::planning
