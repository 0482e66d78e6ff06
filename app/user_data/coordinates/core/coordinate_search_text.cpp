/*
 * Finds coordinates in free text for the search box and works out which name belongs to each.
 * looksLikeCoordinate is a cheap filter over one whole text. findCoordinatesInLine scans a single
 * line twice, first with the backtracking pair matcher and then for full plus codes, and relies on
 * parseCoordinateText to accept or drop what was matched. extractCoordinatesFromText runs that
 * line by line and uses the returned ranges to cut out the names between the hits. Positions are
 * byte offsets, so the helpers step over multi-byte UTF-8 marks whole. No state is kept between
 * calls.
 */
#include "user_data/coordinates/core/coordinate_search_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "base/text_lines.h"
#include "base/text_trim.h"
#include "user_data/coordinates/core/coordinate_text.h"
#include "user_data/coordinates/core/plus_code_text.h"

namespace orvane::user_data {
namespace {

// UTF-8 forms of the marks the search box accepts.
constexpr std::string_view kDegree = "\xC2\xB0";
constexpr std::string_view kPrime = "\xE2\x80\xB2";           // ′
constexpr std::string_view kDoublePrime = "\xE2\x80\xB3";     // ″
constexpr std::string_view kRightQuote = "\xE2\x80\x99";      // ’
constexpr std::string_view kRightDoubleQuote = "\xE2\x80\x9D";  // ”
constexpr std::string_view kMinusSign = "\xE2\x88\x92";       // −
constexpr std::string_view kFullWidthComma = "\xEF\xBC\x8C";  // ，
constexpr std::string_view kFullWidthColon = "\xEF\xBC\x9A";  // ：

// These tests compare plain ASCII ranges instead of calling std::isdigit and its kin, which depend
// on the locale and are undefined for the negative char values that UTF-8 bytes can have.
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool isHemisphere(char c) { return std::string_view("NSEWnsew").find(c) != std::string_view::npos; }

// The bound check matters because substr throws when `at` lies past the end. `at` equal to the
// size is fine and simply matches no mark, so callers may probe one place beyond the last
// character.
bool startsWithAt(std::string_view text, std::size_t at, std::string_view piece) {
  return at <= text.size() && text.substr(at).starts_with(piece);
}

std::size_t skipSpaces(std::string_view text, std::size_t at) {
  while (at < text.size() && isSpace(text[at])) ++at;
  return at;
}

// Answers a length, not a position; 0 when no digit stands at `at` or `at` is past the end.
std::size_t digitRun(std::string_view text, std::size_t at) {
  std::size_t end = at;
  while (end < text.size() && isDigit(text[end])) ++end;
  return end - at;
}

// Changes ASCII letters only, so the UTF-8 marks survive and the byte length stays the same.
std::string upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

// --- The coordinate-pair matcher ------------------------------------------
// A small backtracking matcher for the pair pattern: each piece answers the
// positions where it can end, best first, the way a regular expression tries
// them; the first combination the closing look-ahead accepts wins.

using Ends = std::vector<std::size_t>;

// An optional sign ("+", "-" or the minus sign); answers where the number
// proper starts.
std::size_t afterSign(std::string_view text, std::size_t at) {
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) return at + 1;
  if (startsWithAt(text, at, kMinusSign)) return at + kMinusSign.size();
  return at;
}

// 1..`maxDigits` digits that are the whole digit run (a shorter take would
// leave a digit where only a point, a mark or a blank may follow).
std::optional<std::size_t> shortDigits(std::string_view text, std::size_t at, std::size_t maxDigits) {
  // A run that is too long fails outright and is not cut: with a limit of 3, "1395" gives nothing
  // rather than 139.
  const std::size_t run = digitRun(text, at);
  if (run == 0 || run > maxDigits) return std::nullopt;
  return at + run;
}

// "(\.\d+)?" where a mark follows: all digits or no fraction at all.
std::size_t optionalFraction(std::string_view text, std::size_t at) {
  // A point without digits after it is not consumed, so in "35.°" the position stays on the point
  // and the search for a mark then fails.
  if (at < text.size() && text[at] == '.' && digitRun(text, at + 1) > 0) return at + 1 + digitRun(text, at + 1);
  return at;
}

std::optional<std::size_t> minuteMark(std::string_view text, std::size_t at) {
  if (at < text.size() && text[at] == '\'') return at + 1;
  for (std::string_view mark : {kPrime, kRightQuote}) {
    if (startsWithAt(text, at, mark)) return at + mark.size();
  }
  return std::nullopt;
}

std::optional<std::size_t> secondMark(std::string_view text, std::size_t at) {
  // Two apostrophes are one second mark, so they are taken together here.
  if (startsWithAt(text, at, "''")) return at + 2;
  if (at < text.size() && text[at] == '"') return at + 1;
  for (std::string_view mark : {kDoublePrime, kRightDoubleQuote}) {
    if (startsWithAt(text, at, mark)) return at + mark.size();
  }
  return std::nullopt;
}

// "\s*\d{1,2}(\.\d+)?\s*" and a mark.
template <typename Mark>
std::optional<std::size_t> markedPart(std::string_view text, std::size_t at, Mark mark) {
  // `mark` is minuteMark or secondMark; the answer is the position just behind the mark. A number
  // without its mark is no part at all, which keeps the 139 of "35° 139.5" from being taken as
  // minutes.
  const auto digits = shortDigits(text, skipSpaces(text, at), 2);
  if (!digits) return std::nullopt;
  return mark(text, skipSpaces(text, optionalFraction(text, *digits)));
}

// Degrees with their sign, then optional minutes, then optional seconds.
Ends degreeEnds(std::string_view text, std::size_t at) {
  const auto digits = shortDigits(text, afterSign(text, at), 3);
  if (!digits) return {};
  const std::size_t markAt = skipSpaces(text, optionalFraction(text, *digits));
  if (!startsWithAt(text, markAt, kDegree)) return {};
  const std::size_t degrees = markAt + kDegree.size();
  // Seconds are tried only behind minutes. For 35°30'15" the ends are 10, 7 and 4: behind the
  // second mark, the minute mark and the two-byte degree mark. The shorter ends let the matcher
  // back off when the rest does not fit.
  Ends ends;
  if (const auto minutes = markedPart(text, degrees, minuteMark)) {
    if (const auto seconds = markedPart(text, *minutes, secondMark)) ends.push_back(*seconds);
    ends.push_back(*minutes);
  }
  ends.push_back(degrees);
  return ends;
}

// "[+\-−]?\d{1,3}\.\d+": every length of the fraction, longest first.
Ends decimalEnds(std::string_view text, std::size_t at) {
  const auto digits = shortDigits(text, afterSign(text, at), 3);
  if (!digits || *digits >= text.size() || text[*digits] != '.') return {};
  const std::size_t fraction = digitRun(text, *digits + 1);
  Ends ends;
  // Shorter fractions are offered so that two values run together can still part. In "35.5139.25"
  // the full fraction leaves ".25", which is no value; one digit less gives 35.513 and 9.25. With
  // no digit behind the point, n starts at 0 and the list stays empty.
  for (std::size_t n = fraction; n >= 1; --n) ends.push_back(*digits + 1 + n);
  return ends;
}

// One value: an optional hemisphere letter before it, the degrees or the
// decimal number, an optional hemisphere letter after it.
Ends valueEnds(std::string_view text, std::size_t at) {
  Ends starts;
  // A letter that ends a word is not a hemisphere: the "n" of "Wien 48.2, 16.37" follows another
  // letter and is passed over.
  if (at < text.size() && isHemisphere(text[at]) && (at == 0 || !isAsciiLetter(text[at - 1]))) {
    starts.push_back(skipSpaces(text, at + 1));
  }
  starts.push_back(at);
  Ends ends;
  for (std::size_t start : starts) {
    // Degree readings go before decimal ones, so "35.5°" is taken with its mark; the plain 35.5
    // remains as a fallback.
    Ends numbers = degreeEnds(text, start);
    const Ends decimals = decimalEnds(text, start);
    numbers.insert(numbers.end(), decimals.begin(), decimals.end());
    for (std::size_t number : numbers) {
      const std::size_t letter = skipSpaces(text, number);
      // The same rule on the other side: the "W" of "48.2 Wien" has a letter behind it and stays
      // part of the word. When the letter does count, the end that includes it is offered before
      // the one without it.
      if (letter < text.size() && isHemisphere(text[letter]) &&
          (letter + 1 >= text.size() || !isAsciiLetter(text[letter + 1]))) {
        ends.push_back(letter + 1);
      }
      ends.push_back(number);
    }
  }
  return ends;
}

// "\s*[,，;/]?\s*": after a separator, or after the blanks alone.
Ends separatorEnds(std::string_view text, std::size_t at) {
  const std::size_t blanks = skipSpaces(text, at);
  Ends ends;
  if (blanks < text.size() && (text[blanks] == ',' || text[blanks] == ';' || text[blanks] == '/')) {
    ends.push_back(skipSpaces(text, blanks + 1));
  } else if (startsWithAt(text, blanks, kFullWidthComma)) {
    ends.push_back(skipSpaces(text, blanks + kFullWidthComma.size()));
  }
  // The blanks alone, even none, are also a valid separation, so "35.5N139.7E" splits right behind
  // the N.
  ends.push_back(blanks);
  return ends;
}

// The optional datum prefix; where the first value may start, best first.
Ends prefixEnds(std::string_view text, std::size_t at) {
  Ends ends;
  if (at < text.size()) {
    const char c = text[at];
    const bool colon = at + 1 < text.size() && text[at + 1] == ':';
    const bool wideColon = startsWithAt(text, at + 1, kFullWidthColon);
    if (c == 'g' || c == 'G' || c == 'w' || c == 'W' || c == 'b' || c == 'B') {
      if (colon) ends.push_back(skipSpaces(text, at + 2));
      if (wideColon) ends.push_back(skipSpaces(text, at + 1 + kFullWidthColon.size()));
      // Without a colon only G may lead straight into the number, as in "g35.5, 139.7"; valueEnds
      // reads a bare W as the west letter. The sign or digit required next keeps a word such as
      // "Garden" from counting as a prefix.
      if ((c == 'g' || c == 'G') && !colon && !wideColon) {
        const std::size_t next = at + 1;
        if (next < text.size() && (text[next] == '+' || text[next] == '-' || isDigit(text[next]))) {
          ends.push_back(next);
        } else if (startsWithAt(text, next, kMinusSign)) {
          ends.push_back(next);
        }
      }
    }
  }
  // The reading without a prefix comes last, so a prefix wins wherever both would match.
  ends.push_back(at);
  return ends;
}

// "(?![\d.]*\d)": no digit in the run of digits and points that follows.
bool nothingNumericFollows(std::string_view text, std::size_t at) {
  // Lets a full stop close a sentence, as in "35.5, 139.7.", but refuses an end inside a longer
  // number or a dotted row such as "139.7.1".
  for (; at < text.size() && (isDigit(text[at]) || text[at] == '.'); ++at) {
    if (isDigit(text[at])) return false;
  }
  return true;
}

// Half-open byte ranges in the searched text. `start` includes the datum prefix while `firstStart`
// lies behind it; both value ranges include their signs and hemisphere letters.
struct PairMatch {
  std::size_t start = 0;
  std::size_t end = 0;
  std::size_t firstStart = 0, firstEnd = 0;
  std::size_t secondStart = 0, secondEnd = 0;
};

// Tries prefix, first value, separator and second value as nested choices and stops at the first
// full fit. "G:35.5, 139.7" gives start 0 and end 13, with the values at 2..6 and 8..13.
std::optional<PairMatch> matchPairAt(std::string_view text, std::size_t start) {
  // Keeps a match from starting inside a number. "1139.5" fails at its first digit because four
  // digits are too many; without this test the scan would go on to read 139.5 from the second
  // digit.
  if (start > 0 && (isDigit(text[start - 1]) || text[start - 1] == '.')) return std::nullopt;
  for (std::size_t first : prefixEnds(text, start)) {
    for (std::size_t firstEnd : valueEnds(text, first)) {
      for (std::size_t second : separatorEnds(text, firstEnd)) {
        for (std::size_t secondEnd : valueEnds(text, second)) {
          if (nothingNumericFollows(text, secondEnd)) {
            return PairMatch{start, secondEnd, first, firstEnd, second, secondEnd};
          }
        }
      }
    }
  }
  return std::nullopt;
}

// The datum prefix at the start of a pair's text, "^[gGwWbB][:：]?\s*".
std::string_view matchPrefix(std::string_view match) {
  if (match.empty() || std::string_view("gGwWbB").find(match[0]) == std::string_view::npos) return {};
  std::size_t at = 1;
  if (startsWithAt(match, at, ":")) {
    at += 1;
  } else if (startsWithAt(match, at, kFullWidthColon)) {
    at += kFullWidthColon.size();
  }
  return match.substr(0, skipSpaces(match, at));
}

// The twenty digits of the plus code alphabet, in both cases. 0 and 1 are not among them, so codes
// padded with zeros do not match.
bool isPlusCodeCharacter(char c) {
  return std::string_view("23456789CFGHJMPQRVWXcfghjmpqrvwx").find(c) != std::string_view::npos;
}

bool isAsciiAlnum(char c) { return isDigit(c) || isAsciiLetter(c); }

// A full plus code standing alone at `start`: 8 digits, "+", 2 or 3 digits.
std::optional<std::size_t> fullPlusCodeEnd(std::string_view text, std::size_t start) {
  // The code must not be the tail of a longer word or number; the test behind the code asks the
  // same of its other side.
  if (start > 0 && isAsciiAlnum(text[start - 1])) return std::nullopt;
  std::size_t at = start;
  while (at < text.size() && at - start < 8 && isPlusCodeCharacter(text[at])) ++at;
  if (at - start != 8 || at >= text.size() || text[at] != '+') return std::nullopt;
  // `tail` marks the first digit behind the "+". "8FVC9G8F+6X" has tail 9 and end 11; a fourth
  // letter or digit behind the "+" makes the whole code fail, since the loop stops at three.
  const std::size_t tail = ++at;
  while (at < text.size() && at - tail < 3 && isPlusCodeCharacter(text[at])) ++at;
  if (at - tail < 2) return std::nullopt;
  if (at < text.size() && isAsciiAlnum(text[at])) return std::nullopt;
  return at;
}

// --- Quick test ------------------------------------------------------------

bool isMaidenhead(std::string_view text) {
  // Expects upper-case text. Both lambdas check that the whole pair lies inside the text, so an
  // odd length such as "JO62Q" fails instead of reading past the end.
  const auto letters = [&](std::size_t at, char last) {
    return at + 1 < text.size() && text[at] >= 'A' && text[at] <= last && text[at + 1] >= 'A' && text[at + 1] <= last;
  };
  const auto digits = [&](std::size_t at) { return at + 1 < text.size() && isDigit(text[at]) && isDigit(text[at + 1]); };
  if (!letters(0, 'R') || !digits(2)) return false;
  // Then alternately letter pairs (A-X) and digit pairs, up to 12 characters.
  std::size_t at = 4;
  // `pair` counts from the fifth character: even pairs are letters, odd ones digits. "JO62" passes
  // without entering the loop, "JO62QM" after one round.
  for (int pair = 0; at < text.size(); ++pair, at += 2) {
    if (at >= 12) return false;
    if (!(pair % 2 == 0 ? letters(at, 'X') : digits(at))) return false;
  }
  return true;
}

bool isBandLetter(char c) { return c >= 'C' && c <= 'X' && c != 'I' && c != 'O'; }
bool isWordCharacter(char c) { return isAsciiAlnum(c) || c == '_'; }

// "^\d{1,2}\s*[C-HJ-NP-X]\b"
bool startsWithUtmZone(std::string_view text) {
  const auto digits = shortDigits(text, 0, 2);
  if (!digits) return false;
  const std::size_t band = skipSpaces(text, *digits);
  // The band letter must end its word: "54S 385000 3950000" passes, while "10 DOWNING" stops at
  // the O behind the D.
  return band < text.size() && isBandLetter(text[band]) && (band + 1 == text.size() || !isWordCharacter(text[band + 1]));
}

// "^\d{1,2}[C-HJ-NP-X][A-Z]{2}\d{2,}$"
bool isCompactMgrs(std::string_view text) {
  const auto digits = shortDigits(text, 0, 2);
  // The length test comes before the band letter is read, so that index and the two letters behind
  // it are inside the text.
  if (!digits || *digits + 3 > text.size() || !isBandLetter(text[*digits])) return false;
  for (std::size_t i = *digits + 1; i < *digits + 3; ++i) {
    if (text[i] < 'A' || text[i] > 'Z') return false;
  }
  const std::size_t tail = *digits + 3;
  // At least two digits must fill the rest, as in "54SUE8395". An odd number of digits passes too,
  // because this is only the quick test.
  return digitRun(text, tail) >= 2 && tail + digitRun(text, tail) == text.size();
}

// std::from_chars does not accept a leading "+", hence the removal. The whole piece must be used
// up, so "4x" is no number, and a value out of range for a double fails as well.
bool readsAsNumber(std::string_view piece) {
  if (!piece.empty() && piece.front() == '+') piece.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
  return !piece.empty() && error == std::errc{} && end == piece.data() + piece.size();
}

// Takes off one matching pair only and trims inside it. "()" becomes empty, which is why the
// caller tests for empty text a second time.
std::string_view withoutOuterBrackets(std::string_view text) {
  if (text.size() >= 2) {
    const char first = text.front();
    const char last = text.back();
    if ((first == '(' && last == ')') || (first == '[' && last == ']') || (first == '{' && last == '}')) {
      return base::trimmedText(text.substr(1, text.size() - 2));
    }
  }
  return text;
}

// --- Names around coordinates ---------------------------------------------

// ： ， ； – — • （ ）
constexpr std::array<std::string_view, 8> kWideSeparators = {"\xEF\xBC\x9A", "\xEF\xBC\x8C", "\xEF\xBC\x9B",
                                                             "\xE2\x80\x93", "\xE2\x80\x94", "\xE2\x80\xA2",
                                                             "\xEF\xBC\x88", "\xEF\xBC\x89"};

// The length of a separator character at the start (`atEnd` false) or end
// of the text; 0 when there is none.
std::size_t separatorLength(std::string_view text, bool atEnd) {
  if (text.empty()) return 0;
  const char c = atEnd ? text.back() : text.front();
  // The answer is a byte count that the caller cuts off, so the wide separators below are compared
  // whole and no character is split in the middle.
  if (isSpace(c) || std::string_view(":,;-|*()[]@=").find(c) != std::string_view::npos) return 1;
  for (std::string_view wide : kWideSeparators) {
    if ((atEnd ? text.ends_with(wide) : text.starts_with(wide))) return wide.size();
  }
  return 0;
}

// "^\d{1,3}[.)、]\s+"
std::size_t numberingLength(std::string_view text) {
  const auto digits = shortDigits(text, 0, 3);
  if (!digits) return 0;
  std::size_t at = *digits;
  if (at < text.size() && (text[at] == '.' || text[at] == ')')) {
    ++at;
  } else if (startsWithAt(text, at, "\xE3\x80\x81")) {
    at += 3;
  } else {
    return 0;
  }
  const std::size_t blanks = skipSpaces(text, at);
  // A blank must follow the mark, so "3) Camp" loses three bytes while "3.5 km" keeps its number.
  return blanks > at ? blanks : 0;
}

std::string cleanedName(std::string_view text) {
  std::string collapsed;
  bool inBlank = false;
  for (char c : text) {
    if (isSpace(c)) {
      if (!inBlank) collapsed.push_back(' ');
      inBlank = true;
    } else {
      collapsed.push_back(c);
      inBlank = false;
    }
  }
  std::string_view name = collapsed;
  // Repeats until nothing changes, since cutting a number can bare a new separator: "3) - Camp :"
  // becomes "3) - Camp", then "- Camp", then "Camp". Each change shortens the name, so the loop
  // ends.
  for (bool changed = true; changed;) {
    changed = false;
    while (const std::size_t n = separatorLength(name, false)) {
      name.remove_prefix(n);
      changed = true;
    }
    while (const std::size_t n = separatorLength(name, true)) {
      name.remove_suffix(n);
      changed = true;
    }
    if (const std::size_t n = numberingLength(name)) {
      name.remove_prefix(n);
      changed = true;
    }
  }
  return std::string(name);
}

}  // namespace

// Errs on the side of yes: a text that passes here may still fail the full parse, but one turned
// away is not meant to reach it. The shape tests run on the upper-case copy because they know
// capital letters only.
bool looksLikeCoordinate(std::string_view text) {
  text = base::trimmedText(text);
  if (text.empty()) return false;
  text = withoutOuterBrackets(text);
  if (text.empty()) return false;
  if (readDatumPrefix(text).datum == CoordinateDatumPrefix::gcj02) return true;
  const std::string up = upper(text);
  if (up.find('+') != std::string::npos) return true;
  if (up.starts_with("K:") || up.starts_with("K\xEF\xBC\x9A")) return true;
  if (isMaidenhead(up) || startsWithUtmZone(up) || isCompactMgrs(up)) return true;
  // Must come before the symbol test below, or "St. Mary's" would pass through its apostrophe and
  // letters.
  if (std::none_of(up.begin(), up.end(), isDigit)) return false;
  // After upper-casing, one N, S, W or E anywhere is enough once a digit is present, so even "Main
  // Street 5" goes on to the full parse.
  if (up.find_first_of("'\"NSWE,;:_") != std::string::npos) return true;
  for (std::string_view mark : {kDegree, kPrime, kDoublePrime, kFullWidthComma}) {
    if (up.find(mark) != std::string::npos) return true;
  }
  // What remains passes only as exactly two bare numbers among its blank-separated pieces: "35.5
  // 139.7" does, "1 2 3" and "Alba 66" do not.
  int numbers = 0;
  std::size_t at = 0;
  while ((at = skipSpaces(up, at)) < up.size()) {
    std::size_t end = at;
    while (end < up.size() && !isSpace(up[end])) ++end;
    if (readsAsNumber(std::string_view(up).substr(at, end - at))) ++numbers;
    at = end;
  }
  return numbers == 2;
}

std::vector<LineCoordinate> findCoordinatesInLine(std::string_view line) {
  std::vector<LineCoordinate> found;
  for (std::size_t start = 0; start < line.size();) {
    const auto match = matchPairAt(line, start);
    if (!match) {
      ++start;
      continue;
    }
    const std::string_view whole = line.substr(match->start, match->end - match->start);
    auto parsed = parseCoordinateText(whole);
    if (!parsed) {
      // When the text as written does not read, the matched values are joined again with a plain
      // comma. The run-together "35.5139.25" is retried as "35.513, 9.25", with any datum prefix
      // kept in front.
      const std::string joined = std::string(matchPrefix(whole)) +
                                 std::string(line.substr(match->firstStart, match->firstEnd - match->firstStart)) +
                                 ", " +
                                 std::string(line.substr(match->secondStart, match->secondEnd - match->secondStart));
      parsed = parseCoordinateText(joined);
    }
    if (parsed) found.push_back({*parsed, match->start, match->end});
    // The scan moves behind the match even when neither form read, so parts of a rejected pair are
    // not tried again.
    start = match->end;
  }
  // Fixed before plus codes are added: only pairs need the overlap test, since the scan below
  // steps over each code it has matched.
  const std::size_t pairs = found.size();
  for (std::size_t start = 0; start < line.size(); ++start) {
    const auto end = fullPlusCodeEnd(line, start);
    if (!end) continue;
    const bool overlaps = std::any_of(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(pairs),
                                      [&](const LineCoordinate& kept) { return start < kept.end && kept.start < *end; });
    if (!overlaps) {
      if (const auto parsed = parseCoordinateText(upper(line.substr(start, *end - start)))) {
        found.push_back({*parsed, start, *end});
      }
    }
    // One less than the end, because the loop adds one; the next try starts right behind the code.
    start = *end - 1;
  }
  std::stable_sort(found.begin(), found.end(),
                   [](const LineCoordinate& a, const LineCoordinate& b) { return a.start < b.start; });
  return found;
}

// `carried` holds the latest name from a line without coordinates. Only the first hit of a later
// line can use it, and any line with a hit clears it, so a heading does not spread to further
// lines.
std::vector<NamedCoordinate> extractCoordinatesFromText(std::string_view text) {
  std::vector<NamedCoordinate> named;
  std::string carried;
  for (std::string_view line : base::splitLines(text)) {
    const auto coordinates = findCoordinatesInLine(line);
    if (coordinates.empty()) {
      std::string name = cleanedName(line);
      // A blank line or a row of dashes cleans to nothing and leaves the heading above it in
      // force.
      if (!name.empty()) carried = std::move(name);
      continue;
    }
    // One side is chosen for the whole line, so names do not shift by one. "A 35.5, 139.7 B 36.1,
    // 140.2" names from the front; without the A, and with a name at the end, each hit takes the
    // text behind it. If both sides are empty, the front rule applies.
    const bool before = !cleanedName(line.substr(0, coordinates.front().start)).empty();
    const bool after = !before && !cleanedName(line.substr(coordinates.back().end)).empty();
    for (std::size_t i = 0; i < coordinates.size(); ++i) {
      std::string name;
      if (after) {
        const std::size_t end = i + 1 < coordinates.size() ? coordinates[i + 1].start : line.size();
        name = cleanedName(line.substr(coordinates[i].end, end - coordinates[i].end));
      } else {
        const std::size_t start = i > 0 ? coordinates[i - 1].end : 0;
        name = cleanedName(line.substr(start, coordinates[i].start - start));
      }
      if (i == 0 && name.empty() && !carried.empty()) name = carried;
      named.push_back({std::move(name), coordinates[i].coordinate});
    }
    carried.clear();
  }
  return named;
}

std::string formatLatLngText(double latitude, double longitude, std::optional<int> latitudeDecimals,
                             std::optional<int> longitudeDecimals) {
  const auto part = [](double value, std::optional<int> decimals, char positive, char negative) {
    const int places = std::clamp(decimals.value_or(4), 0, 20);
    // abs turns -0 into 0; a value that rounds to zero shows without a sign too.
    char digits[400];
    // The buffer holds the longest finite result: 309 digits, the point, 20 decimals and the
    // closing zero make 331 characters.
    std::snprintf(digits, sizeof digits, "%.*f", places, std::fabs(value));
    return std::string(digits) + std::string(kDegree) + (value >= 0 ? positive : negative);
  };
  return part(latitude, latitudeDecimals, 'N', 'S') + ", " + part(longitude, longitudeDecimals, 'E', 'W');
}

std::optional<std::pair<std::string, std::string>> splitCodeAndPlace(std::string_view text) {
  text = base::trimmedText(text);
  const auto blank = std::find_if(text.begin(), text.end(), isSpace);
  // An empty text has no first blank and a single word has nothing behind it; both end here.
  if (blank == text.begin() || blank == text.end()) return std::nullopt;
  const auto at = static_cast<std::size_t>(blank - text.begin());
  const std::string_view code = text.substr(0, at);
  const std::string_view place = base::trimmedText(text.substr(at));
  if (place.empty() || !isShortPlusCode(code)) return std::nullopt;
  return std::pair{std::string(code), std::string(place)};
}

std::optional<ParsedCoordinate> plusCodeNear(std::string_view code, double latitude, double longitude) {
  const auto point = recoverPlusCode(code, latitude, longitude);
  // Written as negated comparisons so that a NaN is refused too: it fails `<= 90`, whereas `> 90`
  // would let it through.
  if (!point || !(std::fabs(point->latitude) <= 90) || !(std::fabs(point->longitude) <= 180)) return std::nullopt;
  ParsedCoordinate parsed;
  parsed.latitude = point->latitude;
  parsed.longitude = point->longitude;
  parsed.form = "Plus code";
  return parsed;
}

std::string coordinateSubtitle(std::string_view coordinatesWord, std::string_view label) {
  if (label.empty()) return std::string(coordinatesWord);
  return std::string(coordinatesWord) + " \xC2\xB7 " + std::string(label);
}

}  // namespace orvane::user_data
