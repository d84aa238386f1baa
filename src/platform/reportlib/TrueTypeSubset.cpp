/*
 * Builds a reduced TrueType font program that keeps only the glyphs a document uses, plus glyph 0
 * and the components of composite glyphs. Glyph numbering is kept: dropped glyphs stay as empty
 * loca entries. The constructor reads the scale, box, loca format, glyph count, ascent and
 * descent, and marks the font usable. program() loads loca and glyf, rebuilds both in long offset
 * format, patches head, and writes a table directory with checksums.
 */
#include "platform/reportlib/TrueTypeSubset.h"

#include <QtEndian>
#include <vector>

namespace reportlib {
namespace {

// Reads past the end of a table give 0 instead of touching memory outside it, so a truncated table
// yields zeros.
quint16 u16(const QByteArray& t, qsizetype at) { return at + 2 <= t.size() ? qFromBigEndian<quint16>(t.constData() + at) : 0; }
qint16 s16(const QByteArray& t, qsizetype at) { return static_cast<qint16>(u16(t, at)); }
quint32 u32(const QByteArray& t, qsizetype at) { return at + 4 <= t.size() ? qFromBigEndian<quint32>(t.constData() + at) : 0; }
void put16(QByteArray& t, quint16 v) {
  char b[2];
  qToBigEndian(v, b);
  t.append(b, 2);
}
void put32(QByteArray& t, quint32 v) {
  char b[4];
  qToBigEndian(v, b);
  t.append(b, 4);
}

// Sums the table as big-endian 32-bit words, padding a short final word with zeros; overflow wraps
// modulo 2^32.
quint32 checksum(const QByteArray& t) {
  quint32 sum = 0;
  for (qsizetype i = 0; i < t.size(); i += 4) {
    quint32 word = 0;
    for (int k = 0; k < 4; ++k) word = (word << 8) | (i + k < t.size() ? static_cast<quint8>(t[i + k]) : 0);
    sum += word;
  }
  return sum;
}

}  // namespace

// The outlines are read when the program is made: a report holds its rows meanwhile.
TrueTypeSubset::TrueTypeSubset(const QRawFont& font) : m_font(font) {
  m_head = font.fontTable("head");
  const QByteArray maxp = font.fontTable("maxp"), hhea = font.fontTable("hhea");
  if (m_head.size() < 54 || maxp.size() < 6 || hhea.size() < 8 || font.fontTable("glyf").isEmpty()) return;
  const qsizetype locaSize = font.fontTable("loca").size();
  m_unitsPerEm = u16(m_head, 18);
  for (int i = 0; i < 4; ++i) m_bbox[i] = s16(m_head, 36 + 2 * i);
  m_longLoca = s16(m_head, 50) == 1;
  m_glyphCount = u16(maxp, 4);
  m_ascent = s16(hhea, 4);
  m_descent = s16(hhea, 6);
  // loca must hold glyphCount + 1 offsets: 100 glyphs need 202 bytes in short format or 404 in
  // long.
  m_valid = m_unitsPerEm > 0 && m_glyphCount > 0 && locaSize >= (m_glyphCount + 1) * (m_longLoca ? 4 : 2);
}

quint32 TrueTypeSubset::glyphOffset(quint32 glyph) const {
  // Short-format entries store half the offset, hence the doubling.
  return m_longLoca ? u32(m_loca, glyph * 4) : quint32(u16(m_loca, glyph * 2)) * 2;
}

// A composite glyph is drawn from other glyphs, which must come along.
void TrueTypeSubset::addWithComponents(quint32 glyph, std::set<quint32>& into) const {
  // Out-of-range ids are ignored, and a glyph already in the set stops the recursion, so shared or
  // cyclic components are visited once.
  if (glyph >= quint32(m_glyphCount) || !into.insert(glyph).second) return;
  const quint32 start = glyphOffset(glyph), end = glyphOffset(glyph + 1);
  // A glyph with no outline, an offset beyond glyf, or a non-negative first field has no
  // components to follow.
  if (end <= start || end > quint32(m_glyf.size()) || s16(m_glyf, start) >= 0) return;
  // Each component record starts with flags and a glyph id. The flag bits decide how many bytes to
  // skip to the next record, and the loop ends when bit 0x0020 is clear or the record would pass
  // the glyph's end.
  qsizetype at = start + 10;
  for (;;) {
    if (at + 4 > end) return;
    const quint16 flags = u16(m_glyf, at);
    addWithComponents(u16(m_glyf, at + 2), into);
    at += 4 + ((flags & 0x0001) ? 4 : 2);
    if (flags & 0x0008) at += 2;
    else if (flags & 0x0040) at += 4;
    else if (flags & 0x0080) at += 8;
    if (!(flags & 0x0020)) return;
  }
}

QByteArray TrueTypeSubset::program(const std::set<quint32>& used) {
  if (!m_valid) return {};
  m_loca = m_font.fontTable("loca");
  m_glyf = m_font.fontTable("glyf");
  std::set<quint32> keep{0};  // .notdef
  for (const quint32 g : used) addWithComponents(g, keep);
  QByteArray glyf, loca;
  // Every glyph gets a loca entry; a dropped glyph's entry equals the next one, so it has zero
  // length and ids stay valid.
  for (quint32 g = 0; g < quint32(m_glyphCount); ++g) {
    put32(loca, quint32(glyf.size()));
    if (!keep.count(g)) continue;
    const quint32 start = glyphOffset(g), end = glyphOffset(g + 1);
    if (end > start && end <= quint32(m_glyf.size())) glyf.append(m_glyf.constData() + start, end - start);
    while (glyf.size() % 4) glyf.append('\0');
  }
  put32(loca, quint32(glyf.size()));
  QByteArray head = m_head;
  qToBigEndian<quint32>(0, head.data() + 8);  // checkSumAdjustment: not used by PDF readers
  qToBigEndian<qint16>(1, head.data() + 50);  // long offsets in loca

  struct Table {
    const char* tag;
    QByteArray data;
  };
  std::vector<Table> tables;  // in tag order
  // Tags are listed in sorted order for the directory; tables the font lacks are left out.
  for (const char* tag : {"cvt ", "fpgm", "glyf", "head", "hhea", "hmtx", "loca", "maxp", "prep"}) {
    QByteArray data = QByteArray(tag) == "glyf"   ? glyf
                      : QByteArray(tag) == "loca" ? loca
                      : QByteArray(tag) == "head" ? head
                                                  : m_font.fontTable(tag);
    if (!data.isEmpty()) tables.push_back({tag, data});
  }
  const quint16 n = quint16(tables.size());
  quint16 power = 1, log2 = 0;
  // Finds the largest power of two not above n: 9 tables give power 8 and log2 3, so the directory
  // values are 128 and 16.
  while (power * 2 <= n) {
    power *= 2;
    ++log2;
  }
  QByteArray out;
  put32(out, 0x00010000);
  put16(out, n);
  put16(out, quint16(power * 16));
  put16(out, log2);
  put16(out, quint16(n * 16 - power * 16));
  // Data starts after the 12-byte header and the 16-byte entries, 156 bytes for 9 tables, and each
  // table is padded to a multiple of four.
  quint32 offset = 12 + 16 * quint32(n);
  for (const Table& t : tables) {
    out.append(t.tag, 4);
    put32(out, checksum(t.data));
    put32(out, offset);
    put32(out, quint32(t.data.size()));
    offset += quint32((t.data.size() + 3) & ~3);
  }
  for (const Table& t : tables) {
    out.append(t.data);
    while (out.size() % 4) out.append('\0');
  }
  // The large tables are released once the program is built, and each call loads them again.
  m_loca.clear();
  m_glyf.clear();
  return out;
}

}  // namespace reportlib
