#pragma once

#include <vector>

#include <qcoro/qcorotask.h>

#include "translation/core/translation_catalog_entry.h"
#include "translation/translation_changes_selection.h"

class QWidget;

namespace orvane::translation {

// Asks whether to discard `count` selected changes; true only for Discard.
QCoro::Task<bool> confirmDiscardTranslationChanges(QWidget* context, int count);

// Removes the selected rewrites from the device after the user confirms;
// nothing when none is selected. `selection` must outlive the task.
QCoro::Task<> discardSelectedTranslationChanges(TranslationChangesSelection& selection, QWidget* context);

// Hands the selected rewrites, with the English texts of `catalogue`, to the
// editor configuration's submit hook; nothing without a configuration or a
// selection. The rewrites stay as they are.
QCoro::Task<> submitSelectedTranslationChanges(const TranslationChangesSelection& selection, QWidget* context,
                                               const std::vector<TranslationCatalogEntry>& catalogue);

}  // namespace orvane::translation
