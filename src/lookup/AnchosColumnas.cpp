/*
 * Reads and rewrites the column-width file. lineas splits raw bytes into lines without CR, parte
 * splits a line into table and widths, LeeAnchosColumnas parses one table's '|'-separated widths,
 * and GrabaAnchosColumnas keeps every other line, appends the table's line, and replaces the file
 * under a lock file. The hook stored by setAntesDeReemplazar is passed on to
 * archivo_entero::reemplaza.
 */
#include "lookup/AnchosColumnas.h"

#include <QFile>
#include <QLockFile>

#include "lookup/ArchivoEntero.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/ErrorRecord.h"
#include "platform/runtime/Text1252.h"
#include "platform/suite/AppPath.h"
#include "platform/suite/Utilidades.h"

namespace {

const QString kArchivo = QStringLiteral("CONSULTASLEN.QVL");

std::function<void()>& antesDeReemplazar() {
  // A function-local static keeps the hook between calls; it stays empty until set.
  static std::function<void()> f;
  return f;
}

// A file written on the original platform may have any letter case.
QString ruta(const QString& carpeta) { return suite::findFileNoCase(carpeta, kArchivo); }

// The two fields of a line: each either in double quotes or bare up to the comma.
struct Linea {
  QString tabla, anchos;
};

// For `"T1", "10|20|"` the result is tabla T1 and anchos 10|20|. A bare field is trimmed, a quoted
// one is kept as written, and a missing closing quote takes the rest of the line.
Linea parte(const QString& linea) {
  Linea l;
  qsizetype i = 0;
  auto campo = [&](QString& destino) {
    while (i < linea.size() && linea[i] == QLatin1Char(' ')) ++i;
    if (i < linea.size() && linea[i] == QLatin1Char('"')) {
      const qsizetype fin = linea.indexOf(QLatin1Char('"'), i + 1);
      destino = linea.mid(i + 1, fin < 0 ? -1 : fin - i - 1);
      i = fin < 0 ? linea.size() : fin + 1;
      const qsizetype coma = linea.indexOf(QLatin1Char(','), i);
      i = coma < 0 ? linea.size() : coma + 1;
    } else {
      const qsizetype coma = linea.indexOf(QLatin1Char(','), i);
      destino = linea.mid(i, coma < 0 ? -1 : coma - i).trimmed();
      i = coma < 0 ? linea.size() : coma + 1;
    }
  };
  campo(l.tabla);
  campo(l.anchos);
  return l;
}

QList<QByteArray> lineas(const QByteArray& datos) {
  QList<QByteArray> r = datos.split('\n');
  // A final newline leaves an empty last element, which is dropped so no blank line is carried
  // over.
  if (!r.isEmpty() && r.last().isEmpty()) r.removeLast();
  for (QByteArray& l : r)
    if (l.endsWith('\r')) l.chop(1);
  return r;
}

}  // namespace

namespace anchos {
void setAntesDeReemplazar(std::function<void()> f) { antesDeReemplazar() = std::move(f); }
}  // namespace anchos

QString TextoAncho(double ancho) {
  // Rounding through float and 7 significant digits makes 0.1 print as 0.1, not float's
  // 0.100000001.
  const float simple = static_cast<float>(ancho);
  return rt::doubleToString(QString::number(simple, 'g', 7).toDouble());
}

QList<std::optional<double>> LeeAnchosColumnas(const QString& carpeta, QString& TablaConsulta, int columnas) {
  // A negative column count gives an empty list.
  QList<std::optional<double>> r(qMax(0, columnas));
  QFile f(ruta(carpeta));
  if (!f.exists()) return r;
  if (TablaConsulta.compare(QStringLiteral("Stk_ma_articulos"), Qt::CaseInsensitive) == 0)
    TablaConsulta = QStringLiteral("VT_MA_ARTICULOS");
  if (!f.open(QIODevice::ReadOnly)) return r;
  for (const QByteArray& bytes : lineas(f.readAll())) {
    const Linea l = parte(rt::fromWin1252(bytes));
    if (l.tabla.compare(TablaConsulta, Qt::CaseInsensitive) != 0) continue;
    QString resto = l.anchos;
    for (int i = 0; i < r.size(); ++i) {
      const qsizetype barra = resto.indexOf(QLatin1Char('|'));
      if (barra < 0) break;  // too few widths: the later columns keep theirs
      try {
        // TextoAMoneda reads the regional number format; a width it rejects ends that line.
        r[i] = gUtil().TextoAMoneda(resto.left(barra)).toDouble();
      } catch (const rt::VbError&) {
        break;
      }
      resto = resto.mid(barra + 1);
    }
  }
  return r;
}

void GrabaAnchosColumnas(const QString& carpeta, const QString& TablaConsulta, const QList<double>& anchos) {
  const QString archivo = ruta(carpeta);
  // Two windows closing at once must not lose each other's line.
  QLockFile cerrojo(archivo + QStringLiteral(".lock"));
  if (!cerrojo.tryLock(10000)) rt::raisePathError(archivo, QStringLiteral("el archivo está en uso"));

  QByteArray nuevo;
  for (const QByteArray& bytes : lineas(archivo_entero::lee(archivo)))
    if (parte(rt::fromWin1252(bytes)).tabla.compare(TablaConsulta, Qt::CaseInsensitive) != 0) nuevo += bytes + "\r\n";
  QString lista;
  for (double a : anchos) lista += TextoAncho(a) + QLatin1Char('|');
  // Every width gets a trailing '|', so {100, 250} is written as "T","100|250|".
  nuevo += rt::toWin1252(QLatin1Char('"') + TablaConsulta + QStringLiteral("\",\"") + lista + QStringLiteral("\"\r\n"));
  archivo_entero::reemplaza(archivo, nuevo, antesDeReemplazar());
}
