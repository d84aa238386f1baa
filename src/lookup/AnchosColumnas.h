#pragma once
#include <QList>
#include <QString>
#include <functional>
#include <optional>

// The column-width file "CONSULTASLEN.QVL" in the program folder: one CR LF line per table or view,
// "NAME","W1|W2|...|" in Windows-1252, widths in twips. The grid lookup window applies a table's widths at
// load and, when asked to, saves them at unload.

// The widths saved for `TablaConsulta` over `columnas` columns: element i is column i's width, or nullopt
// where the file has none (the column keeps its computed width). Every matching line applies in file
// order (the last wins); a line with too few widths, or one that cannot be read, sets what it has and
// stops there, and later lines still apply. When the file exists, "Stk_ma_articulos" is read (and kept
// in `TablaConsulta`) as "VT_MA_ARTICULOS". No file: all nullopt.
QList<std::optional<double>> LeeAnchosColumnas(const QString& carpeta, QString& TablaConsulta, int columnas);

// Rewrites the file with the line of `TablaConsulta` last and every other line unchanged, in order.
// The new file replaces the old in one rename, under a lock, so readers and a crash see either the old
// or the new file whole. Raises run-time error 75 when it cannot be written (the old file stays).
void GrabaAnchosColumnas(const QString& carpeta, const QString& TablaConsulta, const QList<double>& anchos);

// A width as the file stores it: single precision, regional decimal separator, no decimals when whole.
QString TextoAncho(double ancho);

namespace anchos {
// Called after the new file is written and before it replaces the old one (tests stop a rewrite there).
void setAntesDeReemplazar(std::function<void()> f);
}  // namespace anchos
