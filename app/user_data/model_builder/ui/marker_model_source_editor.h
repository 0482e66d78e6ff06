#pragma once

#include <QWidget>
#include <memory>
#include <string>

#include <qcoro/qcorotask.h>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace orvane::user_data {

// What the source editor's status line says of a text: empty (blank), the
// count of faces it builds, whether it builds a model.
struct ModelSourceStatus {
  bool empty = false;
  int faceCount = 0;
  bool valid = false;
  friend bool operator==(const ModelSourceStatus&, const ModelSourceStatus&) = default;
};

// Blank text is empty; text with a map-geometry line is valid with no
// faces; anything else is read by the model script interpreter (valid when
// the mesh has faces or line segments); a reader failure is invalid.
ModelSourceStatus modelSourceStatus(const std::string& text);

// The full-page editor of the raw model text: the top bar with cancel and
// Apply, the hint, the AI card (view the syntax, copy it for AI), the text,
// its status line and the paste / copy / clear toolbar. Its route closes
// with the whole text on Apply and without a result otherwise.
class MarkerModelSourceEditor : public QWidget {
 public:
  explicit MarkerModelSourceEditor(const std::string& initialText, QWidget* parent = nullptr);

  QPlainTextEdit* editor() const { return editor_; }
  void applyEditedSource();
  // Replaces the selection by the clipboard's text (at the end while there
  // is neither a selection nor a caret the user placed) and puts the caret
  // after it; an empty clipboard changes nothing.
  QCoro::Task<> pasteIntoSource();
  void copySource();
  void clearSource();

 protected:
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build();
  void refreshStatus();

  std::string initialText_;
  QPlainTextEdit* editor_ = nullptr;
  QWidget* statusLine_ = nullptr;
  QLabel* statusIcon_ = nullptr;
  QLabel* status_ = nullptr;
  QPushButton* clear_ = nullptr;
  bool caretPlaced_ = false;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace orvane::user_data
