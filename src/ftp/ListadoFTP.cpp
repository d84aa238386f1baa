#include "ftp/ListadoFTP.h"

#include <QRegularExpression>

#include <algorithm>

#include "ftp/modFTP.h"
#include "platform/inet/FtpListing.h"

namespace ftp {

void LlenaListado(cDirList& lista, const QByteArray& respuesta, bool mlsd, const QString& patron, const QDateTime& ahora) {
  const bool todos = patron.isEmpty() || patron == QLatin1String("*") || patron == QLatin1String("*.*");
  const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(todos ? QStringLiteral("*") : patron),
                              QRegularExpression::CaseInsensitiveOption);
  // Room for one entry a line, made once (a line holds at least 16 bytes to count: a reply of short lines that
  // are no entries reserves nothing it would not use).
  lista.reserve(lista.Count() + std::min(respuesta.count('\n') + 1, respuesta.size() / 16));
  inet::forEachEntry(respuesta, mlsd, ahora, [&](inet::FtpEntry& e) {
    if (!todos && !re.match(e.name).hasMatch()) return true;
    const quint32 attr = e.directory ? cDirList::attrDirectory : (e.readOnly ? cDirList::attrReadOnly : cDirList::attrNormal);
    const QDateTime when = FechaDeListado(e.modified);
    lista.Add(attr, when, when, when, e.size, std::move(e.name));
    return true;
  });
}

}  // namespace ftp
