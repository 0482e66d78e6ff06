#pragma once

#include <QShowEvent>
#include <QWidget>

namespace orvane::map {

// A sheet whose views are made when it is first shown: the sheet host builds
// a sheet before it places it, and the texts come from the window it is
// placed in.
class DeferredSheet : public QWidget {
 public:
  using QWidget::QWidget;
  bool built() const { return built_; }

 protected:
  // Makes the sheet's views; called once.
  virtual void build() = 0;
  // Builds now when the sheet is shown already (for work that ends later).
  void buildWhenShown() {
    if (!built_ && isVisible()) showEvent(nullptr);
  }
  void showEvent(QShowEvent* event) override {
    if (event != nullptr) QWidget::showEvent(event);
    if (built_) return;
    built_ = true;
    build();
  }

 private:
  bool built_ = false;
};

}  // namespace orvane::map
