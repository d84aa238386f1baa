#pragma once
#include <QString>
#include <QVector>
#include <memory>

#include "platform/adodb/AdoConstants.h"
#include "platform/adodb/CellStore.h"
#include "platform/adodb/Field.h"
#include "platform/runtime/Value.h"

namespace adodb {

class Connection;
struct RecordsetData;
struct ResultSet;

// A client-side recordset: the whole result is fetched when it opens. Moves, record count and position work
// whatever cursor type was asked. AddNew / Update / Delete become parameterised INSERT / UPDATE / DELETE on
// the one table the query reads (its primary key, else all original values, locate the row).
// The connection must stay alive while the recordset is edited; a recordset whose connection is gone raises 3709.
class Recordset {
 public:
  Recordset();
  ~Recordset();
  Recordset(Recordset&&) noexcept;
  Recordset& operator=(Recordset&&) noexcept;
  Recordset(const Recordset&) = delete;
  Recordset& operator=(const Recordset&) = delete;

  // Runs source (SQL text, or a bare table name) on the connection. Raises 3705 when open, 3709 when the
  // connection is not open; provider errors fill the connection's Errors() and raise.
  void Open(const QString& source, Connection& activeConnection, int cursorType = adOpenForwardOnly, int lockType = adLockReadOnly,
            int options = adCmdUnspecified);
  // Raises 3704 when already closed, 3219 while an edit is pending (CancelUpdate first).
  void Close();
  int State() const;

  bool Bof() const;
  bool Eof() const;
  void MoveFirst();
  void MoveLast();
  void MoveNext();      // raises 3021 at EOF
  void MovePrevious();  // raises 3021 at BOF
  void Move(qint64 n);
  qint64 RecordCount() const;       // -1 when closed is an error: raises 3704
  qint64 AbsolutePosition() const;  // 1-based, or adPosBOF / adPosEOF
  void setAbsolutePosition(qint64 pos);

  ::adodb::Fields& fields();
  Field& Fields(int index) { return fields().Item(index); }
  Field& Fields(const QString& name) { return fields().Item(name); }
  Field& operator()(const QString& name) { return fields().Item(name); }
  Field& operator()(int index) { return fields().Item(index); }

  void AddNew();
  void Update();  // saves the pending AddNew or edit
  void CancelUpdate();
  void Delete();  // deletes the current row in the database and in the recordset
  int EditMode() const;

  // Rows from the current one on, as [field][row] like the original array; moves past the rows read.
  // rows < 0 reads to the end.
  QVector<QVector<rt::Value>> GetRows(qint64 rows = -1);
  // Moves every fetched row out, row-major (Fields().Count() cells a row), and closes the recordset: a
  // reader that keeps all the rows needs no second copy. The rows must not have been edited or deleted.
  CellStore TakeCells();

  QString Source() const;
  int CursorType() const;
  int LockType() const;
  int CursorLocation() const { return adUseClient; }
  // The table AddNew/Update/Delete write to ("" when the query reads several tables or none).
  QString updateTable() const;

  // Opens over rows already fetched (schema rowsets, Execute results). Internal use.
  void openFrom(ResultSet result, const QString& source, Connection* connection, int cursorType, int lockType);

 private:
  std::unique_ptr<RecordsetData> d;
};

}  // namespace adodb
