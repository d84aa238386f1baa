/*
 * Runs every lookup: the constructor loads the stock colours and lookup options from the settings,
 * and ConsultaSearch turns a table name or statement into the statement to show. It then opens the
 * tree or grid window modally and clears the per-lookup settings. The grid and tree paths copy the
 * caller's settings into a new window and, after it closes, copy ValorDevuelto, Valores and, for
 * the grid, Cantidades back into the instance. Each piece of work is its own StepRunner step, so
 * one failing step does not stop the next. When no window can be made, sinVentana reports it and
 * leaves the result empty.
 */
#include "lookup/Lib_ClsCons3.h"

#include <QFileInfo>

#include "data/AjustesDatos.h"
#include "data/DB_Dll.h"
#include "lookup/MascaraConsulta.h"
#include "lookup/SentenciaConsulta.h"
#include "platform/runtime/Prompt.h"
#include "platform/runtime/StepRunner.h"

namespace {

const QString kAviso = QStringLiteral("Aviso al operador");

// An unset setting becomes the number 0 rather than an empty text.
rt::Value nivelStock(const QString& clave) {
  const QString v = LeeConfiguracion(clave);
  return v.isEmpty() ? rt::Value(0) : rt::Value(v);
}

}  // namespace

// Each setting is read in its own step, so an unreadable one keeps its field's default and the
// rest are still read.
Lib_ClsCons3::Lib_ClsCons3() {
  rt::StepRunner pasos = rt::StepRunner::skipSilently();
  pasos.step([&] {
    CmpsDevueltos = nuevaColeccion();
    Valores = nuevaColeccion();
  });
  pasos.step([&] { MuestraStock = LeeConfiguracion(QStringLiteral("MostrarStockenConsultas")); });
  pasos.step([&] { StkNivel1 = nivelStock(QStringLiteral("Stk_Nivel1")); });
  pasos.step([&] { StkNivel2 = nivelStock(QStringLiteral("Stk_Nivel2")); });
  pasos.step([&] { StkNivel3 = nivelStock(QStringLiteral("Stk_Nivel3")); });
  pasos.step([&] { StkNivel4 = nivelStock(QStringLiteral("Stk_Nivel4")); });
  pasos.step([&] {
    m_usaConsultaLIKE = LeeConfiguracion(QStringLiteral("UsaConsultaLike")).compare(QStringLiteral("SI"), Qt::CaseInsensitive) == 0;
  });
}

void Lib_ClsCons3::ConsultaSearch(const QString& sql, Coleccion* CmpsDevueltos, const QString& Clave, QString* CampoBusqueda,
                                  QString* Where, const QString& SentenciaOpcional, bool TreeView, const QString& ValoresDefault) {
  QString campo = CampoBusqueda ? *CampoBusqueda : QString();
  QString condicion = Where ? *Where : QString();
  rt::StepRunner pasos = rt::StepRunner::skipSilently();
  // Stays 1000 when reading "TopConsArt" fails.
  qint64 tope = 1000;
  QString S = sql;
  bool configurar = false;

  pasos.step([&] { condicion = consultas::EnvuelveCondicion(condicion); });
  pasos.step([&] { tope = consultas::TopeFilas(LeeConfiguracion(QStringLiteral("TopConsArt"))); });
  pasos.step([&] {
    // Any text holding "SELECT" in any case counts as a statement and only gets the condition
    // joined to it.
    if (sql.contains(QStringLiteral("SELECT"), Qt::CaseInsensitive)) {
      S = consultas::DesdeSentencia(sql, condicion);
      return;
    }
    // A missing or unreadable mask file counts as a file without the table's record: a bare table name
    // is never sent as a statement.
    const std::optional<mascaras::MascaraLeida> m = gUsarMascarasConsultas ? mascaras::busca(gRutaMascaraConsultas, S) : std::nullopt;
    // A record whose mask yields no statement makes the lookup ask for configuration instead of
    // opening a window.
    if (m) {
      const std::optional<QString> s = consultas::DesdeMascara(*m, tope, campo, condicion);
      if (s) S = *s;
      else configurar = true;
    } else {
      S = consultas::DesdeColumnas(sql, tope, campo, condicion, SentenciaOpcional);
    }
  });
  // Written back before the configuration check, so the caller sees the search column and
  // rewritten condition even when no window opens.
  if (CampoBusqueda) *CampoBusqueda = campo;
  if (Where) *Where = condicion;
  // Returning here skips the clean-up steps below: CampoDevuelto, Columnas and the caller's
  // collection stay as they were.
  if (configurar) {
    rt::MsgBox(QStringLiteral("Debe configurar la consulta para esta tabla"), rt::vbInformation, kAviso);
    return;
  }

  pasos.step([&] {
    if (TreeView) muestraArbol(S);
    else muestraGrilla(S, CmpsDevueltos, Clave, campo, ValoresDefault);
  });
  // Cleared after every lookup, so the next lookup must set its returned field and column captions
  // again.
  pasos.step([&] {
    this->CampoDevuelto.clear();
    Columnas.clear();
  });
  pasos.step([&] {
    // Empties the collection the caller passed, then sets the caller's handle to nothing.
    if (CmpsDevueltos && *CmpsDevueltos) (*CmpsDevueltos)->clear();
    if (CmpsDevueltos) CmpsDevueltos->reset();
  });
}

void Lib_ClsCons3::muestraArbol(const QString& S) {
  std::unique_ptr<VentanaConsultaArbol> v = nuevaVentanaArbol();
  if (!v) return sinVentana();
  v->sql = S;
  v->CampoDevuelto = CampoDevuelto;
  v->CheckBoxes = Checks;
  Valores.reset();
  v->MuestraModal();
  ValorDevuelto = v->ValorDevuelto;
  Valores = v->Valores;
  // Reset after every lookup, so a multi-select must be asked for each time.
  Checks = false;
}

void Lib_ClsCons3::muestraGrilla(const QString& S, Coleccion* CmpsDevueltos, const QString& Clave, const QString& CampoBusqueda,
                                 const QString& ValoresDefault) {
  std::unique_ptr<VentanaConsultaGrilla> v = nuevaVentanaGrilla();
  if (!v) return sinVentana();
  rt::StepRunner pasos = rt::StepRunner::skipSilently();
  pasos.step([&] {
    v->StkNivel1 = StkNivel1;
    v->StkNivel2 = StkNivel2;
    v->StkNivel3 = StkNivel3;
    v->StkNivel4 = StkNivel4;
    v->MuestraStock = MuestraStock;
    v->CfgUsaConsultaLIKE = m_usaConsultaLIKE;
    // The window sorts rows itself only when the statement has no "ORDER BY" text anywhere, in any
    // case.
    v->OrdenarPorLwv = !S.contains(QStringLiteral("ORDER BY"), Qt::CaseInsensitive);
    v->FiltroInicial = Clave;
    v->CampoBusqueda = CampoBusqueda;
    // Taken from gDB on the first grid lookup and kept in the instance for later ones.
    if (gConnString.isEmpty()) gConnString = gDB().gConnString;
    v->sql = S;
    v->gConnString = gConnString;
    v->CampoDevuelto = CampoDevuelto;
    v->CheckBoxes = Checks;
    v->UsaCantidades = UsaCantidades;
    v->ValoresDefault = ValoresDefault;
    // Results of an earlier lookup are dropped on both sides before the window is shown.
    Valores.reset();
    Cantidades.reset();
    v->CmpsDevueltos = CmpsDevueltos ? *CmpsDevueltos : nullptr;
    v->Columnas = Columnas;
    v->Valores.reset();
    v->Cantidades.reset();
  });
  pasos.step([&] {
    // A multi-select starts with no row marked.
    if (Checks) v->DesmarcaTodas();
  });
  pasos.step([&] { v->MuestraModal(); });
  pasos.step([&] {
    Checks = false;
    Valores = v->Valores;
    Cantidades = v->Cantidades;
    ValorDevuelto = v->ValorDevuelto;
    v->CampoDevuelto.clear();
  });
  // The window lets go of its collections before it is unloaded; the copies taken above are what
  // the caller reads.
  pasos.step([&] {
    v->Valores.reset();
    v->Cantidades.reset();
    v->Descarga();
  });
}

// Until the lookup windows are installed a lookup that needs one says so and returns as cancelled.
void Lib_ClsCons3::sinVentana() {
  // ValorDevuelto becomes "", which callers read as cancelled.
  rt::MsgBox(QStringLiteral("La ventana de consulta no está disponible en esta versión"), rt::vbInformation, kAviso);
  ValorDevuelto = QString();
  Checks = false;
}

// A function-local static: built on the first call, when the constructor reads the settings, and
// shared afterwards.
Lib_ClsCons3& gLibConsulta() {
  static Lib_ClsCons3 instancia;
  return instancia;
}
