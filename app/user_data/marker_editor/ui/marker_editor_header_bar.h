#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

class QHBoxLayout;
class QLabel;
class QToolButton;

namespace orvane::user_data {

class ProgressRing;

// A square, rounded action of the editor's header with a tooltip: the icon
// in its colour, at 38 % and not tappable while disabled (no callback); with
// the spinner flag a small progress ring in that colour instead.
class EditorActionButton : public QAbstractButton {
 public:
  static constexpr int kSize = 40;
  static constexpr double kDisabledOpacity = 0.38;
  EditorActionButton(std::string icon, QColor colour, const QString& tooltip, QWidget* parent = nullptr);

  // The callback (none disables the button) and the spinner flag.
  void setAction(std::function<void()> onTap);
  void setSpinning(bool spinning);
  bool isSpinning() const { return spinning_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::string icon_;
  QColor colour_;
  std::function<void()> onTap_;
  bool spinning_ = false;
  ProgressRing* ring_ = nullptr;
};

// The inputs of the header bar, chosen by the page.
struct MarkerEditorHeaderInputs {
  QString title;
  std::optional<QString> subtitle;  // the trimmed name; none when empty
  bool showDelete = false;
  bool busy = false;        // a save or a publish runs
  bool publishing = false;  // a publish runs (only while busy)
};

// The marker editor's header bar, on the palette's background with a 1 px
// bottom border: the back button (enabled while busy), the title with the
// name under it (one line, elided), and the delete (statusBad), publish and
// save actions, disabled while busy; publish spins while a publish runs,
// save while any other work runs.
class MarkerEditorHeaderBar : public QWidget {
 public:
  struct Callbacks {
    std::function<void()> back;
    std::function<void()> save;
    std::function<void()> publish;
    std::function<void()> remove;
  };
  // `offersPublish` false leaves the publish action out (model-place mode).
  MarkerEditorHeaderBar(Callbacks callbacks, bool offersDelete, bool offersPublish, QWidget* parent = nullptr);

  void setInputs(const MarkerEditorHeaderInputs& inputs);
  // Another action after the delete action.
  void addExtraAction(QWidget* action);

  QToolButton* backButton() const { return back_; }
  QLabel* titleLabel() const { return title_; }
  QLabel* subtitleLabel() const { return subtitle_; }
  EditorActionButton* deleteButton() const { return delete_; }
  EditorActionButton* publishButton() const { return publish_; }
  EditorActionButton* saveButton() const { return save_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void elideSubtitle();

  Callbacks callbacks_;
  QString subtitleText_;
  QToolButton* back_ = nullptr;
  QLabel* title_ = nullptr;
  QLabel* subtitle_ = nullptr;
  EditorActionButton* delete_ = nullptr;
  EditorActionButton* publish_ = nullptr;
  EditorActionButton* save_ = nullptr;
  QHBoxLayout* row_ = nullptr;
};

}  // namespace orvane::user_data
