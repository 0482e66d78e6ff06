#pragma once

#include <QWidget>
#include <memory>

#include <qcoro/qcorotask.h>

#include "platform/core/listener_handle.h"
#include "platform/ui/text_controller.h"
#include "user_data/marker_editor/ui/marker_editor_section.h"

class QPlainTextEdit;
class QToolButton;

namespace orvane::user_data {

// The notes card: a multi-line field on the editor's notes field ("Add notes
// about this location") with a button that opens the full-screen notes page;
// its summary reads "Added" while the trimmed notes are not empty.
class MarkerNotesSection : public MarkerEditorSection {
 public:
  MarkerNotesSection(std::shared_ptr<platform::ui::TextController> notes, bool initiallyExpanded = false,
                     QWidget* parent = nullptr);

  // Pushes the full-screen notes page and takes back the text it returns.
  QCoro::Task<> openNotesEditor();
  QPlainTextEdit* field() const { return field_; }
  QToolButton* expandButton() const { return expand_; }

 private:
  void followController();

  std::shared_ptr<platform::ui::TextController> notes_;
  platform::ListenerHandle listening_;
  QPlainTextEdit* field_ = nullptr;
  QToolButton* expand_ = nullptr;
  bool writing_ = false;
};

// The full-screen notes page: close, the title "Notes" and Done over a field
// that fills the page and takes the focus. Every way out (close, Done, back)
// closes it with the edited text.
class MarkerNotesEditor : public QWidget {
 public:
  explicit MarkerNotesEditor(const QString& text, QWidget* parent = nullptr);
  QPlainTextEdit* field() const { return field_; }
  // Closes the page's route with the text.
  void finish();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QPlainTextEdit* field_ = nullptr;
};

}  // namespace orvane::user_data
