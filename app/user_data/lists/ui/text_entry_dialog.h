#pragma once

#include <functional>
#include <optional>
#include <string>

#include <QString>
#include <QWidget>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "common/widgets/sheets/app_modal_sheet.h"

class QLineEdit;

namespace orvane::user_data {

// A dialog that asks for one line of text: the title, a field that starts
// with the initial text wholly selected (the hint shows while it is empty),
// then Cancel and Save. Its route ends with the field's text on Save or on
// Enter, and with null on Cancel.
class TextEntryDialog : public QWidget {
 public:
  // The labels and the theme come from `context`, the view that asks.
  TextEntryDialog(const QWidget* context, QString title, QString hint, QString initialText);

  QLineEdit* field() const { return field_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void finish(nlohmann::json result);

  QLineEdit* field_ = nullptr;
};

// Shows a dialog page (the builder) and completes with its result.
using TextEntryPresenter = std::function<QCoro::Task<nlohmann::json>(const QWidget* context,
                                                                   common::SheetBuilder builder)>;

// Asks for a text with TextEntryDialog, through `presenter` or else as the
// application's adaptive sheet: the answer trimmed, or none when there is
// no answer or only blanks.
QCoro::Task<std::optional<std::string>> promptForText(const QWidget* context, QString title, QString hint,
                                                      QString initialText, TextEntryPresenter presenter = {});

}  // namespace orvane::user_data
