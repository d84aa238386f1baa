#pragma once
#include <QtGlobal>

#include "platform/runtime/ErrorRanges.h"

// The numbers callers compare against, with the values the original object model gave them.
namespace adodb {

enum ObjectState : int { adStateClosed = 0, adStateOpen = 1, adStateConnecting = 2, adStateExecuting = 4, adStateFetching = 8 };
enum CursorLocation : int { adUseServer = 2, adUseClient = 3 };
enum CursorType : int { adOpenUnspecified = -1, adOpenForwardOnly = 0, adOpenKeyset = 1, adOpenDynamic = 2, adOpenStatic = 3 };
enum LockType : int { adLockUnspecified = -1, adLockReadOnly = 1, adLockPessimistic = 2, adLockOptimistic = 3, adLockBatchOptimistic = 4 };
enum CommandOption : int { adCmdUnspecified = -1, adCmdText = 1, adCmdTable = 2, adExecuteNoRecords = 128 };
enum EditMode : int { adEditNone = 0, adEditInProgress = 1, adEditAdd = 2 };
enum Position : int { adPosUnknown = -1, adPosBOF = -2, adPosEOF = -3 };
enum SchemaKind : int { adSchemaColumns = 4, adSchemaTables = 20 };
enum IsolationLevel : int {
  adXactUnspecified = -1,
  adXactChaos = 16,
  adXactReadUncommitted = 256,
  adXactBrowse = 256,
  adXactReadCommitted = 4096,
  adXactCursorStability = 4096,
  adXactRepeatableRead = 65536,
  adXactSerializable = 1048576
};

// Field type numbers.
enum DataType : int {
  adEmpty = 0,
  adSmallInt = 2,
  adInteger = 3,
  adSingle = 4,
  adDouble = 5,
  adCurrency = 6,
  adDate = 7,
  adBSTR = 8,
  adBoolean = 11,
  adVariant = 12,
  adDecimal = 14,
  adTinyInt = 16,
  adUnsignedTinyInt = 17,
  adBigInt = 20,
  adGUID = 72,
  adBinary = 128,
  adChar = 129,
  adWChar = 130,
  adNumeric = 131,
  adDBDate = 133,
  adDBTime = 134,
  adDBTimeStamp = 135,
  adVarChar = 200,
  adLongVarChar = 201,
  adVarWChar = 202,
  adLongVarWChar = 203,
  adVarBinary = 204,
  adLongVarBinary = 205
};

// Error numbers raised by the layer itself (no entry in Connection::Errors()).
enum AdoErrorNumber : qint32 {
  adErrNoCurrentRecord = 3021,      // BOF or EOF is True, or the current record was deleted
  adErrIllegalOperation = 3219,     // operation not allowed in this context (e.g. Close with a pending edit)
  adErrFeatureNotAvailable = 3251,  // the recordset does not support this (e.g. AddNew on read-only)
  adErrItemNotFound = 3265,         // no field of that name or index
  adErrInvalidArgument = 3001,
  adErrObjectClosed = 3704,       // operation not allowed when the object is closed
  adErrObjectOpen = 3705,         // operation not allowed when the object is open
  adErrInvalidConnection = 3709,  // the connection cannot be used: closed or invalid
  adErrProviderNotFound = 3706,
};
// Every enumerator above, for the range check (a new one goes into both).
inline constexpr AdoErrorNumber kEveryAdoErrorNumber[] = {
    adErrNoCurrentRecord, adErrIllegalOperation, adErrFeatureNotAvailable, adErrItemNotFound,     adErrInvalidArgument,
    adErrObjectClosed,    adErrObjectOpen,       adErrInvalidConnection,   adErrProviderNotFound,
};
static_assert(rt::kDataAccessErrors.containsAll(kEveryAdoErrorNumber), "the layer's own errors stay inside the data-access range");

// Provider result numbers (negative as 32-bit integers, the way callers see them in an error's Number).
constexpr qint32 hresult(quint32 v) { return static_cast<qint32>(v); }
constexpr qint32 E_FAIL_ = hresult(0x80004005u);                  // general failure, lost link
constexpr qint32 DB_E_ERRORSINCOMMAND = hresult(0x80040E14u);     // syntax and most statement errors
constexpr qint32 DB_E_INTEGRITYVIOLATION = hresult(0x80040E2Fu);  // unique key, foreign key, not null
constexpr qint32 DB_E_NOTABLE = hresult(0x80040E37u);             // no such table or view
constexpr qint32 DB_E_CANTLOCATEROW = hresult(0x80040E38u);       // update/delete found no row to change
constexpr qint32 DB_E_ABORTLIMITREACHED = hresult(0x80040E31u);   // time-out expired
constexpr qint32 DB_E_DATAOVERFLOW = hresult(0x80040E57u);        // string or binary data would be truncated
constexpr qint32 DB_S_NORESULT = 265929;                          // notice: the command returned no result

// Native numbers of the SQL Server family that the sqlite backend reports for the same conditions.
enum NativeError : qint32 {
  nativeTruncation = 8152,
  nativeUniqueKey = 2627,
  nativeForeignKey = 547,
  nativeNotNull = 515,
  nativeSyntax = 102,
  nativeNoSuchObject = 208,
  nativeNoSuchColumn = 207,
  nativeLockTimeout = 1222,
  nativeCannotOpenDatabase = 4060,
  nativeStatementTerminated = 3621,
  nativeLinkFailure = 10054,
  nativeReadOnlyDatabase = 3906,
  nativeDiskFull = 1105,
  nativeLoginFailed = 18456,
  nativeInvalidCollation = 448,
  nativeCommitWithoutBegin = 3902,
  nativeRollbackWithoutBegin = 3903
};

// The SQL text a connection understands: SqlServer (sent as written), Sqlite (the SQL Server text the program
// writes is translated; also a SQLite database reached through ODBC), Oracle, Other (any other ODBC database).
enum class Dialect { SqlServer, Sqlite, Oracle, Other };

}  // namespace adodb
