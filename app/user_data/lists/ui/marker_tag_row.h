#pragma once

#include <functional>
#include <string>

#include <QWidget>

class QAbstractButton;
class QLabel;

namespace orvane::user_data {

// One tag of the tag list: a tag icon, the tag, "Hidden on map" while it is
// hidden, its marker count and an eye button that asks for the opposite of
// what the row shows. A tap opens the tag's markers (the page's action).
class MarkerTagRow : public QWidget {
 public:
  struct Inputs {
    std::string tag;
    int markerCount = 0;
    bool shownOnMap = true;
    std::function<void(bool shown)> onShownOnMapChanged{};
    std::function<void()> onTap{};
  };

  // Texts, number format and colours come from `context`, the page.
  MarkerTagRow(const QWidget* context, Inputs inputs, QWidget* parent = nullptr);

  QAbstractButton* eyeButton() const { return eye_; }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  Inputs inputs_;
  QAbstractButton* eye_ = nullptr;
};

}  // namespace orvane::user_data
