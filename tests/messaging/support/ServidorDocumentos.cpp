/*
 * Stores the settings that send document uploads to a test FTP server. The customer code is saved
 * first through GrabaCfgQV, then each program setting in turn, and last the marker file is created
 * in the program folder.
 */
#include "messaging/support/ServidorDocumentos.h"

#include <QFile>
#include <utility>

#include "ftp/support/ServidorFtp.h"
#include "platform/suite/Equipo.h"
#include "platform/suite/ProgramConfig.h"
#include "startup/Configuracion.h"

bool ConfiguraServidorDocumentos(const testsupport::ServidorFtp& s, const QString& codigo, const QString& carpetaPrograma) {
  // Returns at the first setting that fails, and settings already stored stay stored.
  if (!GrabaCfgQV(QStringLiteral("FTP_CODIGOCTA"), rt::Value(codigo))) return false;
  const QList<std::pair<const char*, QString>> ajustes{{"DocumentosFtpUsuario", s.escritor},
                                                       {"DocumentosFtpClave", s.claveEscritor},
                                                       {"DocumentosFtpPuerto", QString::number(s.port)},
                                                       {"DocumentosServidorLan", s.host},
                                                       {"DocumentosServidorPublico", QStringLiteral("docs.zentora.example")},
                                                       {"DocumentosEquiposLan", QStringLiteral("OTRO,") + gEquipo().NombreEquipo()},
                                                       {"DocumentosHttps", QString()}};
  for (const auto& [clave, valor] : ajustes)
    if (!suite::ProgramConfig::setValue(QLatin1String(clave), valor)) return false;
  // Opening for writing creates the file or empties an existing one, and the result is whether
  // that open succeeded; the file closes when marcador goes out of scope.
  QFile marcador(carpetaPrograma + QStringLiteral("/radud.exe"));
  return marcador.open(QIODevice::WriteOnly);
}
