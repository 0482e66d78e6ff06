#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <string_view>

#include "viewfinder/page/core/background_choices.h"
#include "viewfinder/page/core/viewfinder_background.h"

class QWidget;

namespace orvane::viewfinder {

class ViewfinderPage;

// Whether the application's camera connection has a camera attached now.
bool isCameraConnected();

// The key state of a background from the user's stored provider keys:
// street view's key, the 3D tiles' (threeDTilesKeyState); none for the
// backgrounds that need no key.
ProviderKeyState backgroundKeyState(ViewfinderBackground background);

// What the background choice list reads now: the page's camera position, the
// camera connection, both key states and the chosen 3D tiles provider.
BackgroundChoiceInput backgroundChoiceInputOf(const ViewfinderPage& page);

// The provider's key page (the service credentials page, opened for that
// provider) over `context`, as the home menu opens it for a missing key.
void openProviderKeyPage(const QWidget* context, std::string_view providerId);

// The background choice sheet over the page ("Background", the options of
// backgroundChoices with their subtitles, the current background ticked). A
// choice closes the sheet first, then requests the background, then calls
// `sheetRefresh` when given. Completes when the sheet has closed.
QCoro::Task<> openViewfinderBackgroundSheet(ViewfinderPage* page, std::function<void()> sheetRefresh = {});

}  // namespace orvane::viewfinder
