// The sending window's recipient and contact lookups in the real lookup window, on the demo company and on
// the usual office screen of 1366 x 768: captions a clerk reads, every column and search box inside the
// window, and the chosen value as before.
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QScreen>
#include <QTableView>
#include <QtTest>
#include <functional>

#include "data/ContextoPrograma.h"
#include "lookup/Lib_ClsCons3.h"
#include "lookup/ventanas/InstalaVentanasConsulta.h"
#include "lookup/ventanas/Lib_FrmCons3.h"
#include "lookup/ventanas/ModeloFilasConsulta.h"
#include "messaging/FrmEnviar.h"
#include "messaging/FrmEnviarVentana.h"
#include "messaging/support/CorreoLocal.h"
#include "messaging/support/DemoMensaje.h"
#include "startup/support/BaseArranque.h"
#include "support/TestSupport.h"

// Outside the anonymous namespace: the test's lambdas, which have external linkage, capture one.
struct Vista {
  QStringList encabezados;
  bool columnasDentro = false;  // every column and search box within the list's visible width
  bool ventanaDentro = false;   // the window within the screen
};

namespace {

// Runs `f` on the lookup window once its event loop runs.
void alAbrirse(std::function<void(Lib_FrmCons3*)> f, int intentos = 2000) {
  QTimer::singleShot(5, qApp, [f, intentos] {
    if (auto* v = qobject_cast<Lib_FrmCons3*>(QApplication::activeModalWidget())) f(v);
    else if (intentos > 0) alAbrirse(f, intentos - 1);
  });
}

Vista mira(Lib_FrmCons3* v) {
  Vista r;
  QTableView* lista = v->lista();
  QWidget* visible = lista->viewport();
  r.columnasDentro = lista->horizontalHeader()->length() <= visible->width();
  const int borde = visible->mapToGlobal(QPoint(visible->width(), 0)).x();
  for (int i = 0; i < v->modelo()->columnCount(); ++i) {
    r.encabezados << v->modelo()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
    QComboBox* caja = v->cajaBusqueda(i);
    r.columnasDentro = r.columnasDentro && caja->isVisible() && caja->mapToGlobal(QPoint(caja->width(), 0)).x() <= borde;
  }
  r.ventanaDentro = v->screen()->availableGeometry().contains(v->frameGeometry());
  return r;
}

}  // namespace

class TestConsultaDestinatarios : public QObject {
  Q_OBJECT

  BaseArranque* base = nullptr;
  static FrmEnviar& f() { return gFrmEnviar(); }

 private slots:
  void initTestCase() {
    QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry().size(), QSize(1366, 768));
    InstalaVentanasConsulta();
  }
  void init() {
    base = new BaseArranque(false);
    QVERIFY(AbreDemo(*base));
    gPrograma().gUsuarioLogeado = QStringLiteral("ana");
  }
  void cleanup() {
    f().Unload();
    procesaBorrados();
    delete base;
  }

  void destinatarios() {
    f().Show();
    Vista vista;
    QString elegida;
    alAbrirse([&](Lib_FrmCons3* v) {
      vista = mira(v);
      v->seleccionaFila(0);
      elegida = v->modelo()->texto(0, 0);
      QTest::keyClick(v->lista(), Qt::Key_Space);
      v->CmdAceptar_Click();
    });
    f().CmdConsultar_Click();
    QCOMPARE(vista.encabezados, (QStringList{"Correo electrónico", "Razón social", "Contacto", "Cuenta"}));
    QVERIFY(vista.columnasDentro);
    QVERIFY(vista.ventanaDentro);
    QVERIFY(elegida.contains(QLatin1Char('@')));
    QCOMPARE(f().TextoCampo(QStringLiteral("Para")), elegida);
    QCOMPARE(f().gDestinatarios, (QStringList{QString(), elegida}));
  }

  void contactos() {
    f().Cuenta = QStringLiteral("C00001");
    f().Show();
    Vista vista;
    alAbrirse([&](Lib_FrmCons3* v) {
      vista = mira(v);
      v->CmdCancelar_Click();
    });
    f().cmdConsultarContacto_Click();
    QCOMPARE(vista.encabezados, (QStringList{"Nombre y apellido", "Teléfono"}));
    QVERIFY(vista.columnasDentro);
    QVERIFY(vista.ventanaDentro);
  }
};

// The offscreen platform with one screen of the office size.
int main(int argc, char** argv) {
  QTemporaryDir dir;
  if (!testsupport::pantallaDeOficina(dir)) return 1;
  QApplication app(argc, argv);
  TestConsultaDestinatarios t;
  return QTest::qExec(&t, argc, argv);
}

#include "test_consulta_destinatarios.moc"
