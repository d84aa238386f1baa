#pragma once
#include <QString>
#include <QStringList>

#include "platform/runtime/Value.h"

// The lookup windows' rules that need no screen: the table of a statement, the F5 statements, the
// type-ahead match, stock colours, column widths, quantities and the program "Nuevo" starts.
namespace busqueda {

// The word after the first "from" (any case, also inside a longer word), up to the next blank; "" when the
// statement has no "from" or two blanks follow it.
QString TablaConsulta(const QString& sql);

// The grid's F5 statement: `sql` with "campo like <pattern>" added before its GROUP BY / HAVING / ORDER BY
// clauses, joined by " and " when the statement has a WHERE, else " where ". Only the statement's own
// clauses count (consultas::Clausulas): not those of a sub-query, nor words inside literals, quoted names or
// comments. `sqlBase` is the statement the search extends when `sql` has none of those clauses. Contains
// mode (`like`): blanks become "%" and the pattern is %text%; starts-with mode: "*" becomes "%" and the
// pattern is text%. The typed text is always a quoted literal; "%" keeps its wildcard meaning, "_" and "["
// are searched for as typed (ESCAPE '\'). A WHERE condition holding an OR is bracketed before " and ".
QString SentenciaF5(const QString& sql, const QString& sqlBase, const QString& campo, const QString& texto, bool like);
// The tree's F5 statement: "Descripcion like '%text%'" joined as in SentenciaF5, the text as there.
QString SentenciaF5Arbol(const QString& sql, const QString& texto);

// False for a text no statement can carry (a NUL character): the search is refused with `MensajeNoBuscable`.
bool EsBuscable(const QString& texto);
extern const QString MensajeNoBuscable;

// Type-ahead: the cell, trimmed, starts with the letters of the value, trimmed: case set aside as Unicode folds
// it, accents as the lists sort them, "ñ" a letter of its own (SqliteTextOrder.h; "" matches anything).
bool EmpiezaCon(const QString& celda, const QString& valor);

// Stock colour of an article row from its order point and stock (Null or not a number counts as 0).
rt::Value ColorStock(const rt::Value& puntoPedido, const rt::Value& stock, const rt::Value& nivel1, const rt::Value& nivel2,
                     const rt::Value& nivel3, const rt::Value& nivel4);
// A Windows colour number (0x00BBGGRR, number or text) as 0xRRGGBB; -1 when it is blank or no number.
int ColorRgb(const rt::Value& color);

// The statement is on the article view, whose columns PRECIO1..PRECIO8 are captioned with the names of the
// price lists: V_MA_ARTICULOS, the VT_MA_ARTICULOS the lookup class makes of it, or STK_MA_ARTICULOS.
bool ConTitulosDePrecios(const QString& sql);

// Column width in letters "X": the field's size (12 for money and numeric fields), at most 60, plus 10
// with `ancho10` in statements that are not on articles.
int AnchoEnLetras(int tipoAdo, qint32 tamano, bool articulos, bool ancho10);

// Quantities in the workstation's number format: the value of a cell is its leading number (0 when none).
double ValorCantidad(const QString& texto);
QString FormatoCantidad(double valor, int decimales);

// The sibling program "Nuevo" starts for a table, with its extra parameter.
struct ProgramaNuevo {
  QString programa;
  QString parametro;
};
ProgramaNuevo ProgramaParaTabla(const QString& tabla);

}  // namespace busqueda
