/*
 * Maps run-time error numbers to their standard Spanish texts and builds the VbError exceptions
 * that raise and raisePathError throw. errorRecordOf turns any caught std::exception back into the
 * record form that the error dialogs read.
 */
#include "platform/runtime/ErrorRecord.h"

namespace rt {

QString errorDescription(qint32 number) {
  switch (number) {
    case errInvalidCall: return QStringLiteral("Llamada a procedimiento o argumento no válido");
    case errOverflow: return QStringLiteral("Desbordamiento");
    case errSubscript: return QStringLiteral("El subíndice está fuera del intervalo");
    case errTypeMismatch: return QStringLiteral("No coinciden los tipos");
    case errFileNotFound: return QStringLiteral("No se ha encontrado el archivo");
    case errPermissionDenied: return QStringLiteral("Permiso denegado");
    case errPathNotFound: return QStringLiteral("No se ha encontrado la ruta de acceso");
    case errObjectNotSet: return QStringLiteral("Variable de objeto o bloque With no establecida");
    case errInvalidNull: return QStringLiteral("Uso no válido de Null");
    // Every number without a case here gets this generic application-defined text, including
    // enumerated ones such as 52, 75, 440 and 481.
    default: return QStringLiteral("Error definido por la aplicación o por el objeto");
  }
}

ErrorRecord errorRecordOf(const std::exception& e) {
  if (const auto* vb = dynamic_cast<const VbError*>(&e)) return vb->record();
  // Any other exception becomes error 5, with its what() text decoded from the local 8-bit
  // encoding and with the default source.
  return ErrorRecord{errInvalidCall, QString::fromLocal8Bit(e.what()), QStringLiteral("Zentora")};
}

void raise(qint32 number, const QString& source) { throw VbError(number, errorDescription(number), source); }

void raisePathError(const QString& path, const QString& why) {
  throw VbError(errPathFileAccess,
                QStringLiteral("Error de acceso a la ruta o el archivo: ") + path + QStringLiteral(" (") + why + QLatin1Char(')'));
}

}  // namespace rt
