#include "platform/adodb/AdoError.h"

#include "platform/adodb/AdoConstants.h"

namespace adodb {

const AdoError& Errors::Item(int index) const {
  if (index < 0 || index >= m_items.size()) raiseAdo(adErrItemNotFound);
  return m_items[index];
}

QString adoErrorDescription(qint32 number) {
  switch (number) {
    case adErrNoCurrentRecord:
      return QStringLiteral(
          "Either BOF or EOF is True, or the current record has been deleted. Requested operation requires a current record.");
    case adErrIllegalOperation: return QStringLiteral("Operation is not allowed in this context.");
    case adErrFeatureNotAvailable:
      return QStringLiteral(
          "Current Recordset does not support updating. This may be a limitation of the provider, or of the selected locktype.");
    case adErrItemNotFound: return QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal.");
    case adErrInvalidArgument:
      return QStringLiteral("Arguments are of the wrong type, are out of acceptable range, or are in conflict with one another.");
    case adErrObjectClosed: return QStringLiteral("Operation is not allowed when the object is closed.");
    case adErrObjectOpen: return QStringLiteral("Operation is not allowed when the object is open.");
    case adErrInvalidConnection:
      return QStringLiteral("The connection cannot be used to perform this operation. It is either closed or invalid in this context.");
    case adErrProviderNotFound: return QStringLiteral("Provider cannot be found. It may not be properly installed.");
    default: return QStringLiteral("Unspecified error");
  }
}

void raiseAdo(qint32 number, const QString& source) { throw rt::VbError(number, adoErrorDescription(number), source); }

void raiseProviderError(const AdoError& first) { throw rt::VbError(first.Number, first.Description, first.Source); }

}  // namespace adodb
