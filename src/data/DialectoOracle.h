#pragma once
#include <QString>
#include <optional>

// Rewriting of the SQL Server text the programs write into Oracle's dialect, and the splitting of a
// statement batch into single statements. Pure text functions; the data-access object decides when they
// apply (its connection names Oracle).
namespace oracle {

// A query rewritten for Oracle (TOP, LEN, brackets, quoted dates, CHARINDEX, CONVERT, empty-text tests,
// style 103, SUBSTRING, ISNULL). A single word: "LEN" becomes "LENGTH", anything else stays.
// Raises run-time error 5 on a quoted text whose closing apostrophe is missing.
QString Dicc(const QString& valor);

// The smaller rewrite for text written outside the data-access object: a lone "LEN" becomes "LENGTH";
// TOP n becomes a ROWNUM limit by the same rule as Dicc (a WHERE already there is kept, ordered and
// grouped queries are wrapped); anything else stays.
QString AdaptaMotor(const QString& valor);

// The statement, or "" (and the argument emptied) when it holds "SET NOCOUNT" or "IF NOT EXIST":
// such statements are not run on Oracle.
QString LimpiaSentencia(QString& sentencia);

// The batch text with the SQL Server batch words removed or mapped: NOCOUNT, GO and line breaks go,
// BEGIN/COMMIT/ROLLBACK TRANS[ACTION] become SET TRANSACTION, COMMIT, ROLLBACK. Literals stay intact.
QString NormalizaScript(const QString& texto);

// The first statement of a normalised batch: it starts at the first statement keyword (INSERT, DELETE,
// UPDATE, CREATE, DROP, ALTER, SET TRANSACTION, COMMIT, ROLLBACK, IF NOT EXIST, IF EXIST, GRANT) and runs
// to the next one; keywords inside literals or inside longer names do not count.
struct Tramo {
  QString sentencia;  // trimmed
  QString resto;      // the trimmed text after it
};
std::optional<Tramo> PrimeraSentencia(const QString& texto);

}  // namespace oracle
