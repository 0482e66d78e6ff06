#pragma once

#include <QWidget>
#include <functional>

class QPushButton;

namespace orvane::planning {

// A reminder to check focus in the camera preview, with a "Preview" button;
// the focus icon is grey when focus is manual, amber otherwise.
class FocusReminderRow : public QWidget {
 public:
  FocusReminderRow(bool manualFocus, std::function<void()> onPreview, QWidget* parent = nullptr);

  QPushButton* previewButton() const { return preview_; }

 private:
  QPushButton* preview_;
};

}  // namespace orvane::planning
