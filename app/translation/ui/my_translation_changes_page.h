#pragma once

#include <QPushButton>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "common/l10n/message_override_store.h"
#include "platform/core/listener_handle.h"
#include "translation/core/translation_catalog_entry.h"
#include "translation/translation_catalog_load.h"
#include "translation/translation_changes_selection.h"

class QVBoxLayout;

namespace orvane::common::inline widgets {
class ToolPageScaffold;
}  // namespace orvane::common::widgets

namespace orvane::translation {

// The editor's app-bar button: "My Changes", with the number of pending
// rewrites of the locale when there are any; opens MyTranslationChangesPage.
class MyTranslationChangesButton : public QPushButton {
  Q_OBJECT

 public:
  MyTranslationChangesButton(std::string locale, std::shared_ptr<TranslationCatalogLoad> catalogue, QWidget* parent);

 private:
  void updateLabel();

  std::string locale_;
  std::shared_ptr<TranslationCatalogLoad> catalogue_;
  platform::ListenerHandle revisionListener_;
};

// One rewrite in the My Changes list: its check box (pending ones only), its
// state once submitted, the English text (other locales), the text it
// replaced struck through, and the user's text. Opens the edit sheet when the
// catalogue knows the text.
class TranslationChangeTile : public QWidget {
  Q_OBJECT

 public:
  TranslationChangeTile(const common::MessageOverrideEntry& entry, const TranslationCatalogEntry* catalogueEntry,
                        const std::string& locale, bool selected, std::function<void()> onToggle, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::function<void()> onOpen_;
};

// The two buttons under the list: discard and submit the selected rewrites,
// both off while none is selected.
class TranslationChangesActionBar : public QWidget {
  Q_OBJECT

 public:
  TranslationChangesActionBar(int selectedCount, std::function<void()> onDiscard, std::function<void()> onSubmit,
                              QWidget* parent);

  QPushButton* discardButton() const { return discard_; }
  QPushButton* submitButton() const { return submit_; }

 private:
  QPushButton* discard_;
  QPushButton* submit_;
};

// The user's rewrites of one locale: the pending ones, selectable, then the
// accepted ones; the selection can be discarded or sent as a translation
// suggestion. The list follows every change of the rewrites, and a change of
// the interface language turns it to that language's rewrites, with a fresh
// selection and that language's catalogue.
class MyTranslationChangesPage : public QWidget {
  Q_OBJECT

 public:
  MyTranslationChangesPage(std::string locale, std::shared_ptr<TranslationCatalogLoad> catalogue,
                           QWidget* parent = nullptr);

  const std::string& locale() const { return locale_; }
  TranslationChangesSelection& selection() { return *selection_; }
  // Null while nothing is pending.
  QWidget* selectAllRow() const { return selectAll_; }
  // Null when the page shows that there are no changes.
  TranslationChangesActionBar* actionBar() const { return actionBar_; }

  void toggleAll();
  void toggle(const std::string& id);
  // As the bar's buttons.
  void discardSelected();
  void submitSelected();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void rebuild();
  // Turns to the interface language's rewrites when it is not the page's.
  void followLocale();

  std::string locale_;
  std::shared_ptr<TranslationCatalogLoad> catalogue_;
  std::shared_ptr<TranslationChangesSelection> selection_;
  common::ToolPageScaffold* scaffold_ = nullptr;
  QWidget* body_ = nullptr;
  QVBoxLayout* bodyLayout_ = nullptr;
  QWidget* selectAll_ = nullptr;
  TranslationChangesActionBar* actionBar_ = nullptr;
  bool built_ = false;
  platform::ListenerHandle revisionListener_;
  platform::ListenerHandle catalogueListener_;
  platform::ListenerHandle localeListener_;
};

}  // namespace orvane::translation
