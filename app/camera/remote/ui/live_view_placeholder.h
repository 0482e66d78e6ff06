#pragma once

#include <QWidget>
#include <string>

class QLabel;

namespace orvane::l10n::cards {
class Messages;
}

namespace orvane::camera {

// What the live view says while it shows no frame: the camera has no live
// view, live view is on the camera, or frames are awaited.
std::string liveViewPlaceholderText(const l10n::cards::Messages& texts, bool hasLiveView, bool liveViewOnCamera);

// An icon over a line of text, both dim white on the live view's black: an
// hourglass while frames are awaited (or shown on the camera), a crossed-out
// video camera when the camera has no live view.
class LiveViewPlaceholder : public QWidget {
 public:
  explicit LiveViewPlaceholder(QWidget* parent = nullptr);

  void setContent(bool hasLiveView, const QString& text);
  QString text() const;
  // The icon's name in the icon font.
  const char* iconName() const { return iconName_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void fitText();

  QLabel* icon_ = nullptr;
  QLabel* text_ = nullptr;
  const char* iconName_ = "";
};

}  // namespace orvane::camera
