#pragma once
#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QRectF>
#include <QString>
#include <map>
#include <memory>
#include <set>
#include <vector>

class QIODevice;

namespace reportlib {

class TrueTypeSubset;

// Writes a report's PDF itself: one compressed content stream a page holding a text object a cell (the
// glyphs shown in one string, each placed by its font's advance), the TrueType fonts embedded as subsets
// with a ToUnicode map (text stays extractable), images as image objects. It draws what the report painter
// draws and nothing else, in far fewer bytes than a general PDF engine, which places every glyph apart.
// Coordinates are device units at `dotsPerInch`, y downwards, as the page painter gives them.
class PdfDocumentWriter {
 public:
  PdfDocumentWriter(QIODevice& out, double dotsPerInch);
  ~PdfDocumentWriter();

  void beginPage(double widthMm, double heightMm);
  void endPage();
  // `glyphs` of `font` showing `text` (a glyph a character, surrogate pairs counting as one), at `positions`
  // (on one baseline); the last one ends at `endX`.
  // Narrowed by `xScale` towards `originX`.
  void glyphs(const QRawFont& font, const QString& text, const QList<quint32>& glyphs, const QList<QPointF>& positions, double endX,
              double originX, double xScale);
  void line(const QPointF& from, const QPointF& to);
  void image(const QRectF& box, const QImage& image);
  // Writes the fonts, the page tree and the trailer. False when a font cannot be embedded (no TrueType
  // outlines) or a write failed; error() says which.
  bool finish(const QString& title, const QString& creator);
  QString error() const { return m_error; }
  bool fontsEmbeddable() const { return m_embeddable; }

 private:
  struct Face;
  struct Font;
  int newObject();
  void beginObject(int id);
  void write(const char* data, qsizetype size);
  void write(const QByteArray& bytes);
  void writeStream(int id, const QByteArray& dictionary, const QByteArray& data);
  Font& fontFor(const QRawFont& raw);
  void textMode(bool on);
  bool writeFace(Face& face);

  QIODevice& m_out;
  double m_unitToPoint;  // device unit -> point
  qint64 m_written = 0;
  bool m_failed = false, m_embeddable = true;
  QString m_error;
  std::vector<qint64> m_offsets;  // by object number; 0: not written yet
  std::vector<int> m_pages;
  std::vector<std::unique_ptr<Face>> m_faces;
  std::vector<std::unique_ptr<Font>> m_fonts;
  QHash<QString, Font*> m_fontByKey;
  std::vector<std::pair<QRawFont, Font*>> m_fontByRaw;  // the painter's few fonts, found without a key
  std::vector<std::pair<qint64, int>> m_images;         // image cache key, object
  // The page being written.
  QByteArray m_content;
  double m_pageWidth = 0, m_pageHeight = 0;  // points
  bool m_inText = false;
  const Font* m_textFont = nullptr;
};

}  // namespace reportlib
