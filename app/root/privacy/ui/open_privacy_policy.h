#pragma once

class QWidget;

namespace orvane::root {

// The route of the legal document page, which shows a bundled HTML document.
inline constexpr const char* kLegalDocumentRoute = "LegalDocumentPage";

// The privacy policy document for the interface language:
// "privacy/privacy_viviz_zh.html" for Chinese, else "privacy/privacy_viviz.html".
const char* privacyPolicyDocument(const QWidget* context);

// Opens the privacy policy on the legal document page from `context`; while
// no such page is registered, a snack message says the policy cannot be shown.
void openPrivacyPolicy(QWidget* context);

}  // namespace orvane::root
