/*
 * Opens a fully fetched result and serves it as a client-side recordset: `openFrom` loads columns
 * and row-major cells into `RecordsetData`, and every move and query works on that copy. `pos`
 * runs from -1 (BOF) to `rows` (EOF). Deleted rows are only flagged in `deleted`, so row indices,
 * and each cell at row * columns + column, never shift. Moves and reads that leave a row first
 * pass through `leaveEdit`, which saves any pending edit with `Update`. `Close` and `TakeCells`
 * reset the data, but the source, cursor type, lock type and connection are kept.
 */
#include "platform/adodb/Recordset.h"

#include "platform/adodb/AdoError.h"
#include "platform/adodb/Connection.h"
#include "platform/adodb/ConnectionCore.h"
#include "platform/adodb/RecordsetData.h"
#include "platform/adodb/SourceTable.h"

namespace adodb {

// ---- RecordsetData ----

void RecordsetData::requireOpen() const {
  if (state != adStateOpen) raiseAdo(adErrObjectClosed);
}

void RecordsetData::requireCurrent() const {
  requireOpen();
  // During AddNew the new row is not in `values` yet, so there is no stored row at `pos` to check;
  // the buffer is the current record.
  if (editMode == adEditAdd) return;
  if (pos < 0 || pos >= rows || deleted[static_cast<qsizetype>(pos)]) raiseAdo(adErrNoCurrentRecord);
}

rt::Value RecordsetData::current(int col) const {
  requireCurrent();
  // Changed columns are read from the buffer. During AddNew every column comes from the buffer,
  // and columns not yet set read as Null.
  if (editMode != adEditNone && changed[col]) return buffer[col];
  if (editMode == adEditAdd) return buffer[col];
  return cell(pos, col);
}

void RecordsetData::setValue(int col, const rt::Value& v) {
  requireOpen();
  // The lock type is checked before the current row, so a read-only recordset raises
  // feature-not-available even at EOF.
  if (lockType == adLockReadOnly || lockType == adLockUnspecified) raiseAdo(adErrFeatureNotAvailable);
  requireCurrent();
  // The first write on a row copies the whole row into the buffer, so unchanged columns keep their
  // read values; `changed` marks the columns `Update` will write.
  if (editMode == adEditNone) {
    editMode = adEditInProgress;
    buffer.resize(columns.size());
    changed.fill(0, columns.size());
    for (int c = 0; c < columns.size(); ++c) buffer[c] = cell(pos, c);
  }
  buffer[col] = v;
  changed[col] = 1;
}

// `source`, `cursorType`, `lockType` and `connection` are not cleared, so `Source()` and similar
// getters still answer after `Close`.
void RecordsetData::reset() {
  state = adStateClosed;
  columns.clear();
  firstOfName.clear();
  values.clear();
  deleted.clear();
  rows = live = pos = 0;
  editMode = adEditNone;
  buffer.clear();
  changed.clear();
  fieldObjects.clear();
}

// ---- Recordset ----

Recordset::Recordset() : d(std::make_unique<RecordsetData>()) {}
Recordset::~Recordset() = default;
// A moved-from recordset stays usable: closed, like a new one.
Recordset::Recordset(Recordset&& o) noexcept : d(std::move(o.d)) { o.d = std::make_unique<RecordsetData>(); }
Recordset& Recordset::operator=(Recordset&& o) noexcept {
  if (this != &o) {
    d = std::move(o.d);
    o.d = std::make_unique<RecordsetData>();
  }
  return *this;
}

void Recordset::openFrom(ResultSet result, const QString& source, Connection* connection, int cursorType, int lockType) {
  d->reset();
  d->source = source;
  d->cursorType = cursorType;
  d->lockType = lockType;
  // Only a weak reference is kept. Editing later locks it and raises when the connection is gone.
  d->connection = connection ? connection->core() : std::shared_ptr<ConnectionCore>();
  d->columns = std::move(result.columns);
  d->values = std::move(result.values);
  d->rows = result.rowCount;
  d->live = d->rows;
  d->deleted.fill(0, static_cast<qsizetype>(d->rows));
  d->pos = 0;
  // Marks the first column of each name, compared without letter case. For columns ID, Name, id
  // this gives 1, 1, 0.
  d->firstOfName.fill(1, d->columns.size());
  for (int i = 0; i < d->columns.size(); ++i) {
    d->fieldObjects.push_back(std::make_unique<Field>(d.get(), i));
    for (int j = 0; j < i && d->firstOfName[i]; ++j)
      if (d->columns[j].name.compare(d->columns[i].name, Qt::CaseInsensitive) == 0) d->firstOfName[i] = 0;
  }
  d->state = adStateOpen;
}

void Recordset::Open(const QString& source, Connection& activeConnection, int cursorType, int lockType, int options) {
  if (d->state != adStateClosed) raiseAdo(adErrObjectOpen);
  const std::shared_ptr<ConnectionCore> core = activeConnection.core();
  core->requireOpen();
  QString sql = source;
  const QString trimmed = source.trimmed();
  // A bare name becomes a table query: " Customers " gives "SELECT * FROM Customers". Text with a
  // space, line break or parenthesis is sent as it is, unless `adCmdTable` is passed.
  if (options == adCmdTable || (!trimmed.isEmpty() && !trimmed.contains(QLatin1Char(' ')) && !trimmed.contains(QLatin1Char('\r')) &&
                                !trimmed.contains(QLatin1Char('\n')) && !trimmed.contains(QLatin1Char('(')))) {
    sql = QStringLiteral("SELECT * FROM ") + trimmed;
  }
  BatchResult r = core->run(sql);
  // The first result with columns opens the recordset. When no statement returns columns, it stays
  // closed and nothing is raised here.
  for (ResultSet& rs : r.results) {
    if (rs.hasColumns()) {
      openFrom(std::move(rs), source, &activeConnection, cursorType, lockType);
      return;
    }
  }
}

void Recordset::Close() {
  d->requireOpen();
  // A pending edit must be cancelled before closing, because it is not saved here.
  if (d->editMode != adEditNone) raiseAdo(adErrIllegalOperation);
  d->reset();
}

int Recordset::State() const { return d->state; }

bool Recordset::Bof() const {
  d->requireOpen();
  // An empty recordset is at BOF and EOF at the same time.
  return d->live == 0 || d->pos < 0;
}

bool Recordset::Eof() const {
  d->requireOpen();
  return d->live == 0 || d->pos >= d->rows;
}

namespace {

// Walks in the step's direction past rows flagged deleted, clamping to -1 or `rows`. With deleted
// = 1,1,0, starting at 1 with step -1 gives -1.
qint64 nextLive(const RecordsetData& d, qint64 from, int step) {
  qint64 p = from;
  while (p >= 0 && p < d.rows && d.deleted[static_cast<qsizetype>(p)]) p += step;
  return p < 0 ? -1 : (p >= d.rows ? d.rows : p);
}

// Moving away saves the pending AddNew or edit to the database, so any move can raise what
// `Update` raises.
void leaveEdit(RecordsetData& d, Recordset& rs) {
  if (d.editMode != adEditNone) rs.Update();
}

}  // namespace

void Recordset::MoveFirst() {
  d->requireOpen();
  leaveEdit(*d, *this);
  // With no live rows this goes straight to EOF. Otherwise it goes to the first row not deleted.
  d->pos = d->live == 0 ? d->rows : nextLive(*d, 0, 1);
}

void Recordset::MoveLast() {
  d->requireOpen();
  leaveEdit(*d, *this);
  d->pos = d->live == 0 ? d->rows : nextLive(*d, d->rows - 1, -1);
}

void Recordset::MoveNext() {
  d->requireOpen();
  if (Eof()) raiseAdo(adErrNoCurrentRecord);
  leaveEdit(*d, *this);
  d->pos = nextLive(*d, d->pos + 1, 1);
}

void Recordset::MovePrevious() {
  d->requireOpen();
  if (Bof()) raiseAdo(adErrNoCurrentRecord);
  leaveEdit(*d, *this);
  d->pos = nextLive(*d, d->pos - 1, -1);
}

void Recordset::Move(qint64 n) {
  d->requireOpen();
  leaveEdit(*d, *this);
  const int step = n >= 0 ? 1 : -1;
  // Goes one live row at a time and raises only when a boundary is already reached and steps
  // remain. With 3 live rows at the first, Move(3) lands on EOF and Move(4) raises.
  for (qint64 i = 0; i != n; i += step) {
    if ((step > 0 && Eof()) || (step < 0 && Bof())) raiseAdo(adErrNoCurrentRecord);
    d->pos = nextLive(*d, d->pos + step, step);
  }
}

qint64 Recordset::RecordCount() const {
  d->requireOpen();
  return d->live;
}

qint64 Recordset::AbsolutePosition() const {
  d->requireOpen();
  if (Bof()) return d->live == 0 ? adPosEOF : adPosBOF;
  if (Eof()) return adPosEOF;
  // Counts live rows up to `pos`. With deleted = 0,1,0 and pos 2 the position is 2.
  qint64 n = 0;
  for (qint64 p = 0; p <= d->pos; ++p)
    if (!d->deleted[static_cast<qsizetype>(p)]) ++n;
  return n;
}

void Recordset::setAbsolutePosition(qint64 pos) {
  d->requireOpen();
  if (pos < 1 || pos > d->live) raiseAdo(adErrInvalidArgument);
  leaveEdit(*d, *this);
  // `pos` is 1-based among live rows, so deleted rows are skipped in the count.
  qint64 n = 0;
  for (qint64 p = 0; p < d->rows; ++p) {
    if (d->deleted[static_cast<qsizetype>(p)]) continue;
    if (++n == pos) {
      d->pos = p;
      return;
    }
  }
}

::adodb::Fields& Recordset::fields() {
  d->requireOpen();
  return d->fields;
}

int Recordset::EditMode() const {
  d->requireOpen();
  return d->editMode;
}

void Recordset::CancelUpdate() {
  d->requireOpen();
  if (d->editMode == adEditAdd && d->pos >= d->rows) d->pos = d->rows;
  // Drops the buffer without touching the database; rows already stored are unchanged.
  d->editMode = adEditNone;
  d->buffer.clear();
  d->changed.clear();
}

CellStore Recordset::TakeCells() {
  d->requireOpen();
  leaveEdit(*d, *this);
  // Deleted rows still sit in the store, so handing out the cells raises if any exist.
  if (d->live != d->rows) raiseAdo(adErrIllegalOperation);
  CellStore cells = std::move(d->values);
  d->reset();
  return cells;
}

QVector<QVector<rt::Value>> Recordset::GetRows(qint64 rows) {
  d->requireOpen();
  leaveEdit(*d, *this);
  // At EOF only a request for zero rows passes, and it returns empty columns.
  if (Eof() && rows != 0) raiseAdo(adErrNoCurrentRecord);
  QVector<QVector<rt::Value>> out(d->columns.size());
  qint64 taken = 0;
  while (!Eof() && (rows < 0 || taken < rows)) {
    // Output is column-major. With 2 columns and GetRows(2) from the first of 3 rows, `out` holds
    // two lists of 2 values, and `pos` ends on the third row.
    for (int c = 0; c < d->columns.size(); ++c) out[c].append(d->cell(d->pos, c));
    ++taken;
    d->pos = nextLive(*d, d->pos + 1, 1);
  }
  return out;
}

QString Recordset::Source() const { return d->source; }
int Recordset::CursorType() const { return d->cursorType; }
int Recordset::LockType() const { return d->lockType; }

QString Recordset::updateTable() const {
  d->requireOpen();
  QString table;
  // All columns must report the same base table, compared without case. Any column without one
  // drops to parsing `source`, and two different tables give "" with no fallback.
  for (const ColumnInfo& c : d->columns) {
    if (c.baseTable.isEmpty()) {
      table.clear();
      break;
    }
    if (table.isEmpty()) table = c.baseTable;
    else if (table.compare(c.baseTable, Qt::CaseInsensitive) != 0) return {};
  }
  if (!table.isEmpty()) return table;
  return sourceTable(d->source);
}

}  // namespace adodb
