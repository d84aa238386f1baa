#include "report/frmZentora.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QRadioButton>

#include "data/ContextoPrograma.h"
#include "data/DB_Dll.h"
#include "lookup/Lib_ClsCons3.h"
#include "messaging/AdjuntoReporte.h"
#include "platform/reportlib/Reporte.h"
#include "platform/reportlib/TBarRep.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/ExitHook.h"
#include "platform/runtime/Prompt.h"
#include "platform/suite/UtilCampos.h"
#include "platform/suite/Utilidades.h"
#include "platform/ui/CalendarDialog.h"
#include "platform/ui/TypeAhead.h"
#include "report/ArchivoReporteTemporal.h"
#include "startup/AplicaSkin.h"
#include "startup/ConfiguraFormulario.h"
#include "startup/InicializaSistema.h"

namespace {

const QString kTitulo = QStringLiteral("Aviso al operador...");

// A stored colour (BBGGRR) as a style sheet colour.
QString colorCss(qint32 bgr) {
  return QStringLiteral("#%1%2%3")
      .arg(bgr & 0xFF, 2, 16, QLatin1Char('0'))
      .arg((bgr >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
      .arg((bgr >> 16) & 0xFF, 2, 16, QLatin1Char('0'));
}

}  // namespace

frmZentora* gFrmZentora() { return frmZentora::s_abierta; }

QString& gArchivoReporte() {
  static QString s;
  return s;
}

QString& gFechaElegida() {
  static QString s;
  return s;
}

frmZentora::frmZentora(QWidget* parent) : QMainWindow(parent) { construye(); }

frmZentora::~frmZentora() {
  m_descargando = true;  // the fields' last focus events come while they are destroyed
  if (s_abierta == this) s_abierta = nullptr;
}

void frmZentora::aviso(const QString& mensaje, int icono) const { rt::MsgBox(mensaje, icono, kTitulo); }

void frmZentora::protege(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const rt::ProgramEnded&) {
    // The program is ending; nothing is left to do here.
  } catch (const rt::VbError& e) {
    aviso(e.record().description, rt::vbExclamation);
  } catch (const std::exception& e) {
    aviso(QString::fromUtf8(e.what()), rt::vbExclamation);
  } catch (...) {
    aviso(QStringLiteral("Error inesperado"), rt::vbExclamation);
  }
}

// --- life cycle

void frmZentora::Form_Load() {
  s_abierta = this;
  // A step that fails is shown and the window still opens; only the start-up itself ends the program.
  protege([this] { gUtil().PreparaFormulario(this, false); });
  protege([this] {
    ConfiguraFormulario(this);
    // The workstation's toolbar style reaches the bar as a property; the bar applies it.
    if (const QVariant estilo = TBarRep1->property("StyleBar"); estilo.isValid()) TBarRep1->setStyleBar(estilo.toInt());
  });
  protege([] {
    QString conexion;
    InicializaSistema(false, QString(), conexion, 3);
  });
  // The report and attachment files that earlier runs left behind (a run that ended before its sending
  // window closed).
  protege([] {
    const QDateTime ayer = QDateTime::currentDateTime().addDays(-1);
    BorraReportesViejos(ayer);
    BorraAdjuntosViejos(ayer);
  });
  protege([this] {
    AplicaSkin(this);
    // The skin changes the controls' sizes: the window opens at its new size unless a saved layout says
    // otherwise.
    resize(sizeHint());
  });
  TBarRep1->setBotonConsulta(false);
  protege([this] { gUtil().RestauraFormulario(this, QString()); });
}

void frmZentora::Form_Unload() {
  m_descargando = true;
  hide();
  gUtil().GuardaFormulario(this, QString());
  s_abierta = nullptr;
  rt::endProgram(0);
}

void frmZentora::closeEvent(QCloseEvent* e) {
  e->accept();
  protege([this] { Form_Unload(); });
}

// --- fields

QLineEdit* frmZentora::campo(const QString& DataField) const {
  const int i = gUtilCampos().IndiceCampo(DataField, txtfields);
  return i < 0 ? nullptr : txtfields[i];
}

void frmZentora::entraEnCampo(int Index) {
  m_campoConFoco = Index;
  txtfields_GotFocus(Index);
}

void frmZentora::saleDeCampo(int Index) {
  if (m_campoConFoco == Index) m_campoConFoco = -1;
  txtfields_LostFocus(Index);
}

void frmZentora::txtfields_GotFocus(int Index) {
  m_campoActual = Index;
  QLineEdit* t = txtfields[Index];
  TBarRep1->setBotonConsulta(!t->property("Tag").toString().trimmed().isEmpty());
  gUtilCampos().SeleccionaTexto(t, true);
  t->setStyleSheet(QStringLiteral("QLineEdit { background-color: %1; color: %2; }")
                       .arg(colorCss(gPrograma().gColorFondo), colorCss(gPrograma().gColorLetra)));
}

void frmZentora::txtfields_LostFocus(int Index) {
  QLineEdit* t = txtfields[Index];
  // Back to the field's own white on black.
  t->setStyleSheet(QString());
  if (t->property("DataField").toString().contains(QLatin1String("_desde"), Qt::CaseInsensitive) && Index + 1 < txtfields.size())
    txtfields[Index + 1]->setText(t->text());
}

void frmZentora::txtfields_KeyDown(int Index, int& KeyCode, int Shift) {
  if (gUtilCampos().EsEnter(KeyCode)) {
    CampoValida(txtfields[Index]);
    if (!m_error) gUtilCampos().SiguienteCampo(KeyCode);
  }
  if (TBarRep1->ProcesaTecla(KeyCode, Shift)) KeyCode = 0;
}

void frmZentora::txtfields_KeyPress(int Index, int& KeyAscii) { gUtilCampos().FiltraTecla(txtfields[Index], KeyAscii); }

void frmZentora::txtfields_MouseDown(int Index, int Button) {
  if (Button != 2) return;
  // The lookup acts on the field clicked.
  txtfields[Index]->setFocus(Qt::MouseFocusReason);
  if (m_campoActual != Index) entraEnCampo(Index);
  ConsultaCampo();
}

// After a modal window the window system gives the activation back later (or, offscreen, never); the
// field must have the focus now, for the move to the next field and for the next key.
void frmZentora::recuperaFoco(QLineEdit* t) {
  if (!t || !isVisible()) return;
  if (!isActiveWindow()) QApplication::setActiveWindow(this);
  t->setFocus(Qt::OtherFocusReason);
}

void frmZentora::ConsultaCampo() {
  if (m_campoActual < 0 || m_campoActual >= txtfields.size()) return;
  QLineEdit* t = txtfields[m_campoActual];
  const QString tag = t->property("Tag").toString().trimmed();
  if (tag.isEmpty()) return;
  if (tag.compare(QLatin1String("FECHA"), Qt::CaseInsensitive) == 0) {
    // The calendar opens on the field's date, else on the last pick; cancelling leaves everything as it was.
    QString fecha = t->text().trimmed();
    if (fecha.isEmpty() || !rt::IsDate(rt::Value(fecha))) fecha = gFechaElegida();
    const bool elegida = ui::chooseDate(fecha, this);
    recuperaFoco(t);
    if (!elegida) return;
    gFechaElegida() = fecha;
    t->setText(fecha);
    int tecla = 13;
    txtfields_KeyDown(m_campoActual, tecla, 0);
    return;
  }
  QString devuelto, tabla;
  if (tag.compare(QLatin1String("ma_Cuentas"), Qt::CaseInsensitive) == 0) {
    devuelto = QStringLiteral("codigo");
    tabla = QStringLiteral("ma_Cuentas");
  } else if (tag.compare(QLatin1String("v_ma_articulos"), Qt::CaseInsensitive) == 0) {
    devuelto = QStringLiteral("idarticulo");
    tabla = QStringLiteral("v_ma_articulos");
  } else {
    return;
  }
  Lib_ClsCons3& consulta = gLibConsulta();
  consulta.CampoDevuelto = devuelto;
  {
    // What the clerk types while the lookup is made is its search.
    const ui::TypeAhead teclas([](const QWidget* v) { return v->inherits("Lib_FrmCons3") || v->inherits("Lib_FrmCons3Tree"); });
    consulta.ConsultaSearch(tabla, nullptr, QString(), nullptr, nullptr, QString(), false, QString());
  }
  recuperaFoco(t);
  const QString valor = gUtil().TextoNoNulo(consulta.ValorDevuelto).trimmed();
  if (!valor.isEmpty()) t->setText(valor);
}

// --- checks

void frmZentora::CampoValida(QLineEdit* Texto) {
  m_error = false;
  if (!Texto) return;
  const int indice = Texto->property("Index").toInt();
  QLineEdit* desde = campo(QStringLiteral("FECHA_DESDE"));
  const ErrorCampo e = ValidaCampo(Texto->property("DataField").toString(), Texto->text(), desde ? desde->text() : QString());
  if (e.mensaje.isEmpty()) return;
  m_error = true;
  aviso(e.mensaje, rt::vbInformation);
  recuperaFoco(e.enDesde && desde ? desde : txtfields.value(indice, Texto));
}

bool frmZentora::Datosvalidos() {
  m_error = false;
  for (QLineEdit* t : std::as_const(txtfields)) {
    CampoValida(t);
    if (m_error) break;
  }
  return !m_error;
}
