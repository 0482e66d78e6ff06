#pragma once

#include "common/l10n/app_localizations.h"
#include "planning/meteors/core/meteor_shower.h"

class QString;
class QWidget;

namespace orvane::planning {

// The shower's details card (panel colour with a border, radius 12, padding 14): parent
// body, entry speed with its class, population index with its class, 6 apart;
// for a shower known for outbursts, an amber bolt and note below.
// One labelled row of the details: the label in the caption style taking the
// free width, the value in bold at the end.
QWidget* meteorDetailRow(const QString& label, const QString& value);

QWidget* meteorDetailsCard(const common::AppLocalizations& messages, const MeteorShowerRecord& shower,
                           QWidget* parent = nullptr);

}  // namespace orvane::planning
