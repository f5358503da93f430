/*
 * Converts between UTF-8 and UTF-16 one code point at a time. DecodeOne reads and validates UTF-8
 * for both FromUtf8 and ValidUtf8, and AppendUtf8 writes it for ToUtf8 and for replacements. Bad
 * input never stops a conversion: it yields U+FFFD and reading goes on after it.
 */
#include "util/Utf16.h"

#include <cstdint>

namespace HuntGame {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one scalar at text[i]; advances i past it, or past the maximal ill-formed prefix (at least one
// byte) answering U+FFFD.
char32_t DecodeOne(std::string_view text, std::size_t& i) {
  // Where char is signed, bytes from 0x80 up would be negative and fail the range tests, hence the
  // cast.
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char b0 = byte(i);
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  int length;
  char32_t cp;
  // These bounds apply to the second byte only; the loop widens them again for the later ones.
  unsigned char lo = 0x80, hi = 0xBF;
  // 0xC0 and 0xC1 are left out because they could only begin overlong forms of ASCII. They end in
  // the last branch, together with stray continuation bytes and 0xF5 upward.
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    length = 2;
    cp = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    length = 3;
    cp = b0 & 0x0F;
    // A lower second byte would be an overlong form of a value below U+0800.
    if (b0 == 0xE0) lo = 0xA0;
    // A higher second byte would encode a UTF-16 surrogate.
    if (b0 == 0xED) hi = 0x9F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    length = 4;
    cp = b0 & 0x07;
    // A lower second byte would stay below U+10000.
    if (b0 == 0xF0) lo = 0x90;
    // A higher second byte would pass U+10FFFF.
    if (b0 == 0xF4) hi = 0x8F;
  } else {
    ++i;
    return kReplacement;
  }
  std::size_t k = i + 1;
  for (int n = 1; n < length; ++n, ++k) {
    if (k >= text.size() || byte(k) < lo || byte(k) > hi) {
      // The offending byte is not consumed and gets decoded anew: E2 82 41 gives one U+FFFD and
      // then "A".
      i = k;
      return kReplacement;
    }
    // For E2 82 AC the value grows from 0x2 to 0x82 to 0x20AC.
    cp = (cp << 6) | (byte(k) & 0x3F);
    lo = 0x80;
    hi = 0xBF;
  }
  i = k;
  return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

std::u16string Utf16::FromUtf8(std::string_view text) {
  std::u16string out;
  // Enough for any input, as no byte yields more than one unit; four-byte forms give two.
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const char32_t cp = DecodeOne(text, i);
    if (cp >= 0x10000) {
      // U+1F600 less 0x10000 is 0xF600, which splits into D83D and DE00.
      out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
  }
  return out;
}

std::string Utf16::ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t u = text[i];
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      AppendUtf8(out, 0x10000 + ((char32_t{u} - 0xD800) << 10) + (char32_t{text[i + 1]} - 0xDC00));
      // Skips the low surrogate just joined; otherwise it would be read again as a lone one.
      ++i;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      AppendUtf8(out, kReplacement);
    } else {
      AppendUtf8(out, u);
    }
  }
  return out;
}

std::string Utf16::ValidUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size();) {
    const std::size_t start = i;
    const char32_t cp = DecodeOne(bytes, i);
    // U+FFFD from the decoder may be an error or a genuine character in the input. Length alone
    // cannot tell them apart, since a cut-off four-byte form can also cover three bytes.
    if (cp == kReplacement && !(i - start == 3 && bytes.substr(start, 3) == "\xEF\xBF\xBD"))
      AppendUtf8(out, kReplacement);
    else
      out.append(bytes, start, i - start);
  }
  return out;
}

}  // namespace HuntGame
