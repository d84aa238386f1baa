#include "platform/reportlib/TextWrap.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QRegularExpression>
#include <memory>

#include "platform/reportlib/ResolutionDevice.h"

namespace reportlib {
namespace {

// Fine enough that hinting no longer moves a break; the outputs draw at 300 to 600 dpi.
constexpr int kDpi = 1200;

const QFontMetricsF& metricsOf(double pointSize, bool bold) {
  thread_local ResolutionDevice device(kDpi);
  thread_local QHash<quint32, std::shared_ptr<QFontMetricsF>> cache;
  const quint32 key = quint32(pointSize * 10) * 2 + (bold ? 1 : 0);
  auto it = cache.find(key);
  if (it == cache.end()) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    it = cache.insert(key, std::make_shared<QFontMetricsF>(font, &device));
  }
  return *it.value();
}

}  // namespace

double lineHeightMm(double pointSize, bool bold) { return metricsOf(pointSize, bold).height() / kDpi * 25.4; }

QStringList wrapLines(const QString& text, double pointSize, bool bold, double widthMm) {
  static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
  const QFontMetricsF& m = metricsOf(pointSize, bold);
  const double limit = widthMm / 25.4 * kDpi;
  const auto fits = [&](const QString& s) { return m.horizontalAdvance(s) <= limit; };
  QStringList out;
  for (const QString& paragraph : text.split(breaks)) {
    QString line;
    for (const QString& word : paragraph.split(u' ', Qt::SkipEmptyParts)) {
      const QString joined = line.isEmpty() ? word : line + u' ' + word;
      if (fits(joined)) {
        line = joined;
        continue;
      }
      if (!line.isEmpty()) out << line;
      line = word;
      if (fits(word)) continue;
      // A word wider than the line: as many characters a line as fit (at least one), measured one by one,
      // so that a long word costs its length.
      qsizetype start = 0;
      double width = 0;
      for (qsizetype k = 0; k < word.size(); ++k) {
        const double advance = m.horizontalAdvance(word[k]);
        if (k > start && width + advance > limit) {
          out << word.mid(start, k - start);
          start = k;
          width = 0;
        }
        width += advance;
      }
      line = word.mid(start);
    }
    out << line;  // an empty paragraph keeps its empty line
  }
  while (!out.isEmpty() && out.first().isEmpty()) out.removeFirst();
  while (!out.isEmpty() && out.last().isEmpty()) out.removeLast();
  return out;
}

}  // namespace reportlib
