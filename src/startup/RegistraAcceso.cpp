/*
 * Writes the access register row of a program start. RegistraAcceso copies the connection's user
 * into gUsuarioLogeado, maps the process through the sibling-program lists and, unless a list says
 * otherwise, asks TareaDeAcceso for the menu task name. It then builds the Control_Acceso
 * statement with ArmaSentenciaSQL from machine, user, form, task and time and runs it. Each step
 * runs under a StepRunner that skips failures silently, so a database error leaves values empty
 * instead of stopping the start-up.
 */
#include "startup/RegistraAcceso.h"

#include <QDateTime>

#include "data/ContextoPrograma.h"
#include "data/DB_Dll.h"
#include "data/FormatosFecha.h"
#include "data/LotesSQL.h"
#include "data/NombrePrograma.h"
#include "data/ProgramasHermanos.h"
#include "data/SqlLiterals.h"
#include "platform/adodb/Recordset.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/StepRunner.h"
#include "platform/suite/Equipo.h"
#include "platform/suite/Utilidades.h"
#include "startup/Credenciales.h"

// Example: "ab" gives "%ab%".
QString PatronContiene(const QString& texto) { return QLatin1Char('%') + sql::EscapaLike(texto) + QLatin1Char('%'); }

QString IngresoAcceso(const QDateTime& momento) {
  return rt::Format(rt::Value(momento), FormatoFecha() + QLatin1Char(' ') + FormatoHora());
}

QString TareaDeAcceso(const QString& proceso) {
  QString tarea;
  bool hallada = false;
  adodb::Recordset rs;
  // A failing query step is skipped, which leaves hallada false so the fallback below applies.
  rt::StepRunner pasos = rt::StepRunner::skipSilently();
  pasos.step([&] {
    const QString sentencia = QStringLiteral("SELECT TA_TAREAS.USUARIO, TA_MENU.Proceso, TA_MENU.Clave , TA_MENU.Nombre ") +
                              QStringLiteral(" FROM TA_TAREAS  with(nolock) INNER JOIN TA_MENU ON TA_TAREAS.TAREA = TA_MENU.Clave ") +
                              QStringLiteral(" WHERE (TA_TAREAS.USUARIO = ") + sql::SQLValue(gPrograma().gUsuarioLogeado) +
                              QStringLiteral(") AND (TA_MENU.Proceso LIKE ") + sql::SQLValue(PatronContiene(proceso)) + sql::kEscapeLike +
                              QLatin1Char(')');
    gDB().AbrirRecordset(sentencia, rs);
    // A closed set means the query did not open, and Bof on an open set means no row. When several
    // rows match, only the first row's Nombre is taken.
    if (rs.State() != adodb::adStateClosed && !rs.Bof()) {
      tarea = gUtil().TextoNoNulo(rs.Fields(QStringLiteral("Nombre")).Value());
      hallada = true;
    }
  });
  // Without a menu task, the main-menu program gets "Menu Principal". A user equal to the database
  // name or to the access supervisor gets the program's own name. Anyone else gets an empty task.
  if (!hallada) {
    const QString programa = NombrePrograma();
    if (hermanos::EnLista(hermanos::Lista::MenuPrincipal, programa)) tarea = QStringLiteral("Menu Principal");
    else if (gDB().gUsuario.compare(gDB().gDBName, Qt::CaseInsensitive) == 0 ||
             gDB().gUsuario.compare(credenciales::SupervisorAcceso(), Qt::CaseInsensitive) == 0)
      tarea = programa;
  }
  // Closes the set whenever it opened, even if reading it failed.
  pasos.step([&] {
    if (rs.State() != adodb::adStateClosed) gDB().CierraRecordset(rs);
  });
  return tarea;
}

void RegistraAcceso(const QString& Proceso) {
  rt::StepRunner pasos = rt::StepRunner::skipSilently();
  QString proceso = Proceso.isEmpty() ? NombrePrograma() : Proceso;
  // This must run before TareaDeAcceso, whose query filters on gUsuarioLogeado.
  pasos.step([] { gPrograma().gUsuarioLogeado = gDB().gUsuario; });

  QString tarea;
  // A registered name replaces the process name for both the task lookup and the row.
  const QString registrado = hermanos::NombreRegistrado(proceso);
  if (!registrado.isEmpty()) {
    proceso = registrado;
    tarea = TareaDeAcceso(proceso);
  } else if (hermanos::EnLista(hermanos::Lista::RegistroSinTarea, proceso)) {
    // registered without a task look-up
  } else if (hermanos::EnLista(hermanos::Lista::SinRegistro, proceso)) {
    // Programs on this list write no row at all.
    return;
  } else {
    tarea = TareaDeAcceso(proceso);
  }

  QStringList lineas;
  pasos.step([&] {
    const QString ingreso = IngresoAcceso(QDateTime::currentDateTime());
    lineas = QStringList{QString()};
    QList<CampoValor> campos;
    const QString q = QStringLiteral("'");
    // Machine, user, form and task are stored trimmed and upper-cased. NombreUsuario keeps the
    // user as it stands.
    AgregaCampoValor(campos, QStringLiteral("Maquina"), gEquipo().NombreEquipo().trimmed().toUpper(), q, true);
    AgregaCampoValor(campos, QStringLiteral("Usuario"), gPrograma().gUsuarioLogeado.trimmed().toUpper(), q, false);
    AgregaCampoValor(campos, QStringLiteral("Formulario"), proceso.trimmed().toUpper(), q, false);
    AgregaCampoValor(campos, QStringLiteral("Tarea"), tarea.trimmed().toUpper(), q, false);
    AgregaCampoValor(campos, QStringLiteral("Ingreso"), ingreso, q, false);
    AgregaCampoValor(campos, QStringLiteral("NombreUsuario"), gPrograma().gUsuarioLogeado, q, false);
    QString condicion;
    ArmaSentenciaSQL(campos, lineas, QStringLiteral("Control_Acceso"), false, condicion, false);
  });
  pasos.step([&] {
    bool hayError = false;
    qint32 nativo = 0;
    QString ejecutada, textoError;
    // The error flags and texts are discarded, so a failed write goes unnoticed by the start-up.
    GActualizarDatoScript(lineas, hayError, nativo, false, false, ejecutada, textoError, true);
  });
}
