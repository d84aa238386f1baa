// AddNew / Update / Delete of a client-side recordset, written as parameterised statements on its table.
#include "platform/adodb/AdoError.h"
#include "platform/adodb/ConnectionCore.h"
#include "platform/adodb/Recordset.h"
#include "platform/adodb/RecordsetData.h"

namespace adodb {

namespace {

// Checks in order: open, writable lock type, connection still alive, connection open. The returned
// pointer keeps the connection alive for the whole call.
std::shared_ptr<ConnectionCore> writableConnection(RecordsetData& d) {
  d.requireOpen();
  if (d.lockType == adLockReadOnly || d.lockType == adLockUnspecified) raiseAdo(adErrFeatureNotAvailable);
  std::shared_ptr<ConnectionCore> core = d.connection.lock();
  if (!core) raiseAdo(adErrInvalidConnection);
  core->requireOpen();
  return core;
}

// Uses the base column when the driver reports one, so aliased columns are written under their
// real name.
QString columnName(const ColumnInfo& c) { return c.baseColumn.isEmpty() ? c.name : c.baseColumn; }

// These long, binary and floating-point types are left out of the fallback WHERE clause that
// matches on every original value.
bool locatable(const ColumnInfo& c) {
  return c.type != adLongVarBinary && c.type != adVarBinary && c.type != adBinary && c.type != adLongVarChar && c.type != adLongVarWChar &&
         c.type != adDouble && c.type != adSingle;
}

// "WHERE" part that finds the current row: its primary key, else every comparable original value.
QString locateRow(RecordsetData& d, ConnectionCore& core, const QString& table, QVector<rt::Value>* params) {
  QVector<int> keyCols;
  for (const QString& k : core.backend->primaryKey(table)) {
    int found = -1;
    for (int c = 0; c < d.columns.size(); ++c)
      if (columnName(d.columns[c]).compare(k, Qt::CaseInsensitive) == 0) found = c;
    // If any key column is missing from the recordset, the whole key is dropped for the all-values
    // fallback. If a name matches twice, the later column is used.
    if (found < 0) {
      keyCols.clear();
      break;
    }
    keyCols.append(found);
  }
  if (keyCols.isEmpty())
    for (int c = 0; c < d.columns.size(); ++c)
      if (locatable(d.columns[c])) keyCols.append(c);
  QStringList parts;
  for (int c : keyCols) {
    const rt::Value v = d.cell(d.pos, c);
    const QString name = core.backend->quoteIdentifier(columnName(d.columns[c]));
    // Null or Empty values use IS NULL, since "= ?" never matches NULL in SQL. Values come from
    // the stored row, not the buffer, so the row is found as it was read.
    if (v.isNull() || v.isEmpty()) {
      parts << name + QStringLiteral(" IS NULL");
    } else {
      parts << name + QStringLiteral(" = ?");
      params->append(v);
    }
  }
  return parts.join(QStringLiteral(" AND "));
}

// The row changed or went away since it was read: the update or delete found nothing to act on.
[[noreturn]] void rowNotFound(ConnectionCore& core) {
  const AdoError e{
      DB_E_CANTLOCATEROW,
      QStringLiteral("No se encuentra la fila para actualizarla. Es posible que algunos valores hayan cambiado desde la última lectura."),
      QStringLiteral("ADODB.Recordset"), QStringLiteral("HY000"), 0};
  // The error goes into the connection's Errors before raising, like provider errors.
  core.errors.Append(e);
  raiseProviderError(e);
}

QString requireTable(Recordset& rs) {
  const QString table = rs.updateTable();
  if (table.isEmpty()) raiseAdo(adErrFeatureNotAvailable);
  return table;
}

}  // namespace

void Recordset::AddNew() {
  // Checked first, so a read-only recordset raises before a pending edit is saved.
  writableConnection(*d);
  if (d->editMode != adEditNone) Update();
  d->editMode = adEditAdd;
  d->buffer = QVector<rt::Value>(d->columns.size(), rt::Value::null());
  d->changed.fill(0, d->columns.size());
}

void Recordset::Update() {
  std::shared_ptr<ConnectionCore> core = writableConnection(*d);
  // Even with nothing pending, a read-only or disconnected recordset raises above.
  if (d->editMode == adEditNone) return;
  const QString table = requireTable(*this);
  const QString quotedTable = core->backend->quoteIdentifier(table);
  QVector<rt::Value> params;
  QStringList names;
  // Changed columns in column order give both the names and the first parameters. For changed Name
  // and Qty: INSERT INTO t (Name,Qty) VALUES (?,?).
  for (int c = 0; c < d->columns.size(); ++c) {
    if (!d->changed[c]) continue;
    names << core->backend->quoteIdentifier(columnName(d->columns[c]));
    params.append(d->buffer[c]);
  }
  if (d->editMode == adEditAdd) {
    QString sql;
    if (names.isEmpty()) {
      sql = QStringLiteral("INSERT INTO ") + quotedTable + QStringLiteral(" DEFAULT VALUES");
    } else {
      QStringList marks;
      for (int i = 0; i < names.size(); ++i) marks << QStringLiteral("?");
      sql = QStringLiteral("INSERT INTO ") + quotedTable + QStringLiteral(" (") + names.join(QLatin1Char(',')) +
            QStringLiteral(") VALUES (") + marks.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    core->run(sql, params);
    // The local copy of the new row holds only the buffer, so columns filled by database defaults
    // read Null here. `pos` moves to the new row.
    for (int c = 0; c < d->columns.size(); ++c) d->values.append(d->buffer[c]);
    d->deleted.append(0);
    d->pos = d->rows;
    ++d->rows;
    ++d->live;
  } else {
    if (!names.isEmpty()) {
      QStringList sets;
      for (const QString& n : names) sets << n + QStringLiteral(" = ?");
      QString sql = QStringLiteral("UPDATE ") + quotedTable + QStringLiteral(" SET ") + sets.join(QLatin1Char(','));
      // WHERE parameters are appended after the SET values, matching the order of the
      // placeholders.
      const QString where = locateRow(*d, *core, table, &params);
      if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where;
      const BatchResult r = core->run(sql, params);
      if (r.recordsAffected == 0) rowNotFound(*core);
      // Local cells change only after the database reports an affected row.
      for (int c = 0; c < d->columns.size(); ++c)
        if (d->changed[c]) d->setCell(d->pos, c, d->buffer[c]);
    }
  }
  d->editMode = adEditNone;
  d->buffer.clear();
  d->changed.clear();
}

void Recordset::Delete() {
  std::shared_ptr<ConnectionCore> core = writableConnection(*d);
  if (d->editMode == adEditAdd) {
    // A row still being added is not in the database; it is only discarded.
    CancelUpdate();
    return;
  }
  d->requireCurrent();
  const QString table = requireTable(*this);
  QVector<rt::Value> params;
  QString sql = QStringLiteral("DELETE FROM ") + core->backend->quoteIdentifier(table);
  const QString where = locateRow(*d, *core, table, &params);
  if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where;
  const BatchResult r = core->run(sql, params);
  if (r.recordsAffected == 0) rowNotFound(*core);
  d->editMode = adEditNone;
  // The row stays in `values` so indices don't shift, and `pos` stays on it, so reads raise
  // no-current-record until a move.
  d->deleted[static_cast<qsizetype>(d->pos)] = 1;
  --d->live;
}

}  // namespace adodb
