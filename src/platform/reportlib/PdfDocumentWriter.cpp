/*
 * Writes a PDF 1.4 file straight to a QIODevice as pages are painted. Each page's content stream
 * is built in m_content between beginPage and endPage, then written at once with its page object.
 * Fonts and images are gathered along the way; the fonts and the shared resources follow in
 * finish(). Objects 1 to 4 are reserved for the catalog, page tree, info and resources, and
 * m_offsets keeps every object's byte offset for the cross-reference table. Glyphs use Type0 fonts
 * built from TrueType subsets, with widths and ToUnicode maps taken from the glyphs actually
 * drawn. A failed write is remembered, and finish() then returns false.
 */
#include "platform/reportlib/PdfDocumentWriter.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QIODevice>
#include <cmath>
#include <utility>

#include "platform/reportlib/TrueTypeSubset.h"

namespace reportlib {
namespace {

// Pages refer to 2 and 4 before those objects exist, so these numbers are reserved when the writer
// is constructed.
constexpr int kCatalog = 1, kPages = 2, kInfo = 3, kResources = 4;

// A number as PDF content takes it: at most two decimals, no exponent.
void number(QByteArray& out, double v) {
  // Rounded to hundredths first: 3.456 gives 346 and "3.46", 2.5 gives "2.5", 7 gives "7", and
  // -0.004 rounds to 0 and gives "0".
  qint64 n = std::llround(v * 100);
  if (n < 0) {
    out += '-';
    n = -n;
  }
  char digits[24];
  int k = 0;
  qint64 whole = n / 100;
  do {
    digits[k++] = char('0' + whole % 10);
    whole /= 10;
  } while (whole > 0);
  while (k > 0) out += digits[--k];
  const int cents = int(n % 100);
  if (cents == 0) return;
  out += '.';
  out += char('0' + cents / 10);
  // A trailing zero is dropped: 10 hundredths gives ".1".
  if (cents % 10) out += char('0' + cents % 10);
}

QByteArray numberText(double v) {
  QByteArray b;
  number(b, v);
  return b;
}

void hex4(QByteArray& out, quint32 g) {
  static const char digits[] = "0123456789ABCDEF";
  // Four hex digits from the low 16 bits, highest first: 0x41 gives "0041".
  for (int s = 12; s >= 0; s -= 4) out += digits[(g >> s) & 0xf];
}

// A text string of the document information: UTF-16 with its byte-order mark, in hex.
QByteArray textString(const QString& s) {
  QByteArray out = "<FEFF";
  for (const QChar c : s) hex4(out, c.unicode());
  return out + '>';
}

}  // namespace

// One embedded font program, shared by every size it is used at.
struct PdfDocumentWriter::Face {
  QRawFont raw;  // any size
  std::unique_ptr<TrueTypeSubset> program;
  QString key;
  QByteArray name;                // PostScript name with its subset tag, made when it is written
  // writeFace treats the glyphs with a non-zero entry here as the subset to embed.
  std::vector<char32_t> unicode;  // by glyph: the character it showed first; 0 while unused
  int descriptor = 0;
};

// A font resource: a face at one size. Widths are in thousandths of that size, as the layout measured
// them, so a string of glyphs lands where the painter placed each one.
struct PdfDocumentWriter::Font {
  Face* face = nullptr;
  double size = 0;  // device units
  int object = 0;
  QByteArray resource;           // "/F3"
  // Device units of advance per glyph for this size. The values become the /W widths, and a later
  // glyph whose advance differs starts a new string.
  std::vector<double> advances;  // by glyph, device units; NaN while unknown
};

// PDF points per device unit: 0.24 at 300 dpi.
PdfDocumentWriter::PdfDocumentWriter(QIODevice& out, double dotsPerInch) : m_out(out), m_unitToPoint(72.0 / dotsPerInch) {
  // Index 0 stays 0 for the free entry of the cross-reference table; 1 to 4 are the reserved
  // objects.
  m_offsets.assign(kResources + 1, 0);
  write("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n");
}

PdfDocumentWriter::~PdfDocumentWriter() = default;

int PdfDocumentWriter::newObject() {
  m_offsets.push_back(0);
  return int(m_offsets.size()) - 1;
}

void PdfDocumentWriter::write(const char* data, qsizetype size) {
  if (m_failed) return;
  if (m_out.write(data, size) != size) {
    m_failed = true;
    m_error = QStringLiteral("escritura incompleta");
  }
  m_written += size;
}

void PdfDocumentWriter::write(const QByteArray& bytes) { write(bytes.constData(), bytes.size()); }

void PdfDocumentWriter::beginObject(int id) {
  // The offset is where the object header starts, which is the value the xref table needs.
  m_offsets[size_t(id)] = m_written;
  write(QByteArray::number(id) + " 0 obj\n");
}

void PdfDocumentWriter::writeStream(int id, const QByteArray& dictionary, const QByteArray& data) {
  // zlib's fastest level: at scale deflating is a third of a report's time, and the files stay smaller than
  // a general engine's at its default level. The stream follows Qt's four bytes of length.
  const QByteArray packed = qCompress(data, 1);
  // The rest is a zlib stream, which /FlateDecode reads as it is.
  const qsizetype length = qMax<qsizetype>(0, packed.size() - 4);
  beginObject(id);
  write("<<" + dictionary + " /Filter /FlateDecode /Length " + QByteArray::number(length) + ">>\nstream\n");
  write(packed.constData() + 4, length);
  write("\nendstream\nendobj\n");
}

void PdfDocumentWriter::beginPage(double widthMm, double heightMm) {
  m_pageWidth = widthMm * 72 / 25.4;
  m_pageHeight = heightMm * 72 / 25.4;
  m_content.truncate(0);  // the buffer is kept for the next page
  m_inText = false;
  m_textFont = nullptr;
  // Device units with y downwards, as the painter works; hairlines.
  m_content += "1 0 0 -1 0 ";
  // The first cm flips y and moves the origin to the top edge; the second scales device units to
  // points.
  number(m_content, m_pageHeight);
  m_content += " cm ";
  number(m_content, m_unitToPoint);
  m_content += " 0 0 ";
  number(m_content, m_unitToPoint);
  m_content += " 0 0 cm 0 w\n";
}

void PdfDocumentWriter::endPage() {
  textMode(false);
  const int contents = newObject(), page = newObject();
  writeStream(contents, {}, m_content);
  beginObject(page);
  // The MediaBox is in points: an A4 width of 210 mm becomes 595.28.
  write("<</Type /Page /Parent 2 0 R /Resources 4 0 R /MediaBox [0 0 " + numberText(m_pageWidth) + ' ' + numberText(m_pageHeight) +
        "] /Contents " + QByteArray::number(contents) + " 0 R>>\nendobj\n");
  m_pages.push_back(page);
  m_content.truncate(0);
}

void PdfDocumentWriter::textMode(bool on) {
  // Switching mode forgets the selected font, so the next glyph run emits Tf again.
  if (on == m_inText) return;
  m_content += on ? "BT\n" : "ET\n";
  m_inText = on;
  m_textFont = nullptr;
}

PdfDocumentWriter::Font& PdfDocumentWriter::fontFor(const QRawFont& raw) {
  // QRawFont equality is checked first. A raw font seen before finds its resource without the
  // string key being built.
  for (const auto& [known, font] : m_fontByRaw)
    if (known == raw) return *font;
  const QString faceKey = raw.familyName() + QLatin1Char('/') + raw.styleName() + QLatin1Char('/') + QString::number(raw.weight()) +
                          QLatin1Char('/') + QString::number(int(raw.style()));
  // The face key with the pixel size to three decimals. Equal faces at the same size share one
  // resource, even when their QRawFont objects differ.
  const QString key = faceKey + QLatin1Char('@') + QString::number(raw.pixelSize(), 'f', 3);
  if (Font* f = m_fontByKey.value(key)) {
    m_fontByRaw.emplace_back(raw, f);
    return *f;
  }
  Face* face = nullptr;
  for (const auto& f : m_faces)
    if (f->key == faceKey) face = f.get();
  if (!face) {
    auto made = std::make_unique<Face>();
    made->raw = raw;
    made->program = std::make_unique<TrueTypeSubset>(raw);
    made->key = faceKey;
    // Sized by the program's glyph count. Glyph ids beyond it are still drawn, but they record no
    // character and no width.
    made->unicode.assign(size_t(qMax(0, made->program->glyphCount())), 0);
    face = made.get();
    m_faces.push_back(std::move(made));
  }
  auto font = std::make_unique<Font>();
  font->face = face;
  font->size = raw.pixelSize();
  font->object = newObject();
  // The resource name is taken from the object number, so object 7 becomes "/F7".
  font->resource = "/F" + QByteArray::number(font->object);
  font->advances.assign(face->unicode.size(), std::nan(""));
  Font* f = font.get();
  m_fonts.push_back(std::move(font));
  m_fontByKey.insert(key, f);
  m_fontByRaw.emplace_back(raw, f);
  return *f;
}

void PdfDocumentWriter::glyphs(const QRawFont& raw, const QString& text, const QList<quint32>& glyphs, const QList<QPointF>& positions,
                               double endX, double originX, double xScale) {
  const qsizetype n = qMin(glyphs.size(), positions.size());
  if (n == 0) return;
  Font& font = fontFor(raw);
  textMode(true);
  if (m_textFont != &font) {
    m_content += font.resource + ' ';
    number(m_content, font.size);
    m_content += " Tf\n";
    m_textFont = &font;
  }
  // A string goes on while each glyph's advance is the one its font resource has for it.
  bool open = false;
  qsizetype at = 0;  // in text: the character glyph i shows
  for (qsizetype i = 0; i < n; ++i) {
    const quint32 g = glyphs[i];
    // A glyph's advance is the distance to the next glyph, or to endX for the last one.
    const double advance = (i + 1 < n ? positions[i + 1].x() : endX) - positions[i].x();
    const bool sameLine = i + 1 >= n || positions[i + 1].y() == positions[i].y();
    if (!open) {
      // Each string starts with its own text matrix. The -1 cancels the page's y flip so glyphs
      // stand upright, and x is pulled towards originX: originX 100, glyph at 140 and xScale 0.5
      // give 120.
      number(m_content, xScale);
      m_content += " 0 0 -1 ";
      number(m_content, originX + xScale * (positions[i].x() - originX));
      m_content += ' ';
      number(m_content, positions[i].y());
      m_content += " Tm <";
      open = true;
    }
    hex4(m_content, g);
    char32_t code = 0xfffd;  // a glyph beyond the text still counts as used
    if (at < text.size()) {
      code = text[at].unicode();
      // A surrogate pair is one character shown by one glyph, so it advances two code units in the
      // text.
      if (text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate()) {
        code = QChar::surrogateToUcs4(text[at], text[at + 1]);
        ++at;
      }
      ++at;
    }
    bool differs = false;
    if (g < font.advances.size()) {
      // The first character a glyph shows is the one its ToUnicode entry reports.
      if (!font.face->unicode[g]) font.face->unicode[g] = code;
      double& known = font.advances[g];
      if (std::isnan(known)) known = advance;
      // The first advance seen for a glyph becomes its width. A later one more than 0.005 units
      // away ends the string, so the next glyph is placed by its own matrix.
      differs = std::abs(known - advance) > 0.005;
    }
    if (differs || !sameLine) {
      m_content += "> Tj\n";
      open = false;
    }
  }
  if (open) m_content += "> Tj\n";
}

void PdfDocumentWriter::line(const QPointF& from, const QPointF& to) {
  textMode(false);
  number(m_content, from.x());
  m_content += ' ';
  number(m_content, from.y());
  m_content += " m ";
  number(m_content, to.x());
  m_content += ' ';
  number(m_content, to.y());
  m_content += " l S\n";
}

void PdfDocumentWriter::image(const QRectF& box, const QImage& image) {
  if (image.isNull() || box.isEmpty()) return;
  int object = 0;
  for (const auto& [key, id] : m_images)
    if (key == image.cacheKey()) object = id;
  if (!object) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    QByteArray pixels;
    pixels.reserve(qsizetype(rgb.width()) * rgb.height() * 3);
    // Each row is copied for width*3 bytes only, leaving out any padding at the end of QImage's
    // scan lines.
    for (int y = 0; y < rgb.height(); ++y) pixels.append(reinterpret_cast<const char*>(rgb.constScanLine(y)), qsizetype(rgb.width()) * 3);
    QByteArray mask;
    int maskObject = 0;
    // An alpha channel becomes a separate grey image that the colour image names as its /SMask.
    if (image.hasAlphaChannel()) {
      const QImage alpha = image.convertToFormat(QImage::Format_Alpha8);
      for (int y = 0; y < alpha.height(); ++y) mask.append(reinterpret_cast<const char*>(alpha.constScanLine(y)), alpha.width());
      maskObject = newObject();
      writeStream(maskObject,
                  "/Type /XObject /Subtype /Image /Width " + QByteArray::number(image.width()) + " /Height " +
                      QByteArray::number(image.height()) + " /ColorSpace /DeviceGray /BitsPerComponent 8",
                  mask);
    }
    object = newObject();
    writeStream(object,
                "/Type /XObject /Subtype /Image /Width " + QByteArray::number(rgb.width()) + " /Height " +
                    QByteArray::number(rgb.height()) + " /ColorSpace /DeviceRGB /BitsPerComponent 8" +
                    (maskObject ? " /SMask " + QByteArray::number(maskObject) + " 0 R" : QByteArray()),
                pixels);
    m_images.emplace_back(image.cacheKey(), object);
  }
  textMode(false);
  // The image's unit square, its first row at the top of the box.
  m_content += "q ";
  number(m_content, box.width());
  m_content += " 0 0 ";
  number(m_content, -box.height());
  m_content += ' ';
  number(m_content, box.left());
  m_content += ' ';
  // Example: a 100×50 box at (10, 20) gives "100 0 0 -50 10 70 cm", so the image's top row is
  // drawn at y = 20.
  number(m_content, box.bottom());
  m_content += " cm /Im" + QByteArray::number(object) + " Do Q\n";
}

bool PdfDocumentWriter::writeFace(Face& face) {
  // A face with no TrueType outlines to embed stops finish() before any resources are written.
  if (!face.program->valid()) {
    m_embeddable = false;
    m_error = QStringLiteral("la fuente %1 no tiene contornos TrueType para incrustar").arg(face.raw.familyName());
    return false;
  }
  // The subset's tag: six capitals from its glyphs, so that two subsets of one font differ by name.
  std::set<quint32> used;
  // Only glyphs that recorded a character are embedded and mapped.
  for (quint32 g = 0; g < face.unicode.size(); ++g)
    if (face.unicode[g]) used.insert(g);
  QByteArray seed = face.key.toUtf8();
  for (const quint32 g : used) seed += QByteArray::number(g) + ',';
  const QByteArray digest = QCryptographicHash::hash(seed, QCryptographicHash::Md5);
  QByteArray tag;
  // Six letters come from the first digest bytes, each taken modulo 26. The same face with the
  // same glyphs always gets the same tag.
  for (int i = 0; i < 6; ++i) tag += char('A' + quint8(digest[i]) % 26);
  QByteArray postScript = face.raw.familyName().toLatin1().replace(' ', "");
  if (face.raw.weight() >= QFont::Bold) postScript += "-Bold";
  face.name = tag + '+' + postScript;

  // The font program, the ToUnicode map and the descriptor are shared by every size of the face.
  const int program = newObject(), unicode = newObject();
  face.descriptor = newObject();
  writeStream(program, {}, face.program->program(used));
  QByteArray cmap =
      "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) "
      "/Supplement 0 >> def\n/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n1 begincodespacerange\n<0000> <FFFF>\n"
      "endcodespacerange\n";
  std::vector<std::pair<quint32, char32_t>> pairs;
  for (const quint32 g : used) pairs.emplace_back(g, face.unicode[g]);
  // The bfchar entries go in groups of at most 100: 250 used glyphs give groups of 100, 100 and
  // 50.
  for (size_t i = 0; i < pairs.size(); i += 100) {
    const size_t end = qMin(pairs.size(), i + 100);
    cmap += QByteArray::number(qulonglong(end - i)) + " beginbfchar\n";
    for (size_t k = i; k < end; ++k) {
      cmap += '<';
      hex4(cmap, pairs[k].first);
      cmap += "> <";
      const char32_t code = pairs[k].second;
      // A character beyond the Basic Multilingual Plane maps to its UTF-16 pair: U+1F600 becomes
      // D83D DE00.
      if (QChar::requiresSurrogates(code)) {
        hex4(cmap, QChar::highSurrogate(code));
        hex4(cmap, QChar::lowSurrogate(code));
      } else {
        hex4(cmap, quint32(code));
      }
      cmap += ">\n";
    }
    cmap += "endbfchar\n";
  }
  cmap += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
  writeStream(unicode, {}, cmap);
  const TrueTypeSubset& p = *face.program;
  beginObject(face.descriptor);
  write("<</Type /FontDescriptor /FontName /" + face.name + " /Flags 32 /FontBBox [" + QByteArray::number(p.bbox(0)) + ' ' +
        QByteArray::number(p.bbox(1)) + ' ' + QByteArray::number(p.bbox(2)) + ' ' + QByteArray::number(p.bbox(3)) +
        "] /ItalicAngle 0 /Ascent " + QByteArray::number(p.ascent()) + " /Descent " + QByteArray::number(p.descent()) + " /CapHeight " +
        QByteArray::number(p.ascent()) + " /StemV 80 /FontFile2 " + QByteArray::number(program) + " 0 R>>\nendobj\n");
  // Each size of this face gets a CIDFontType2 descendant with its own widths, and a Type0 font
  // under the object number its resource has used since fontFor.
  for (const auto& font : m_fonts) {
    if (font->face != &face) continue;
    const int descendant = newObject();
    QByteArray widths = "[";
    for (quint32 g = 0; g < font->advances.size(); ++g)
      if (!std::isnan(font->advances[g])) widths += QByteArray::number(g) + " [" + numberText(font->advances[g] * 1000 / font->size) + "] ";
    widths += ']';
    beginObject(descendant);
    write("<</Type /Font /Subtype /CIDFontType2 /BaseFont /" + face.name +
          " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor " +
          QByteArray::number(face.descriptor) + " 0 R /CIDToGIDMap /Identity /W " + widths + ">>\nendobj\n");
    beginObject(font->object);
    write("<</Type /Font /Subtype /Type0 /BaseFont /" + face.name + " /Encoding /Identity-H /DescendantFonts [" +
          QByteArray::number(descendant) + " 0 R] /ToUnicode " + QByteArray::number(unicode) + " 0 R>>\nendobj\n");
  }
  return true;
}

bool PdfDocumentWriter::finish(const QString& title, const QString& creator) {
  for (const auto& face : m_faces)
    if (!writeFace(*face)) return false;
  beginObject(kResources);
  QByteArray resources = "<</ProcSet [/PDF /Text /ImageC] /Font <<";
  for (const auto& font : m_fonts) resources += font->resource + ' ' + QByteArray::number(font->object) + " 0 R ";
  resources += ">> /XObject <<";
  for (const auto& [key, id] : m_images) resources += "/Im" + QByteArray::number(id) + ' ' + QByteArray::number(id) + " 0 R ";
  write(resources + ">>>>\nendobj\n");
  beginObject(kPages);
  write("<</Type /Pages /Count " + QByteArray::number(qulonglong(m_pages.size())) + " /Kids [");
  QByteArray chunk;  // long lists go out a piece at a time
  for (const int p : m_pages) {
    chunk += QByteArray::number(p) + " 0 R ";
    // The list goes out in pieces of about 64 KiB, so the buffer stays small however many pages
    // there are.
    if (chunk.size() > 65536) write(std::exchange(chunk, {}));
  }
  write(chunk + "]>>\nendobj\n");
  beginObject(kCatalog);
  write("<</Type /Catalog /Pages 2 0 R>>\nendobj\n");
  beginObject(kInfo);
  write("<</Title " + textString(title) + " /Creator " + textString(creator) +
        " /CreationDate (D:" + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + "Z)>>\nendobj\n");
  // The table starts at the current byte count, which startxref must state exactly.
  const qint64 xref = m_written;
  write("xref\n0 " + QByteArray::number(qulonglong(m_offsets.size())) + "\n0000000000 65535 f \n");
  QByteArray table;
  for (size_t i = 1; i < m_offsets.size(); ++i) {
    // Each entry is the offset padded to ten digits, generation 00000 and "n", ending in " \n" so
    // every entry is 20 bytes.
    table += QByteArray::number(m_offsets[i]).rightJustified(10, '0') + " 00000 n \n";
    if (table.size() > 65536) write(std::exchange(table, {}));
  }
  write(table + "trailer\n<</Size " + QByteArray::number(qulonglong(m_offsets.size())) + " /Root 1 0 R /Info 3 0 R>>\nstartxref\n" +
        QByteArray::number(xref) + "\n%%EOF\n");
  return !m_failed;
}

}  // namespace reportlib
