/*
 * Reads single values from INI files: resolve turns a name into a path matched without regard to
 * case, and LeeIni reads the whole file, decodes it as UTF-8 or Windows-1252, and scans it line by
 * line for the key inside the first section of that name. gIni hands out one shared reader, which
 * keeps no state.
 */
#include "platform/suite/ArchivoIni.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include "platform/runtime/LineLimit.h"
#include "platform/runtime/Text1252.h"
#include "platform/suite/AppPath.h"

namespace {

QString decode(const QByteArray& bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8);
  const QString text = utf8.decode(bytes);
  // Any invalid UTF-8 sequence makes the whole file read as Windows-1252, so a file mixing both
  // encodings is read entirely as Windows-1252.
  if (!utf8.hasError()) return text;
  return rt::fromWin1252(bytes);
}

QString unquote(const QString& v) {
  // Only matching quotes at both ends are removed, and only once: 'a' gives a, while "a' stays as
  // it is.
  if (v.size() >= 2 && (v.front() == QLatin1Char('"') || v.front() == QLatin1Char('\'')) && v.back() == v.front())
    return v.mid(1, v.size() - 2);
  return v;
}

}  // namespace

QString ArchivoIni::resolve(const QString& Archivo) {
  const QString name = Archivo.trimmed();
  if (name.isEmpty()) return QString();
  // A bare name such as "zen.ini" is looked up in the program folder; a name with '/' is looked up
  // in its own folder, with only the file name matched without regard to case.
  if (!name.contains(QLatin1Char('/'))) return suite::findFileNoCase(RutaAplicacion(), name);
  const QFileInfo fi(name);
  return suite::findFileNoCase(fi.path(), fi.fileName());
}

QString ArchivoIni::LeeIni(const QString& Archivo, const QString& Seccion, const QString& Clave, const QString& Defecto,
                           QString* Valor) const {
  QString result = Defecto;
  QFile file(resolve(Archivo));
  if (!Archivo.trimmed().isEmpty() && file.open(QIODevice::ReadOnly)) {
    const QByteArray bytes = file.readAll();
    rt::checkLineLengths(bytes, file.fileName());
    const QString text = decode(bytes);
    const QString section = Seccion.trimmed();
    const QString key = Clave.trimmed();
    bool inSection = false;
    bool sectionSeen = false;
    for (const QString& raw : text.split(QLatin1Char('\n'))) {
      const QString line = raw.trimmed();
      if (line.startsWith(QLatin1Char('['))) {
        const int close = line.indexOf(QLatin1Char(']'));
        // A header without ']' takes the rest of the line as its name: "[Datos" names Datos.
        const QString name = line.mid(1, close < 0 ? -1 : close - 1).trimmed();
        // The next header after the wanted section stops the scan, and sectionSeen keeps a later
        // section of the same name from being entered.
        if (inSection) break;  // only the first section of that name counts
        inSection = !sectionSeen && name.compare(section, Qt::CaseInsensitive) == 0;
        sectionSeen = sectionSeen || inSection;
        continue;
      }
      if (!inSection || line.isEmpty() || line.startsWith(QLatin1Char(';'))) continue;
      const int eq = line.indexOf(QLatin1Char('='));
      // The key is whatever precedes the first '=', so "a=b=c" gives key a with value "b=c".
      if (eq < 0) continue;
      if (line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0) {
        result = unquote(line.mid(eq + 1).trimmed());
        break;
      }
    }
  }
  // Valor receives the same text as the return, the default included.
  if (Valor) *Valor = result;
  return result;
}

ArchivoIni& gIni() {
  static ArchivoIni instance;
  return instance;
}
