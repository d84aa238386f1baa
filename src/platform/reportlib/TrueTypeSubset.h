#pragma once
#include <QByteArray>
#include <QRawFont>
#include <set>

namespace reportlib {

// A TrueType font as a PDF embeds it: the facts its font descriptor names, and a copy of the font program
// that keeps only the glyphs a document uses (glyph numbers unchanged, so they serve as the PDF's
// character ids). A font without TrueType outlines (a CFF font) is not `valid`.
class TrueTypeSubset {
 public:
  explicit TrueTypeSubset(const QRawFont& font);
  bool valid() const { return m_valid; }
  int unitsPerEm() const { return m_unitsPerEm; }
  int glyphCount() const { return m_glyphCount; }
  // In thousandths of the em, as PDF font dictionaries take them.
  int ascent() const { return scaled(m_ascent); }
  int descent() const { return scaled(m_descent); }
  int bbox(int i) const { return scaled(m_bbox[i]); }
  // The font program with `glyphs` (and the glyphs they are built of) kept.
  QByteArray program(const std::set<quint32>& glyphs);

 private:
  int scaled(int units) const { return m_unitsPerEm > 0 ? units * 1000 / m_unitsPerEm : 0; }
  quint32 glyphOffset(quint32 glyph) const;
  void addWithComponents(quint32 glyph, std::set<quint32>& into) const;

  QRawFont m_font;
  QByteArray m_head, m_loca, m_glyf;  // loca and glyf only while a program is made
  bool m_valid = false, m_longLoca = false;
  int m_unitsPerEm = 0, m_glyphCount = 0, m_ascent = 0, m_descent = 0;
  int m_bbox[4] = {0, 0, 0, 0};
};

}  // namespace reportlib
