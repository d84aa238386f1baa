/*
 * File helpers. Existence checks require that the file opens for reading. Copies go through
 * rt::AtomicFile, a document is opened through Equipo, and names are made absolute against the
 * program folder.
 */
#include "startup/FileUtils.h"

#include <QFile>
#include <QFileInfo>

#include "platform/runtime/AtomicFile.h"
#include "platform/suite/AppPath.h"
#include "platform/suite/Equipo.h"
#include "platform/suite/Utilidades.h"

bool ExisteArchivo(const QString& Ruta) {
  // A folder fails isFile before any open is tried; the open then rejects a file that exists but
  // cannot be read.
  if (Ruta.isEmpty() || !QFileInfo(Ruta).isFile()) return false;
  QFile f(Ruta);
  return f.open(QIODevice::ReadOnly);
}

bool ExisteArchivoLimpio(const QString& Ruta) { return ExisteArchivo(QString(Ruta).remove(QLatin1Char('"'))); }

namespace {

// Shared by both CopiaArchivo overloads. Every failure before commit returns false, and the
// destination keeps its contents.
bool copia(const QString& Origen, rt::AtomicFile& target) {
  if (!ExisteArchivoLimpio(Origen)) return false;
  QFile source(QString(Origen).remove(QLatin1Char('"')));
  if (!source.open(QIODevice::ReadOnly)) return false;
  if (!target.open()) return false;
  // The file is read in 64 KiB blocks until read returns 0 at the end; a negative read is an
  // error.
  QByteArray block(1 << 16, Qt::Uninitialized);
  for (;;) {
    const qint64 n = source.read(block.data(), block.size());
    if (n < 0 || (n > 0 && !target.write(block.constData(), n))) return false;  // the copy is dropped
    if (n == 0) break;
  }
  return target.commit();  // the destination changes only now, all at once
}

}  // namespace

bool CopiaArchivo(const QString& Origen, const QString& Destino, int Modo) {
  rt::AtomicFile target(Destino, Modo);
  return copia(Origen, target);
}

bool CopiaArchivo(const QString& Origen, int Carpeta, const QString& Nombre, int Modo) {
  rt::AtomicFile target(Carpeta, Nombre, Modo);
  return copia(Origen, target);
}

void AbreArchivo(const QString& Ruta, bool Mostrar) {
  // The opener takes the path as one argument, so no quoting is needed around blanks.
  gEquipo().AbreDocumento(0, QString(), Ruta, QString(), QString(), Mostrar ? 6 : 0);
}

QString RutaCompleta(const QString& Nombre) {
  if (Nombre.size() <= 2) return QString();
  // A path is relative unless it starts with "/" or has ":" second. With no "." the name is a
  // folder: "informes" becomes the program folder + "informes/", while "datos.ini" gets no slash.
  const bool relative = Nombre[0] != QLatin1Char('/') && Nombre[1] != QLatin1Char(':');
  const qsizetype dot = Nombre.indexOf(QLatin1Char('.'));
  const QString inProgramFolder = gUtil().AgregaBarra(RutaAplicacion()) + Nombre;
  const QString full = relative ? inProgramFolder : Nombre;
  const bool folder = dot <= 0;
  return folder ? gUtil().AgregaBarra(full) : full;
}

bool TieneApostrofe(const QString& Texto) { return Texto.contains(QLatin1Char('\'')); }
