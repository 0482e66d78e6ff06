#pragma once

#include <qcoro/qcorotask.h>

#include <optional>
#include <string>

class QWidget;

namespace orvane::common::inline widgets {

// The route of the legal document page, which shows a bundled HTML document;
// its arguments are "document" (the asset path) and an optional "title".
inline constexpr const char* kLegalDocumentRoute = "LegalDocumentPage";

// The privacy policy document for the language of `context` (deprecated
// codes in their current form): "privacy/privacy_viviz_zh.html" for Chinese,
// else "privacy/privacy_viviz.html".
std::string privacyPolicyAssetPath(const QWidget* context);

// Pushes the legal document page for the asset path and title on the root
// navigator of `context`; completes when it is popped. While no such page is
// registered, a snack message says the document cannot be shown (and the
// log says why) and it completes at once.
QCoro::Task<> openLegalDocumentPage(const QWidget* context, std::string assetPath,
                                    std::optional<std::string> title = std::nullopt);

// openLegalDocumentPage with the privacy policy of privacyPolicyAssetPath.
QCoro::Task<> openPrivacyPolicy(const QWidget* context);

}  // namespace orvane::common::widgets
