#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QAbstractButton;
class QObject;
class QToolButton;

namespace orvane::common::inline widgets {

class ThemedText;

// What the camera status header tells of a capture source.
struct CameraStatusSource {
  bool connected = false;
  QString displayName;
  QString linkLabel;
  // Per cent; none when the body reports none.
  std::optional<int> batteryLevel;
  // Ends the connection; `control` is the button that asked, for the report
  // of a failure.
  std::function<void(QWidget* control)> disconnect;
};

// The texts of the header, given by its owner.
struct CameraStatusHeaderTexts {
  QString noCameraText;
  QString connectLabel;
  QString openTooltip;
  QString disconnectTooltip;
  // Follows the connected camera's text (" · Video" on a capture page), often empty.
  QString suffix;
};

// The usual texts in the language of `context`: "No camera connected",
// "Connect", "Open Camera" and "Disconnect", with `suffix`.
CameraStatusHeaderTexts cameraStatusHeaderTexts(const QObject* context, QString suffix = {});

// The one-line head of a capture page. Without a connected source: a camera
// icon, the no-camera text and, when the application can connect a camera,
// a Connect button. With one: the source's name, link and battery level
// followed by the suffix, an open button when the application can open the
// source's page, and a disconnect button.
class CameraStatusHeader : public QWidget {
 public:
  CameraStatusHeader(std::optional<CameraStatusSource> source, CameraStatusHeaderTexts texts,
                     QWidget* parent = nullptr);

  // The bold text of the row: the camera's line, or the no-camera text.
  QString titleText() const;
  // Each is null while the row does not offer it.
  QAbstractButton* connectButton() const { return connect_; }
  QToolButton* openButton() const { return open_; }
  QToolButton* disconnectButton() const { return disconnect_; }

 private:
  ThemedText* title_ = nullptr;
  QAbstractButton* connect_ = nullptr;
  QToolButton* open_ = nullptr;
  QToolButton* disconnect_ = nullptr;
};

}  // namespace orvane::common::inline widgets
