#include "data/ConsultasTabla.h"
#include "data/DB_Dll.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/Prompt.h"
#include "platform/runtime/StepRunner.h"
#include "platform/suite/Utilidades.h"

namespace {

int avisoAlOperador(const rt::ErrorRecord& e) { return rt::MsgBox(e.description, rt::kErrorButtons, QStringLiteral("Aviso al Operador")); }

QString texto(const rt::Value& v) { return gUtil().TextoNoNulo(v); }

// The first row's column as text, or nullopt when the recordset has no row.
std::optional<QString> primerValor(adodb::Recordset& rs, const QString& campo) {
  if (rs.Bof() && rs.Eof()) return std::nullopt;
  rs.MoveFirst();
  return texto(rs.Fields(campo).Value());
}

// The steps of an existence look-up after its statement is built: open it in the caller's recordset when one
// is given (closed first; read-only on request), else in one of its own (whose statement goes through
// `propia` when given), and tell whether a row came back.
bool hayFila(rt::StepRunner& paso, adodb::Connection& cnn, const QString& s, adodb::Recordset* Lrcs, bool SoloLectura,
             const std::function<QString(const QString&)>& propia = {}) {
  bool r = false;
  if (!Lrcs) {
    adodb::Recordset rs;
    paso.step([&] { rs.Open(propia ? propia(s) : s, cnn, 0, 1, -1); });
    paso.step([&] { r = !rs.Bof(); });
    paso.step([&] { rs.Close(); });
  } else {
    paso.step([&] {
      if (Lrcs->State() != adodb::adStateClosed) Lrcs->Close();
    });
    paso.step([&] { Lrcs->Open(s, cnn, SoloLectura ? 0 : Lrcs->CursorType(), SoloLectura ? 1 : Lrcs->LockType(), -1); });
    paso.step([&] { r = !Lrcs->Bof(); });
  }
  return r;
}

// The named column of the first row of a one-row query (MAX, MIN), or nullopt when it gives no row.
std::optional<QString> valorDeConsulta(adodb::Connection& cnn, const QString& sql, const QString& campo) {
  adodb::Recordset rs;
  rs.Open(sql, cnn, 0, 1, -1);
  const std::optional<QString> valor = primerValor(rs, campo);
  rs.Close();
  return valor;
}

// Filter that keeps the zero-led article codes out of the maximum.
const QString kFiltroArticulos = QStringLiteral("substring(ltrim(idarticulo),1,1)<>'0'");
// The filter is added once; a maximum that still begins with "0" is returned as it is.
constexpr int kVueltasArticulos = 2;

}  // namespace

bool DB_Dll::ExisteEnTabla(const QString& Tabla, const QString& ValorBuscado, const QString& Campo, adodb::Recordset* Lrcs, int Tipodato,
                           const QString& Condicion, bool SoloLectura) {
  bool r = false;
  QString s;
  rt::StepRunner paso(avisoAlOperador);
  paso.step([&] { s = consultas::ExisteEnTabla(Tabla, ValorBuscado, Campo, Tipodato, Condicion); });
  paso.step([&] { s = SS_TSinonimos(s); });
  r = hayFila(paso, gCnn, s, Lrcs, SoloLectura, [this](const QString& t) { return ORACLE_Dicc(t); });
  return paso.left() ? false : r;
}

bool DB_Dll::ExisteEnTablaST(const QString& Tabla, const QString& ValorBuscado, const QString& Campo, adodb::Recordset* Lrcs, int Tipodato,
                             const QString& Condicion, bool SoloLectura) {
  bool r = false;
  QString s;
  adodb::Connection& cnn = gDB().gCnn;
  rt::StepRunner paso(avisoAlOperador);
  paso.step([&] { s = consultas::ExisteEnTablaST(Tabla, ValorBuscado, Campo, Tipodato, Condicion); });
  r = hayFila(paso, cnn, s, Lrcs, SoloLectura);
  return paso.left() ? false : r;
}

rt::Value DB_Dll::DatosTabla(const QString& Tabla, const QString& ValorBuscado, const QString& CampoDevuelto, const QString& Campo,
                             int Tipodato, const QString& Condicion, bool UsaTrim, bool IgnoraError) {
  rt::Value r;
  QString s;
  adodb::Recordset rs;
  bool perdida = false;
  rt::StepRunner paso([&](const rt::ErrorRecord& e) {
    if (IgnoraError) {
      r = rt::Value(QString());
      return 0;
    }
    return avisoAlOperador(e);
  });
  paso.step([&] { s = consultas::DatosTabla(Tabla, ValorBuscado, Campo, Tipodato, Condicion, UsaTrim); });
  paso.step([&] { AbrirRecordset(s, rs, &gCnn, 0, 1, -1); });
  paso.step([&] { perdida = !gOpenFlag; });
  if (perdida) return rt::Value();
  paso.step([&] { r = rt::Value(primerValor(rs, CampoDevuelto).value_or(QString())); });
  paso.step([&] { CierraRecordset(rs); });
  return r;
}

rt::Value DB_Dll::BuscaMaximo(const QString& QueTabla, const QString& QueCampo, const rt::Value& Tipo, QString* Condicion) {
  std::optional<QString> condicion;
  if (Condicion) condicion = *Condicion;
  for (int vuelta = 1;; ++vuelta) {
    const std::optional<QString> fila =
        valorDeConsulta(gCnn, consultas::BuscaMaximo(QueTabla, QueCampo, condicion), QStringLiteral("MAYOR"));
    if (!fila) return rt::Value();
    const QString valor = *fila;
    if (QueTabla.compare(QStringLiteral("V_MA_ARTICULOS"), Qt::CaseInsensitive) == 0 && valor.trimmed().startsWith(QLatin1Char('0')) &&
        vuelta < kVueltasArticulos) {
      if (!condicion || condicion->isEmpty()) condicion = QLatin1Char(' ') + kFiltroArticulos;
      else *condicion += QStringLiteral(" and ") + kFiltroArticulos;
      if (Condicion) *Condicion = *condicion;
      continue;
    }
    const bool esFecha = !Tipo.isEmpty() && !Tipo.isNull() && rt::Val(Tipo.toString()) == 7;
    return esFecha ? rt::Value(valor) : rt::Value(rt::Val(valor));
  }
}

rt::Value DB_Dll::BuscaMinimo(const QString& QueTabla, const QString& QueCampo, const rt::Value&, const std::optional<QString>& Condicion) {
  const std::optional<QString> valor =
      valorDeConsulta(gCnn, consultas::BuscaMinimo(QueTabla, QueCampo, Condicion), QStringLiteral("MENOR"));
  return valor ? rt::Value(rt::Val(*valor)) : rt::Value();
}

rt::Value DB_Dll::BuscaUltimoCodigo(const QString& QueTabla, const QString& QueCampo, int, const QString& Condicion) {
  const std::optional<QString> valor =
      valorDeConsulta(gCnn, consultas::BuscaUltimoCodigo(QueTabla, QueCampo, Condicion), QStringLiteral("MAYOR"));
  return valor ? rt::Value(rt::Val(*valor)) : rt::Value();
}
