#pragma once
#include <QString>

#include "platform/runtime/ErrorRanges.h"

namespace inet {

// Error numbers of the FTP layer, with the numbers the suite's callers and logs know them by. They are the
// codes of its last-error text ("error code: N"), never raised: the system's own codes (fixed from outside,
// the same numbers as some run-time errors, which they never meet), WinInet's (rt::kInternetErrors) and this
// layer's own (rt::kFtpErrors).
enum InetError : qint32 {
  // The system's.
  errFileNotFound = 2,
  errAccessDenied = 5,
  errWriteFault = 29,
  errReadFault = 30,
  errInvalidName = 123,
  // WinInet's.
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
  errInvalidSetting = 20704,  // a setting that decides the connection's safety holds what it cannot take
  errNotRegularFile = 20705,  // the local file is a link, a folder, a FIFO, a socket or a device
  errSizeUnknown = 20706,     // the server gives no size and its listing shows a link
};
// The enumerators of each range, for the range checks (a new one goes into its table; the system's have no range).
inline constexpr InetError kEveryWinInetError[] = {
    errTimeout,      errExtended,      errInternal,          errNameNotResolved, errLoginFailure,       errCancelled,
    errNotConnected, errCannotConnect, errConnectionAborted, errInvalidCa,       errTransferInProgress, errSecureChannel,
};
inline constexpr InetError kEveryFtpError[] = {errListingTooLarge, errActiveModeTls,  errIncompleteUpload,
                                               errInvalidSetting,  errNotRegularFile, errSizeUnknown};
static_assert(rt::kInternetErrors.containsAll(kEveryWinInetError), "WinInet's numbers keep their range");
static_assert(rt::kFtpErrors.containsAll(kEveryFtpError), "the FTP layer's own numbers stay in its range");

// The text of an error number ("" when the table has none).
QString errorText(qint32 code);
// A failure as the FTP layer's last-error text and log lines give it: "<label> error code: <code> Message: "
// and `detail`, or the code's own text when there is none.
QString errorLine(const QString& label, qint32 code, const QString& detail = QString());
// The detail of errNotRegularFile: the code's text, the local path and what is there ("es una FIFO").
QString notRegularDetail(const QString& path, const QString& why);

}  // namespace inet
