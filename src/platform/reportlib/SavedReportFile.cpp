/*
 * Serializes a report document tree with QDataStream: magic bytes, a version number, then
 * recursively each document's definition source and name, formulas, print time, column names, row
 * count, typed cell values and subreport count. Reading follows the same order. It checks the
 * stream status and a bound after each count and fails through bad() once data runs short or a
 * count is out of range. A document is fully built before the subreports that follow it in the
 * stream are read.
 */
#include "platform/reportlib/SavedReportFile.h"

#include <QDataStream>
#include <QFile>

#include "platform/reportlib/OutputFile.h"
#include "platform/reportlib/ReportDocument.h"
#include "platform/reportlib/ReportErrors.h"

namespace reportlib {
namespace {

const QByteArray kMagic("ZENRPT");
constexpr quint16 kVersion = 1;
// Depths 0 to 4 are read, so a tree holds at most five levels.
constexpr int kMaxDepth = 4;
constexpr quint32 kMaxColumns = 4096;

void writeValue(QDataStream& s, const rt::Value& v) {
  // A type tag byte, then its payload. Empty and Null have no payload.
  s << quint8(v.type());
  switch (v.type()) {
    case rt::Value::Type::Empty:
    case rt::Value::Type::Null: break;
    case rt::Value::Type::Bool: s << quint8(v.asBool()); break;
    case rt::Value::Type::Int: s << v.asInt(); break;
    case rt::Value::Type::Double: s << v.asDouble(); break;
    case rt::Value::Type::Currency: s << qint64(v.asCurrency().raw()); break;
    case rt::Value::Type::Text: s << v.asText(); break;
    case rt::Value::Type::Date: s << v.asDate(); break;
  }
}

bool readValue(QDataStream& s, rt::Value* v) {
  quint8 type = 0;
  s >> type;
  // An unknown tag returns false. The status check afterwards catches a payload that was cut
  // short.
  switch (rt::Value::Type(type)) {
    case rt::Value::Type::Empty: *v = rt::Value(); break;
    case rt::Value::Type::Null: *v = rt::Value::null(); break;
    case rt::Value::Type::Bool: {
      quint8 b;
      s >> b;
      *v = rt::Value(b != 0);
      break;
    }
    case rt::Value::Type::Int: {
      qint64 i;
      s >> i;
      *v = rt::Value(i);
      break;
    }
    case rt::Value::Type::Double: {
      double d;
      s >> d;
      *v = rt::Value(d);
      break;
    }
    case rt::Value::Type::Currency: {
      qint64 r;
      s >> r;
      *v = rt::Value(rt::Currency::fromRaw(r));
      break;
    }
    case rt::Value::Type::Text: {
      QString t;
      s >> t;
      *v = rt::Value(t);
      break;
    }
    case rt::Value::Type::Date: {
      QDateTime d;
      s >> d;
      *v = rt::Value(d);
      break;
    }
    default: return false;
  }
  return s.status() == QDataStream::Ok;
}

void writeDocument(QDataStream& s, const ReportDocument& doc) {
  // The field order here must match readDocument exactly.
  s << doc.definition().source << doc.definition().name;
  const QList<FormulaAssignment> formulas = doc.formulas().all();
  s << quint32(formulas.size());
  for (const FormulaAssignment& f : formulas) s << f.name << f.value;
  s << doc.printed();
  const ReportRows& rows = doc.rows();
  s << rows.columns << qint64(rows.rowCount);
  for (qint64 i = 0; i < rows.values.size(); ++i) writeValue(s, rows.values.at(i));
  s << quint32(doc.subreports().size());
  for (const auto& sub : doc.subreports()) writeDocument(s, *sub);
}

std::shared_ptr<ReportDocument> readDocument(QDataStream& s, const QString& path, int depth) {
  auto bad = [&path]() -> std::shared_ptr<ReportDocument> {
    fail(errReportDefinition, QStringLiteral("El archivo %1 no es un reporte guardado válido").arg(path));
  };
  if (depth > kMaxDepth) return bad();
  QByteArray source;
  QString name;
  s >> source >> name;
  quint32 formulaCount = 0;
  s >> formulaCount;
  // More than 10000 formulas counts as damage.
  if (s.status() != QDataStream::Ok || formulaCount > 10000) return bad();
  FormulaValues formulas;
  for (quint32 i = 0; i < formulaCount; ++i) {
    QString n, v;
    s >> n >> v;
    if (s.status() != QDataStream::Ok) return bad();
    formulas.set(n, v);
  }
  QDateTime printed;
  ReportRows rows;
  // The column list is read name by name: a stream list reserves its stored count up front, and a damaged
  // count would ask for gigabytes.
  quint32 columnCount = 0;
  s >> printed >> columnCount;
  // Zero columns is rejected as well, which keeps the division below from dividing by zero.
  if (s.status() != QDataStream::Ok || columnCount == 0 || columnCount > kMaxColumns) return bad();
  for (quint32 i = 0; i < columnCount; ++i) {
    QString c;
    s >> c;
    if (s.status() != QDataStream::Ok) return bad();
    rows.columns << c;
  }
  s >> rows.rowCount;
  // rowCount × columns may not exceed 2^31. With 4096 columns that allows at most 524288 rows.
  if (s.status() != QDataStream::Ok || rows.rowCount < 0 || rows.rowCount > (qint64(1) << 31) / rows.columns.size()) return bad();
  // The stored definition is parsed again and must find every field it uses among the stored
  // columns, just as a run checks fresh rows.
  ReportDefinition definition = ReportDefinition::fromJson(source, name);
  for (const QString& f : definition.usedFields())
    if (rows.columnOf(f) < 0) return bad();
  const qint64 total = rows.rowCount * rows.columns.size();
  for (qint64 i = 0; i < total; ++i) {
    rt::Value v;
    if (!readValue(s, &v)) return bad();
    rows.values.append(v);
  }
  quint32 subCount = 0;
  s >> subCount;
  // At most 16 subreports per document.
  if (s.status() != QDataStream::Ok || subCount > 16) return bad();
  auto doc = std::make_shared<ReportDocument>(std::move(definition), std::move(formulas), std::move(rows), printed);
  for (quint32 i = 0; i < subCount; ++i) doc->addSubreport(readDocument(s, path, depth + 1));
  return doc;
}

}  // namespace

void writeSavedReport(const ReportDocument& doc, const QString& path) {
  OutputFile out(path);
  {
    QDataStream s(&out);
    // Both sides fix the same stream version so that values are encoded alike.
    s.setVersion(QDataStream::Qt_6_4);
    // The magic is written raw, without a length prefix, so isSavedReport can compare the first
    // six bytes directly.
    s.writeRawData(kMagic.constData(), int(kMagic.size()));
    s << kVersion;
    writeDocument(s, doc);
    // The inner scope ends the stream before commit. A stream error cancels the output first.
    if (s.status() != QDataStream::Ok) out.cancel();
  }
  out.commit();
}

bool isSavedReport(const QString& path) {
  QFile f(path);
  // True only when the file opens and its first bytes equal the magic. A shorter file reads fewer
  // bytes and does not match.
  return f.open(QIODevice::ReadOnly) && f.read(kMagic.size()) == kMagic;
}

std::shared_ptr<ReportDocument> readSavedReport(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) fail(errReportNotFound, QStringLiteral("No se encontró el reporte %1").arg(path));
  if (f.read(kMagic.size()) != kMagic) fail(errReportDefinition, QStringLiteral("El archivo %1 no es un reporte guardado").arg(path));
  QDataStream s(&f);
  s.setVersion(QDataStream::Qt_6_4);
  quint16 version = 0;
  s >> version;
  // Any version other than 1 fails before the document is read.
  if (version != kVersion)
    fail(errReportDefinition, QStringLiteral("El reporte guardado %1 es de una versión desconocida (%2)").arg(path).arg(version));
  return readDocument(s, path, 0);
}

}  // namespace reportlib
