/*
 * Holds the standard Spanish descriptions of the layer's own error numbers and the two ways to
 * throw an rt::VbError. One way takes such a number with its standard description. The other takes
 * the number, description and source of a provider's error entry.
 */
#include "platform/adodb/AdoError.h"

#include "platform/adodb/AdoConstants.h"

namespace adodb {

const AdoError& Errors::Item(int index) const {
  // Indexes count from 0; any index outside the list throws 3265 with its standard text.
  if (index < 0 || index >= m_items.size()) raiseAdo(adErrItemNotFound);
  return m_items[index];
}

QString adoErrorDescription(qint32 number) {
  switch (number) {
    case adErrNoCurrentRecord:
      return QStringLiteral("BOF o EOF es True, o el registro actual se eliminó. La operación solicitada requiere un registro actual.");
    case adErrIllegalOperation: return QStringLiteral("No se permite la operación en este contexto.");
    case adErrFeatureNotAvailable:
      return QStringLiteral(
          "El Recordset actual no admite actualizaciones. Puede deberse a una limitación del proveedor o del tipo de bloqueo "
          "seleccionado.");
    case adErrItemNotFound:
      return QStringLiteral("No se encontró el elemento en la colección que corresponde al nombre o al ordinal solicitado.");
    case adErrInvalidArgument:
      return QStringLiteral("Los argumentos son del tipo incorrecto, están fuera del intervalo aceptable o están en conflicto entre sí.");
    case adErrObjectClosed: return QStringLiteral("No se permite la operación cuando el objeto está cerrado.");
    case adErrObjectOpen: return QStringLiteral("No se permite la operación cuando el objeto está abierto.");
    case adErrInvalidConnection:
      return QStringLiteral("No se puede usar la conexión para realizar esta operación. Está cerrada o no es válida en este contexto.");
    case adErrProviderNotFound: return QStringLiteral("No se encuentra el proveedor. Es posible que no esté instalado correctamente.");
    // Any number without a text of its own reads "Error no especificado", including provider
    // results.
    default: return QStringLiteral("Error no especificado");
  }
}

void raiseAdo(qint32 number, const QString& source) { throw rt::VbError(number, adoErrorDescription(number), source); }

// Only Number, Description and Source go into the thrown error; SQLState and NativeError are not
// carried.
void raiseProviderError(const AdoError& first) { throw rt::VbError(first.Number, first.Description, first.Source); }

}  // namespace adodb
