#include "ftp/ListadoFTP.h"

#include <QRegularExpression>

#include "ftp/modFTP.h"
#include "platform/inet/FtpListing.h"

namespace ftp {

void LlenaListado(cDirList& lista, const QByteArray& respuesta, bool mlsd, const QString& patron, const QDateTime& ahora) {
  const bool todos = patron.isEmpty() || patron == QLatin1String("*") || patron == QLatin1String("*.*");
  const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(todos ? QStringLiteral("*") : patron),
                              QRegularExpression::CaseInsensitiveOption);
  inet::forEachEntry(respuesta, mlsd, ahora, [&](inet::FtpEntry& e) {
    if (!todos && !re.match(e.name).hasMatch()) return true;
    const quint32 attr = e.directory ? cDirList::attrDirectory : (e.readOnly ? cDirList::attrReadOnly : cDirList::attrNormal);
    const QDateTime when = FechaDeListado(e.modified);
    lista.Add(attr, when, when, when, e.size, std::move(e.name));
    return true;
  });
}

}  // namespace ftp
