#pragma once

#include <QLineEdit>
#include <QString>
#include <functional>

#include "common/widgets/controls/feature_finder_search_field.h"

namespace orvane::planning {

// The search field of the sky object picker: one line with a search icon in
// front, the hint "align_sky_object_search_hint" and the shared clear button
// at the end; every change (a clear too) goes to the callback.
QLineEdit* buildSkyObjectSearchField(const QWidget* messagesFrom, std::function<void(const QString&)> onChanged,
                                     QWidget* parent = nullptr);
// The same field of the target sheet, with the hint "align_target_search_hint".
QLineEdit* buildAlignTargetSearchField(const QWidget* messagesFrom, std::function<void(const QString&)> onChanged,
                                       QWidget* parent = nullptr);

// The feature finder's search field, which the camera spot sheet uses too.
using common::FeatureFinderSearchField;

}  // namespace orvane::planning
