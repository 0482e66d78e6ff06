#pragma once

#include <QWidget>
#include <memory>
#include <string>

#include <qcoro/qcorotask.h>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace orvane::user_data {

// What the source editor's validation line says of a text: empty, the
// count of faces it builds, whether it builds anything.
struct ModelSourceStatus {
  bool empty = false;
  int faces = 0;
  bool buildable = false;
  friend bool operator==(const ModelSourceStatus&, const ModelSourceStatus&) = default;
};

// Blank text is empty; map geometry builds without faces; anything else is
// read as a model script; a reader failure builds nothing.
ModelSourceStatus validateModelSource(const std::string& text);

// The full-screen editor of the raw model text: hint, grammar buttons, the
// text, its validation line and paste, copy and clear. Its route closes with
// the text on Apply and without a result on close.
class MarkerModelSourceEditor : public QWidget {
 public:
  explicit MarkerModelSourceEditor(const std::string& initialText, QWidget* parent = nullptr);

  QPlainTextEdit* editor() const { return editor_; }
  void applyEditedSource();
  QCoro::Task<> pasteIntoSource();
  void copySource();
  void clearSource();

 protected:
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void build();
  void refreshStatus();

  std::string initialText_;
  QPlainTextEdit* editor_ = nullptr;
  QLabel* status_ = nullptr;
  QPushButton* clear_ = nullptr;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// The grammar reference's actions: copy it to the clipboard (with a snack
// message while `context` is shown) and open its page.
void copyObjExReference(QWidget* context, std::weak_ptr<int> shown);
QCoro::Task<> openObjExReference(QWidget* context);

// The page that shows the grammar reference with headings, bullets and
// monospace forms, and copies it for AI.
class ObjExGrammarReferencePage : public QWidget {
 public:
  explicit ObjExGrammarReferencePage(QWidget* parent = nullptr);

 protected:
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void build();

  bool built_ = false;
};

}  // namespace orvane::user_data
