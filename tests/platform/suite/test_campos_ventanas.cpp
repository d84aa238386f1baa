/*
 * Exercises the field helpers of gUtilCampos, the window helpers of gUtil and DialogoArchivo's
 * filter conversion and replaceable chooser. The fields are plain QLineEdit objects, and their
 * dynamic properties ("DataField", "Numerico", "Mayusculas") and maximum length decide what the
 * helpers do. The focus and geometry tests show real windows, so this file uses QTEST_MAIN with a
 * GUI application. ZEN_APP_DIR points at a temporary folder before any slot runs.
 */
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

#include "platform/suite/DialogoArchivo.h"
#include "platform/suite/UtilCampos.h"
#include "platform/suite/Utilidades.h"

class TestCamposVentanas : public QObject {
  Q_OBJECT
  QTemporaryDir m_app;

 private slots:
  void initTestCase() { qputenv("ZEN_APP_DIR", m_app.path().toUtf8()); }

  void indiceCampoFindsTheDataFieldIgnoringCase() {
    QList<QLineEdit*> fields;
    for (const char* name : {"De", "Para", "Asunto", "Mensaje"}) {
      fields << new QLineEdit;
      fields.back()->setProperty("DataField", QString::fromLatin1(name));
    }
    // index starts at a value that no result uses, so each compare shows that IndiceCampo writes
    // through the pointer, including -1 when no field matches.
    int index = -9;
    // "asunto" matches "Asunto" without regard to case, and 2 is its position in list order.
    QCOMPARE(gUtilCampos().IndiceCampo("asunto", fields, &index), 2);
    QCOMPARE(index, 2);
    QCOMPARE(gUtilCampos().IndiceCampo("CC", fields, &index), -1);
    QCOMPARE(index, -1);
    qDeleteAll(fields);
  }

  void filtraTecla() {
    QLineEdit numeric, upper, limited;
    numeric.setProperty("Numerico", true);
    upper.setProperty("Mayusculas", true);
    limited.setMaxLength(3);
    // With 3 of 3 characters already in it, the limited field drops a new letter, while backspace
    // (8) still passes.
    limited.setText("abc");
    struct Case {
      QLineEdit* field;
      int in;
      int out;
    };
    // Each case gives the key code passed in and the one FiltraTecla leaves, where 0 means the key
    // is dropped; upper-casing also applies beyond ASCII, as 0xF1 becomes 0xD1.
    const Case cases[] = {
        {&numeric, '7', '7'}, {&numeric, ',', ','}, {&numeric, '-', '-'}, {&numeric, 'a', 0}, {&numeric, 8, 8},  // backspace always passes
        {&upper, 'a', 'A'},   {&upper, 0xF1, 0xD1}, {&upper, '1', '1'},   {&limited, 'd', 0}, {&limited, 8, 8},
    };
    for (const Case& c : cases) {
      int key = c.in;
      gUtilCampos().FiltraTecla(c.field, key);
      QCOMPARE(key, c.out);
    }
    limited.selectAll();  // typing over a selection is allowed
    int key = 'd';
    gUtilCampos().FiltraTecla(&limited, key);
    QCOMPARE(key, int('d'));
  }

  void enterMovesToTheNextField() {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* first = new QLineEdit;
    auto* second = new QLineEdit;
    layout->addWidget(first);
    layout->addWidget(second);
    window.show();
    // The window must be active before setFocus takes effect, and QTRY_VERIFY waits for the focus
    // event to arrive.
    QApplication::setActiveWindow(&window);
    first->setFocus();
    QTRY_VERIFY(first->hasFocus());
    QVERIFY(gUtilCampos().EsEnter(13));
    QVERIFY(gUtilCampos().EsEnter(Qt::Key_Enter));
    QVERIFY(!gUtilCampos().EsEnter(9));
    // 9 is not an Enter code, so SiguienteCampo leaves both the key and the focus as they were.
    int key = 9;
    gUtilCampos().SiguienteCampo(key);
    QCOMPARE(key, 9);
    QVERIFY(first->hasFocus());
    // Code 13 is consumed (set to 0) and focus moves to the next widget; the move can arrive
    // later, hence QTRY_VERIFY.
    key = 13;
    gUtilCampos().SiguienteCampo(key);
    QCOMPARE(key, 0);
    QTRY_VERIFY(second->hasFocus());

    second->setText("texto");
    gUtilCampos().SeleccionaTexto(second, true);
    QCOMPARE(second->selectedText(), QStringLiteral("texto"));
  }

  void layoutIsSavedAndRestored() {
    QWidget a;
    a.setObjectName("frmPrueba");
    a.setGeometry(40, 50, 320, 200);
    a.show();
    // Waiting for exposure means the saved geometry is the one actually applied.
    QVERIFY(QTest::qWaitForWindowExposed(&a));
    gUtil().GuardaFormulario(&a, QString());
    QWidget b;
    b.setObjectName("frmPrueba");
    b.resize(100, 100);
    // The two widgets share only the object name and the same empty second argument, so b taking
    // a's 320x200 shows how the saved layout is found.
    gUtil().RestauraFormulario(&b, QString());
    QCOMPARE(b.size(), QSize(320, 200));
  }

  void preparaFormularioCentresAFreshWindow() {
    QWidget w;
    w.resize(200, 100);
    gUtil().PreparaFormulario(&w, false);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // A fresh window is expected to be centred horizontally on the available screen area, within 2
    // pixels.
    QVERIFY(qAbs(w.geometry().center().x() - screen.center().x()) <= 2);
  }

  void dialogoArchivoReportsChoiceAndCancel() {
    DialogoArchivo dlg;
    dlg.Titulo = "Base de datos";
    dlg.Filtro = "Access|*.mdb";
    QString seenFilter;
    // setChooser replaces the dialog that MuestraAbrir shows; the chooser receives the dialog and
    // returns a path, or nullopt to cancel.
    DialogoArchivo::setChooser([&](const DialogoArchivo& d) -> std::optional<QString> {
      seenFilter = d.qtFilter(d.Filtro);
      return QStringLiteral("/datos/empresa.mdb");
    });
    dlg.MuestraAbrir();
    QCOMPARE(seenFilter, QStringLiteral("Access (*.mdb)"));
    QCOMPARE(dlg.NombreArchivo, QStringLiteral("/datos/empresa.mdb"));
    QVERIFY(!dlg.Cancelado);
    // Returning nullopt must both clear NombreArchivo and set Cancelado.
    DialogoArchivo::setChooser([](const DialogoArchivo&) { return std::nullopt; });
    dlg.MuestraAbrir();
    QCOMPARE(dlg.NombreArchivo, QString());
    QVERIFY(dlg.Cancelado);
    // Cleared because the chooser is static, and the earlier lambda captures a local of this slot.
    DialogoArchivo::setChooser(nullptr);
  }

  void filtersInThePlatformsPairs() {
    // Each "name|patterns" pair becomes "name (patterns)", pairs are joined by ";;", ";" between
    // patterns becomes a blank and "*.*" becomes "*"; text already in that form passes unchanged.
    QCOMPARE(DialogoArchivo::qtFilter("Texto|*.txt;*.csv|Todos|*.*"), QStringLiteral("Texto (*.txt *.csv);;Todos (*)"));
    QCOMPARE(DialogoArchivo::qtFilter("PDF (*.pdf)"), QStringLiteral("PDF (*.pdf)"));
  }
};

QTEST_MAIN(TestCamposVentanas)
#include "test_campos_ventanas.moc"
