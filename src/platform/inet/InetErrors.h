#pragma once
#include <QString>

#include "platform/runtime/ErrorRanges.h"

namespace inet {

// Error numbers of the FTP layer, with the numbers the suite's callers and logs know them by.
enum InetError : qint32 {
  errFileNotFound = 2,
  errAccessDenied = 5,
  errWriteFault = 29,
  errReadFault = 30,
  errInvalidName = 123,
  errTimeout = 12002,
  errExtended = 12003,  // the server refused: its last reply is the text
  errInternal = 12004,
  errNameNotResolved = 12007,
  errLoginFailure = 12015,
  errCancelled = 12017,
  errNotConnected = 12019,
  errCannotConnect = 12029,
  errConnectionAborted = 12030,
  errInvalidCa = 12045,
  errTransferInProgress = 12110,
  errSecureChannel = 12157,
  // This layer's own (rt::kFtpErrors).
  errListingTooLarge = 20701,
  errActiveModeTls = 20702,
  errIncompleteUpload = 20703,
};
static_assert(rt::kFtpErrors.contains(errListingTooLarge) && rt::kFtpErrors.contains(errIncompleteUpload),
              "the FTP layer's own numbers stay in its range");

// The text of an error number ("" when the table has none).
QString errorText(qint32 code);

}  // namespace inet
