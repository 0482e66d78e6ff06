/*
 * Decides whether a text mentions a military, security or secrecy term, using two searches over
 * differently prepared copies. Chinese terms are sought anywhere in a copy without white space,
 * since such text has no word gaps to rely on. English terms must stand as whole words in a copy
 * that keeps its spacing. The first hit ends the check, and an empty text matches nothing.
 */
#include "home/search/core/sensitive_place_text.h"

#include <array>
#include <string>

#include "base/unicode_text.h"

namespace orvane::home {
namespace {

constexpr std::array<std::string_view, 46> kSensitiveTerms{
    "保密",     "涉密",     "安全",     "机密",     "機密",     "绝密",     "絕密",     "国防",
    "國防",     "军工",     "軍工",     "军事",     "軍事",     "军队",     "軍隊",     "部队",
    "部隊",     "军区",     "軍區",     "战区",     "戰區",     "军用",     "軍用",     "兵工",
    "武器",     "导弹",     "導彈",     "弹药",     "彈藥",     "雷达站",   "雷達站",   "核设施",
    "核設施",   "秘密基地", "国防设施", "國防設施", "军事禁区", "軍事禁區", "军事基地", "軍事基地",
    "军用机场", "軍用機場", "军营",     "軍營",     "部队驻地", "部隊駐地"};

constexpr std::array<std::string_view, 18> kSensitiveWords{
    "classified", "confidential",  "security",     "secret base",     "military",         "defence",
    "defense",    "arms factory",  "army base",    "air force base",  "naval base",       "missile",
    "munition",   "ammunition",    "weapons",      "radar station",   "weapons facility", "nuclear facility"};

bool isWhiteSpace(char32_t c) {
  return c == ' ' || (c >= '\t' && c <= '\r') || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000 || c == 0xFEFF;
}

// Expects lower-cased text; a capital letter would be taken for a separator.
bool isAsciiWordByte(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// Word boundaries are ASCII ones: any other byte (UTF-8 included) separates.
bool containsWholeWord(std::string_view text, std::string_view word) {
  // A hit inside a longer word does not end the search, which resumes one byte further: in
  // "insecurity security" the first hit follows "n" and fails, the second succeeds.
  for (std::size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
    const bool startsWord = at == 0 || !isAsciiWordByte(static_cast<unsigned char>(text[at - 1]));
    const std::size_t end = at + word.size();
    const bool endsWord = end == text.size() || !isAsciiWordByte(static_cast<unsigned char>(text[end]));
    if (startsWord && endsWord) return true;
  }
  return false;
}

}  // namespace

bool isSensitivePlaceText(std::string_view text) {
  std::string squeezed;
  for (const char32_t c : base::decodeUtf8(text)) {
    // Dropping white space lets "军 事" match "军事".
    if (!isWhiteSpace(c)) base::appendUtf8(squeezed, base::lowerCaseCodePoint(c));
  }
  for (const std::string_view term : kSensitiveTerms) {
    if (squeezed.find(term) != std::string::npos) return true;
  }
  // Only ASCII letters fold here, so the byte offsets of the text still hold.
  std::string asciiLower(text);
  for (char& c : asciiLower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  // Plurals not listed do not match: "missiles" has an "s" after "missile". Phrases need exactly
  // one plain space between their words.
  for (const std::string_view word : kSensitiveWords) {
    if (containsWholeWord(asciiLower, word)) return true;
  }
  return false;
}

}  // namespace orvane::home
