#pragma once

#include <QWidget>
#include <memory>
#include <optional>
#include <string>

#include <qcoro/qcorotask.h>

#include "common/l10n/app_localizations.h"
#include "translation/core/translation_catalog_entry.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;

namespace orvane::translation {

// The sheet in which the user rewrites one text for a locale: the English
// text, the shipped text while a rewrite applies (other locales), the field
// with the text shown now, and Save (plus Restore Original while a rewrite
// applies). A text that loses a placeholder or does not format keeps its
// message under the field and cannot be saved.
class TranslationEditSheet : public QWidget {
  Q_OBJECT

 public:
  // `cardsMessages`: the messages of the view the sheet is opened from.
  TranslationEditSheet(TranslationCatalogEntry entry, std::string locale,
                       std::shared_ptr<const common::AppLocalizations> cardsMessages, QWidget* parent = nullptr);

  QPlainTextEdit* field() const { return field_; }
  // The validation message shown under the field, or none.
  const std::optional<std::string>& error() const { return error_; }
  QPushButton* saveButton() const { return save_; }
  // Null when no rewrite applies.
  QPushButton* restoreButton() const { return restore_; }

  // Saves the field's text when it is valid and not blank, then closes.
  void save();
  // Removes the rewrite, then closes.
  void restoreOriginal();

  // The sheet takes the height its content needs at a width.
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void validate();
  void close();
  void fitFieldHeight();

  TranslationCatalogEntry entry_;
  std::string locale_;
  std::shared_ptr<const common::AppLocalizations> messages_;
  QScrollArea* scroll_ = nullptr;
  QWidget* content_ = nullptr;
  QPlainTextEdit* field_ = nullptr;
  QLabel* errorLabel_ = nullptr;
  QPushButton* save_ = nullptr;
  QPushButton* restore_ = nullptr;
  std::optional<std::string> error_;
};

// Opens the edit sheet of `entry` for `locale` as a modal bottom sheet over
// `context`'s page; completes when it closes.
QCoro::Task<> openTranslationEditSheet(const QWidget* context, TranslationCatalogEntry entry, std::string locale);

}  // namespace orvane::translation
