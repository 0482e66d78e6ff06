#pragma once

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

namespace orvane::camera {

// The title row of a camera dock panel: its icon and title, the panel's own
// buttons and a close button.
class ExposurePanelHeader final : public QWidget {
 public:
  struct Fields {
    std::string icon;  // Material icon name
    std::string title;
    std::function<void()> close;
    std::vector<QWidget*> trailing;  // taken over, shown before the close button
  };
  explicit ExposurePanelHeader(Fields fields, QWidget* parent = nullptr);
};

}  // namespace orvane::camera
