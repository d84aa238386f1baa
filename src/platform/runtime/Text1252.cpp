/*
 * Converts between bytes and text with a single-byte table. Bytes 0x00–0x7F and 0xA0–0xFF stand
 * for the code point of the same number, and 0x80–0x9F go through `kHigh`. `byteOf` inverts this,
 * and characters it cannot map are written as "?". `looksLikeUtf8` decides which reading
 * `fromWin1252OrUtf8` uses.
 */
#include "platform/runtime/Text1252.h"

#include <array>

namespace rt {
namespace {

// 0x80..0x9F; the undefined bytes keep their own number.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QChar charOf(unsigned char b) { return QChar(b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : char16_t(b)); }

int byteOf(char16_t u) {
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return u;
  // A code point in 0x80–0x9F maps back only if the table holds it; any other gives -1.
  for (int i = 0; i < 32; ++i)
    if (kHigh[i] == u) return 0x80 + i;
  return -1;
}

}  // namespace

QString fromWin1252(const QByteArray& bytes) {
  // One character per byte, so the text is as long as the input.
  QString out(bytes.size(), Qt::Uninitialized);
  QChar* d = out.data();
  for (qsizetype i = 0; i < bytes.size(); ++i) d[i] = charOf(static_cast<unsigned char>(bytes[i]));
  return out;
}

char toWin1252Char(QChar c) {
  const int b = byteOf(c.unicode());
  return b < 0 ? '?' : static_cast<char>(b);
}

QByteArray toWin1252(const QString& text) {
  QByteArray out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    // A pair of surrogates is one character: one "?".
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
    out += toWin1252Char(c);
  }
  return out;
}

bool isWin1252(const QString& text) {
  for (QChar c : text)
    if (byteOf(c.unicode()) < 0) return false;
  return true;
}

bool looksLikeUtf8(const QByteArray& bytes) {
  bool symbolAfterLead = false;
  for (qsizetype i = 0; i < bytes.size();) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80) {
      ++i;
      continue;
    }
    // Stray continuation bytes 0x80–0xBF, leads 0xC0–0xC1 and 0xF5–0xFF get length 0 and reject
    // the input.
    const int length = b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xF0 && b <= 0xF4 ? 4 : 0;
    // A sequence cut off at the end of the bytes also rejects.
    if (length == 0 || i + length > bytes.size()) return false;
    for (int k = 1; k < length; ++k) {
      const auto c = static_cast<unsigned char>(bytes[i + k]);
      if ((c & 0xC0) != 0x80) return false;
      // Continuation bytes are also single-byte characters; only one that reads as a non-letter
      // counts as evidence of UTF-8, so valid sequences whose continuation bytes all read as
      // letters leave the input to the single-byte reading.
      if (!charOf(c).isLetter()) symbolAfterLead = true;
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    const auto c1 = static_cast<unsigned char>(bytes[i + 1]);
    if ((b == 0xE0 && c1 < 0xA0) || (b == 0xED && c1 > 0x9F) || (b == 0xF0 && c1 < 0x90) || (b == 0xF4 && c1 > 0x8F)) return false;
    i += length;
  }
  // Pure ASCII returns false; both readings give the same text for it.
  return symbolAfterLead;
}

QString fromWin1252OrUtf8(const QByteArray& bytes) { return looksLikeUtf8(bytes) ? QString::fromUtf8(bytes) : fromWin1252(bytes); }

}  // namespace rt
