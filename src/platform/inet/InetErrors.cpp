/*
 * Turns the FTP layer's error numbers into the text users see and logs record. errorText maps each
 * number to a fixed Spanish message. errorLine wraps a number and a detail in the last-error form
 * and falls back to that message when no detail is given. notRegularDetail builds the detail for a
 * local file that is not a regular file.
 */
#include "platform/inet/InetErrors.h"

namespace inet {

// One table serves all three ranges: the system's numbers, WinInet's numbers and this layer's own.
QString errorText(qint32 code) {
  switch (code) {
    case errFileNotFound: return QStringLiteral("El sistema no puede encontrar el archivo especificado.");
    case errAccessDenied: return QStringLiteral("Acceso denegado.");
    case errWriteFault: return QStringLiteral("No se puede escribir en el archivo local.");
    case errReadFault: return QStringLiteral("No se puede leer el archivo local.");
    case errInvalidName: return QStringLiteral("El nombre de archivo o de directorio no es válido.");
    case errTimeout: return QStringLiteral("Se agotó el tiempo de espera de la operación.");
    case errExtended: return QStringLiteral("El servidor devolvió información de error extendida.");
    case errInternal: return QStringLiteral("Error interno.");
    case errNameNotResolved: return QStringLiteral("No se pudo resolver el nombre del servidor.");
    case errLoginFailure: return QStringLiteral("No se pudo iniciar la sesión en el servidor FTP.");
    case errCancelled: return QStringLiteral("La operación fue cancelada.");
    case errNotConnected: return QStringLiteral("No hay una conexión abierta con el servidor.");
    case errCannotConnect: return QStringLiteral("No se pudo establecer la conexión con el servidor.");
    case errConnectionAborted: return QStringLiteral("La conexión con el servidor se interrumpió.");
    case errInvalidCa: return QStringLiteral("El certificado del servidor no es válido o no es de confianza.");
    case errTransferInProgress: return QStringLiteral("Hay una transferencia FTP en curso.");
    case errSecureChannel: return QStringLiteral("No se pudo establecer un canal seguro (TLS) con el servidor.");
    case errListingTooLarge: return QStringLiteral("El listado del servidor supera el tamaño máximo (FtpLimiteListadoMB).");
    case errActiveModeTls: return QStringLiteral("el modo activo no admite TLS con este servidor; use el modo pasivo");
    case errIncompleteUpload: return QStringLiteral("El servidor no guardó el archivo completo.");
    case errInvalidSetting: return QStringLiteral("La configuración FTP no es válida.");
    case errNotRegularFile: return QStringLiteral("El archivo local no es un archivo común.");
    case errSizeUnknown: return QStringLiteral("El servidor no informa el tamaño del archivo: su listado muestra un enlace.");
    // Any number without a case gives an empty string, and errorLine then ends right after
    // "Message: ". That includes 0, the success value.
    default: return QString();
  }
}

// Example: label "Upload" with code 12002 and no detail gives "Upload error code: 12002 Message:
// Se agotó el tiempo de espera de la operación.". A non-empty detail, such as the server's reply,
// takes the place of that text.
QString errorLine(const QString& label, qint32 code, const QString& detail) {
  return label + QStringLiteral(" error code: ") + QString::number(code) + QStringLiteral(" Message: ") +
         (detail.isEmpty() ? errorText(code) : detail);
}

// Example: path "/tmp/x" and why "es una FIFO" give the errNotRegularFile text followed by "
// /tmp/x es una FIFO".
QString notRegularDetail(const QString& path, const QString& why) {
  return errorText(errNotRegularFile) + QLatin1Char(' ') + path + QLatin1Char(' ') + why;
}

}  // namespace inet
