/*
 * Scans raw bytes for a line longer than the limit and turns the first one found into error 75 for
 * the file or string named by `where`.
 */
#include "platform/runtime/LineLimit.h"

#include "platform/runtime/ErrorRecord.h"

namespace rt {

qsizetype firstLongLine(QByteArrayView bytes, qsizetype limit) {
  qsizetype line = 1;
  qsizetype start = 0;
  // The loop runs one step past the end so a last line with no terminator is measured too.
  for (qsizetype i = 0; i <= bytes.size(); ++i) {
    if (i < bytes.size() && bytes[i] != '\n' && bytes[i] != '\r') continue;
    if (i - start > limit) return line;
    // CR LF ends one line, not two.
    if (i < bytes.size() && bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    start = i + 1;
    ++line;
  }
  return 0;
}

QString longLineMessage(const QString& where, qsizetype line) {
  return QStringLiteral("La línea %1 de %2 pasa de %3 bytes: no se lee").arg(line).arg(where).arg(kMaxLineBytes);
}

void checkLineLengths(QByteArrayView bytes, const QString& where) {
  if (const qsizetype line = firstLongLine(bytes)) throw VbError(ErrorRecord{errPathFileAccess, longLineMessage(where, line), QString()});
}

}  // namespace rt
