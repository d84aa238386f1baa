#pragma once
#include <QString>
#include <QStringList>
#include <QVector>

namespace adodb {

// One statement of a SQL Server batch, in SQLite's dialect.
struct TranslatedStatement {
  enum class Kind { Sql, Begin, Commit, Rollback };
  Kind kind = Kind::Sql;
  QString sql;
  int condition = -1;    // index into TranslatedBatch::conditions; -1 = always runs
  bool whenTrue = true;  // runs when the condition gives 1 (false: the ELSE branch)
};

struct TranslatedBatch {
  QStringList conditions;  // "SELECT CASE WHEN <condition> THEN 1 ELSE 0 END", evaluated once, when first needed
  // For an IF inside a branch: the enclosing condition and the branch (-1 = none). A condition is only
  // evaluated, and its statements only run, when its enclosing branch is taken.
  QVector<QPair<int, bool>> parents;
  QVector<TranslatedStatement> statements;
  // Not empty when the text cannot be translated (IF / BEGIN ... END / TOP (...) nested beyond any
  // program's need): then no statement is given, so nothing of the batch runs.
  QString error;
};

// Translates the SQL Server text the program writes into SQLite statements: the batch is split into its
// statements (";", or a new statement keyword after CR / blanks), `with(nolock)` and other table hints go,
// TOP n becomes LIMIT n of the same SELECT, [names] become "names", "dbo." goes, ISNULL( -> IFNULL(,
// CONVERT(type, x[, style]) -> ZEN_CONVERT('type', x[, style]), LEFT( / RIGHT( -> ZEN_LEFT( / ZEN_RIGHT(,
// @@IDENTITY / SCOPE_IDENTITY() -> last_insert_rowid(), @@ROWCOUNT -> changes(), DELETE T -> DELETE FROM T,
// INSERT T -> INSERT INTO T, N'x' -> 'x', "+" -> "||" in a join where some operand is visibly a text,
// IF [NOT] EXISTS (...) stmt [ELSE stmt] and IF ... BEGIN ... END become conditional statements,
// SET NOCOUNT and other session options are dropped, BEGIN/COMMIT/ROLLBACK TRAN[SACTION] become
// transaction statements. A text literal compared with = <> < > ... (or listed after IN) carries the
// ZEN_CI collation, so that comparisons with function results ignore case and trailing blanks as on the
// server (DDL is left as written). A literal 'yyyy-MM-ddTHH:mm:ss' becomes the stored date form
// 'yyyy-MM-dd HH:mm:ss'. Text inside other quoted literals is never changed.
TranslatedBatch translateToSqlite(const QString& sqlServerText);

}  // namespace adodb
