/*
 * Renders the lookup list twice with the same stylesheet and check-box setting, once with the
 * view's default delegate and once with PintorCeldasLista, and requires the two grabbed images to
 * match pixel for pixel. modelo loads eight three-column text rows that cover the awkward cells.
 * pinta builds and shows the list the same way both times, so the delegate is the only thing that
 * differs. The data function supplies no stylesheet, each top-level .qss sheet and one sheet with
 * check boxes.
 */
#include <QtTest>

#include <QDir>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTableView>

#include "lookup/ventanas/ModeloFilasConsulta.h"
#include "lookup/ventanas/PintorCeldasLista.h"

// The lookup list paints its plain cells itself: what it paints must be, pixel for pixel, what the style
// paints, under every skin, for plain, coloured, cut, empty, selected and ticked cells.
class TestPintorCeldas : public QObject {
  Q_OBJECT

  static ModeloFilasConsulta* modelo(QObject* padre, bool casillas) {
    // Row 1 has an empty description, row 2 a code with leading blanks, and row 3 a description
    // too long for its 260-pixel column, so it is cut.
    const char* filas[][3] = {{"C00001", "Agropecuaria La Unión S.A.", "Rosario"},
                              {"C00002", "", "Villa Gobernador Gálvez"},
                              {"  C00003", "Ñandú y Cía.", "Santa Fe"},
                              {"C00004", "Una razón social tan larga que la columna la corta con sus puntos", "Casilda"},
                              {"C00005", "Juan Pérez", "Funes"},
                              {"C00006", "Pedro Gómez", "Roldán"},
                              {"C00007", "María López", "Granadero Baigorria"},
                              {"C00008", "Ferretería El Tornillo", "Arroyo Seco"}};
    adodb::CellStore celdas;
    // Cells go in row-major, three per row, matching the three column names given to carga.
    for (const auto& f : filas)
      for (const char* t : f) celdas.appendText(t, int(qstrlen(t)));
    auto* m = new ModeloFilasConsulta(padre);
    m->setCasillas(casillas);
    m->carga({QStringLiteral("Codigo"), QStringLiteral("Descripcion"), QStringLiteral("Localidad")}, std::move(celdas));
    m->colorCargado(4, 0xff0000);  // a coloured row prints bold in its colour
    // Row 5 is loaded as marked, which gives the check-box runs a ticked cell.
    m->marcaCargada(5, true);
    m->termina();
    return m;
  }

  // The list as the lookup window sets it up, painted by `delegado` (the style's when null).
  static QImage pinta(const QString& hoja, bool casillas, QAbstractItemDelegate* delegado) {
    // The stylesheet is set on the parent window, so it reaches the list; the list and its model
    // are destroyed with the window when pinta returns.
    QWidget ventana;
    ventana.setStyleSheet(hoja);
    auto* lista = new QTableView(&ventana);
    lista->setModel(modelo(lista, casillas));
    // Null leaves the view's default delegate, which paints the reference image.
    if (delegado) lista->setItemDelegate(delegado);
    lista->verticalHeader()->hide();
    lista->setShowGrid(false);
    lista->setWordWrap(false);
    lista->setAlternatingRowColors(true);
    lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    QFont negrita = lista->font();
    negrita.setBold(true);
    negrita.setPointSize(10);
    lista->setFont(negrita);
    // Row height is the bold 10-point font's height plus 4 pixels, the same in both paintings.
    lista->verticalHeader()->setDefaultSectionSize(QFontMetrics(negrita).height() + 4);
    // Fixed geometry and column widths keep both grabs the same size and make the long description
    // get cut.
    lista->setGeometry(0, 0, 640, 260);
    lista->horizontalHeader()->resizeSection(0, 90);
    lista->horizontalHeader()->resizeSection(1, 260);
    lista->horizontalHeader()->resizeSection(2, 120);
    // Selects the whole of row 2, so a selected row with leading blanks is painted.
    lista->selectionModel()->setCurrentIndex(lista->model()->index(2, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    ventana.resize(640, 260);
    ventana.show();
    // Lets pending show, polish and layout events run before the grab.
    QCoreApplication::processEvents();
    return lista->grab().toImage();
  }

 private slots:
  void pintaComoElEstilo_data() {
    QTest::addColumn<QString>("hoja");
    QTest::addColumn<bool>("casillas");
    QTest::newRow("no skin") << QString() << false;
    QTest::newRow("no skin, check boxes") << QString() << true;
    // Sheets come from the Styles folder under the directory named by the environment variable.
    const QDir estilos(qEnvironmentVariable("ZEN_SOURCE_DIR") + QStringLiteral("/Styles"));
    QStringList hojas = estilos.entryList({QStringLiteral("*.qss")}, QDir::Files);
    for (const QString& h : hojas) {
      QFile f(estilos.filePath(h));
      QVERIFY(f.open(QIODevice::ReadOnly));
      QTest::newRow(qPrintable(h)) << QString::fromUtf8(f.readAll()) << false;
    }
    // entryList finds only top-level files, so this sheet in a subfolder is added by its path,
    // with check boxes on.
    QFile itunes(estilos.filePath(QStringLiteral("iTunes/Normalitunes.qss")));
    QVERIFY(itunes.open(QIODevice::ReadOnly));
    QTest::newRow("iTunes, check boxes") << QString::fromUtf8(itunes.readAll()) << true;
  }

  void pintaComoElEstilo() {
    QFETCH(QString, hoja);
    QFETCH(bool, casillas);
    const QImage estilo = pinta(hoja, casillas, nullptr);
    PintorCeldasLista pintor;
    const QImage propio = pinta(hoja, casillas, &pintor);
    // Sizes are compared first, so a size mismatch is reported as one.
    QCOMPARE(propio.size(), estilo.size());
    // On any pixel difference, both images are saved to the temporary folder before the test
    // fails.
    if (propio != estilo) {
      estilo.save(QDir::temp().filePath(QStringLiteral("pintor-estilo.png")));
      propio.save(QDir::temp().filePath(QStringLiteral("pintor-propio.png")));
      QFAIL("the list differs from the style's (pintor-estilo.png, pintor-propio.png in the temporary folder)");
    }
  }
};

QTEST_MAIN(TestPintorCeldas)
#include "test_pintor_celdas.moc"
