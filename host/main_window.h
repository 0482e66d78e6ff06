#pragma once

#include <QMainWindow>
#include <QTimer>
#include <string>
#include <vector>

namespace orvane::host {

class DesktopMenuHandler;
class FileOpenHandler;

// The one main window. Its central widget is the view the application attaches
// its root view to; its frame is kept under kFrameAutosaveName and restored at
// the next start. Its start-up opens the host's native channels (model
// import, external files, the recording folder, USB cameras, software update,
// the menu bar, opened files), whose handlers live as long as the window.
// Local files dropped on it are opened by the application.
class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  static constexpr const char* kFrameAutosaveName = "OrvaneVivizMainWindow";

  explicit MainWindow(QWidget* parent = nullptr);
  ~MainWindow() override;

  // Writes the current frame now (otherwise written shortly after each move or
  // resize and when the window closes).
  void saveFrame();

  // The native menu bar and its channel.
  DesktopMenuHandler& menuHandler() { return *menuHandler_; }
  // The files the user opens with the application and its channel.
  FileOpenHandler& fileOpenHandler() { return *fileOpenHandler_; }
  // The channels start-up opened, in their order.
  const std::vector<std::string>& openedChannels() const { return openedChannels_; }

 protected:
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void restoreFrame();
  void openChannels();

  DesktopMenuHandler* menuHandler_ = nullptr;
  FileOpenHandler* fileOpenHandler_ = nullptr;
  std::vector<std::string> openedChannels_;
  QTimer saveTimer_;
  bool restoring_ = false;
};

}  // namespace orvane::host
