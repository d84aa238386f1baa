// fixture: ftp
// Pictures of the WhatsApp side: the aspect fit, thumbnails from real JPEG files, a picture picked from a
// file and one pasted from the clipboard published to the local FTP server, refusals, and the viewer.
#include <QClipboard>
#include <QDir>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <fcntl.h>
#include <stdio.h>
#include <atomic>
#include <thread>

#include "data/ContextoPrograma.h"
#include "ftp/support/ServidorFtp.h"
#include "messaging/FrmEnviar.h"
#include "messaging/FrmEnviarVentana.h"
#include "messaging/FrmImgNew.h"
#include "messaging/Rt_ImgThumbs.h"
#include "messaging/support/CorreoLocal.h"
#include "messaging/support/ServidorDocumentos.h"
#include "platform/runtime/Prompt.h"
#include "platform/suite/DialogoArchivo.h"
#include "startup/support/BaseArranque.h"

using testsupport::ServidorFtp;

namespace {

// A real JPEG of the given size: a red field with a blue band, so a bad scaling shows.
QString jpeg(const QString& ruta, int w, int h) {
  QImage im(w, h, QImage::Format_RGB32);
  im.fill(Qt::red);
  QPainter(&im).fillRect(0, 0, w, h / 4, Qt::blue);
  im.save(ruta, "JPEG");
  return ruta;
}

// Bits per pixel of a BMP file ("" when it is none).
int bitsBmp(const QString& ruta) {
  QFile f(ruta);
  if (!f.open(QIODevice::ReadOnly)) return -1;
  const QByteArray h = f.read(30);
  if (!h.startsWith("BM") || h.size() < 30) return -1;
  return uchar(h[28]) | (uchar(h[29]) << 8);
}
}  // namespace

class TestImagenes : public QObject {
  Q_OBJECT

  ServidorFtp s;
  AvisoMudo aviso;
  BaseArranque* base = nullptr;
  QTemporaryDir tmp;
  QString codigo;

  static FrmEnviar& f() { return gFrmEnviar(); }
  QString P() const { return base->carpeta() + QLatin1Char('/'); }
  QString enServidor(const QString& nombre) const {
    return s.root + QStringLiteral("/DOC_ONLINE/") + codigo + QLatin1Char('/') + QDate::currentDate().toString(QStringLiteral("yyyyMM")) +
           QLatin1Char('/') + nombre;
  }

 private slots:
  void initTestCase() {
    s = ServidorFtp::lee();
    QVERIFY2(s.ok, "the ftp_server fixture is not running");
    ftp::setAviso(&aviso);
    codigo = QStringLiteral("IMG-") + QString::number(QCoreApplication::applicationPid());
  }
  void cleanupTestCase() {
    ftp::setAviso(nullptr);
    DialogoArchivo::setChooser({});
    QDir(s.root + QStringLiteral("/DOC_ONLINE/") + codigo).removeRecursively();
  }
  void init() {
    base = new BaseArranque(true);
    base->conecta();
    gPrograma().gUsuarioLogeado = QStringLiteral("ana");
    QVERIFY(ConfiguraServidorDocumentos(s, codigo, base->carpeta()));
    f().Reinicia();
  }
  void cleanup() {
    f().Unload();
    procesaBorrados();
    delete base;
  }

  void ajuste_data() {
    QTest::addColumn<float>("w");
    QTest::addColumn<float>("h");
    QTest::addColumn<float>("nw");
    QTest::addColumn<float>("nh");
    QTest::newRow("wide") << 2000.f << 1000.f << 1100.f << 550.f;
    QTest::newRow("tall") << 1000.f << 2000.f << 475.f << 950.f;
    QTest::newRow("both, width wins") << 1200.f << 1000.f << 1100.f << 916.6667f;
    QTest::newRow("square: width first, then height") << 2000.f << 2000.f << 950.f << 950.f;
    QTest::newRow("just the limits") << 2200.f << 1900.f << 1100.f << 950.f;
    QTest::newRow("only the width") << 5000.f << 10.f << 1100.f << 2.2f;
    QTest::newRow("smaller keeps its size") << 600.f << 400.f << 600.f << 400.f;
    QTest::newRow("exactly the box") << 1100.f << 950.f << 1100.f << 950.f;
    QTest::newRow("empty picture") << 0.f << 0.f << 0.f << 0.f;
  }
  void ajuste() {
    QFETCH(float, w);
    QFETCH(float, h);
    QFETCH(float, nw);
    QFETCH(float, nh);
    float rw = -1, rh = -1;
    AjustaProporcion(w, h, 1100, 950, rw, rh);
    QVERIFY2(qAbs(rw - nw) < 0.01f && qAbs(rh - nh) < 0.01f, qPrintable(QStringLiteral("%1 x %2").arg(rw).arg(rh)));
  }

  // Thumbnails from real JPEG files: fitted, 24-bit BMP, the copy beside them; a source already in place
  // is not copied onto itself; a non-picture fails and leaves no stale thumbnail behind.
  void miniatura() {
    rt::ScriptedPrompt p;
    rt::ScopedPrompt scope(p);
    QString destino, escrita;
    QVERIFY(CreaThumbnail(QStringLiteral("IMAGENES/"), jpeg(tmp.filePath(QStringLiteral("g.jpg")), 2200, 1900),
                          QStringLiteral("20240102030405"), 0, destino, 1100, 950, &escrita));
    QCOMPARE(destino, QStringLiteral("IMAGENES/20240102030405.jpg"));
    const QString thumb = P() + QStringLiteral("IMAGENES/thumbs5/20240102030405.bmp");
    QCOMPARE(escrita, thumb);
    QImage t(thumb);
    QCOMPARE(t.size(), QSize(1100, 950));
    QCOMPARE(bitsBmp(thumb), 24);
    QCOMPARE(QColor(t.pixel(550, 900)).red() > 200, true);  // red below, blue band above
    QCOMPARE(QColor(t.pixel(550, 50)).blue() > 200, true);
    QVERIFY(QFileInfo(P() + destino).isFile());

    const QString enSitio = jpeg(P() + QStringLiteral("IMAGENES/chica.jpg"), 600, 400);
    const QByteArray antes = [&] {
      QFile f(enSitio);
      f.open(QIODevice::ReadOnly);
      return f.readAll();
    }();
    QVERIFY(CreaThumbnail(QStringLiteral("IMAGENES/"), enSitio, QStringLiteral("chica"), 0, destino, 1100, 950));
    QCOMPARE(QImage(P() + QStringLiteral("IMAGENES/thumbs5/chica.bmp")).size(), QSize(600, 400));
    QFile f(enSitio);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), antes);

    // A text file named as a picture, whose stamp already has a thumbnail: False, and the old one is gone.
    QFile texto(tmp.filePath(QStringLiteral("no-es.jpg")));
    QVERIFY(texto.open(QIODevice::WriteOnly));
    texto.write("esto no es una imagen");
    texto.close();
    QVERIFY(!CreaThumbnail(QStringLiteral("IMAGENES/"), texto.fileName(), QStringLiteral("chica"), 0, destino, 1100, 950));
    QVERIFY(!QFileInfo::exists(P() + QStringLiteral("IMAGENES/thumbs5/chica.bmp")));
    // With an index the copy's name carries it.
    QVERIFY(CreaThumbnail(QStringLiteral("IMAGENES/"), tmp.filePath(QStringLiteral("g.jpg")), QStringLiteral("g"), 3, destino, 1100, 950));
    QCOMPARE(destino, QStringLiteral("IMAGENES/g_ 3.jpg"));
    // A source that cannot be copied is said.
    QVERIFY(
        !CreaThumbnail(QStringLiteral("IMAGENES/"), tmp.filePath(QStringLiteral("falta.jpg")), QStringLiteral("x"), 0, destino, 1100, 950));
    QCOMPARE(p.shown.size(), 1);
    QVERIFY(p.shown[0].text.startsWith(QStringLiteral("No se pudo cargar la imagen ")));
  }

  // A picked picture: shown, made into a thumbnail, published, its link under the message; the working
  // copy goes, the thumbnail stays and becomes the message's picture.
  void buscarYPegar() {
    rt::ScriptedPrompt p;
    rt::ScopedPrompt scope(p);
    const QString foto = jpeg(tmp.filePath(QStringLiteral("foto grande.jpg")), 1600, 1200);
    DialogoArchivo::setChooser([&](const DialogoArchivo&) { return std::optional<QString>(foto); });
    FrmEnviarVentana& v = f().ventana();
    v.optMetodoEnvio[1]->click();
    v.txtMensajeWhatsapp->setPlainText(QStringLiteral("Mire la foto"));
    v.CmdBuscar->click();
    QVERIFY2(p.shown.isEmpty(), p.shown.isEmpty() ? "" : qPrintable(p.shown[0].text));
    const QString link = f().enlaceDocumento();
    QVERIFY2(link.contains(QStringLiteral("/DOCUMENTO_IMAGEN_")) && link.endsWith(QStringLiteral(".bmp")), qPrintable(link));
    QCOMPARE(v.txtMensajeWhatsapp->toPlainText(), QStringLiteral("Mire la foto\nLink del documento : ") + link);
    const QString ruta = f().TextoCampo(QStringLiteral("RutaImagen"));
    QVERIFY2(ruta.startsWith(P() + QStringLiteral("IMAGENES/thumbs5/")), qPrintable(ruta));
    QCOMPARE(QImage(ruta).size(), QSize(1100, 825));
    QFile subido(enServidor(link.section(QLatin1Char('/'), -1)));
    QVERIFY(subido.open(QIODevice::ReadOnly));
    QFile local(ruta);
    QVERIFY(local.open(QIODevice::ReadOnly));
    QCOMPARE(subido.readAll(), local.readAll());
    QCOMPARE(QDir(P() + QStringLiteral("IMAGENES")).entryList({QStringLiteral("TMP_*")}, QDir::Files), QStringList());
    QCOMPARE(v.imglogo->toolTip(), foto);
    QVERIFY(!v.PicLogo->pixmap().isNull());
    if (!qEnvironmentVariableIsEmpty("ZEN_PNG_DIR"))
      v.grab().save(qEnvironmentVariable("ZEN_PNG_DIR") + QStringLiteral("/FrmEnviar-whatsapp-imagen.png"));

    // From the clipboard: a second link under the first.
    QImage pegada(300, 200, QImage::Format_RGB32);
    pegada.fill(Qt::green);
    QGuiApplication::clipboard()->setImage(pegada);
    v.cmdPegar->click();
    QVERIFY2(p.shown.isEmpty(), p.shown.isEmpty() ? "" : qPrintable(p.shown[0].text));
    const QString link2 = f().enlaceDocumento();
    QVERIFY(link2 != link && !link2.isEmpty());
    QVERIFY(v.txtMensajeWhatsapp->toPlainText().endsWith(QStringLiteral("\nLink del documento : ") + link2));
    QCOMPARE(QImage(f().TextoCampo(QStringLiteral("RutaImagen"))).size(), QSize(300, 200));
    QVERIFY(v.frmEspera->isHidden());

    // An empty clipboard, and a file that is no picture: said, nothing published.
    QGuiApplication::clipboard()->clear();
    v.cmdPegar->click();
    QCOMPARE(p.shown.size(), 1);
    QCOMPARE(p.shown[0].text, QStringLiteral("Imagen no válida"));
    QFile texto(tmp.filePath(QStringLiteral("falsa.jpg")));
    QVERIFY(texto.open(QIODevice::WriteOnly));
    texto.write("GIF89a pero no");
    texto.close();
    DialogoArchivo::setChooser([&](const DialogoArchivo&) { return std::optional<QString>(texto.fileName()); });
    const QString mensaje = v.txtMensajeWhatsapp->toPlainText();
    v.CmdBuscar->click();
    QCOMPARE(p.shown.size(), 2);
    QCOMPARE(p.shown[1].title, QStringLiteral("Aviso al operador!!!"));
    QVERIFY(f().imagen().isNull());
    QCOMPARE(v.txtMensajeWhatsapp->toPlainText(), mensaje);
    // A missing file only says so in the tool tip.
    f().AsignarFoto(tmp.filePath(QStringLiteral("no-existe.jpg")));
    QCOMPARE(v.imglogo->toolTip(), QStringLiteral("No existe el archivo..."));
    QCOMPARE(p.shown.size(), 2);
  }

  // A signature drawn in black on a transparent background: white where it was transparent, black where it
  // was drawn, in the thumbnail made from the file, in the message's thumbnail and in the copy sent.
  void transparenteSobreBlanco() {
    rt::ScriptedPrompt p;
    rt::ScopedPrompt scope(p);
    QImage firma(400, 200, QImage::Format_ARGB32);
    firma.fill(Qt::transparent);
    QPainter(&firma).fillRect(150, 50, 100, 100, Qt::black);
    const QString png = tmp.filePath(QStringLiteral("firma.png"));
    QVERIFY(firma.save(png, "PNG"));
    const auto blancoYNegro = [](const QImage& im) {
      if (im.size() != QSize(400, 200)) return QStringLiteral("size %1 x %2").arg(im.width()).arg(im.height());
      for (const QPoint fondo : {QPoint(10, 10), QPoint(390, 190), QPoint(100, 100)})
        if (QColor(im.pixel(fondo)).lightness() < 245)
          return QStringLiteral("background at %1,%2 is %3").arg(fondo.x()).arg(fondo.y()).arg(QColor(im.pixel(fondo)).name());
      if (QColor(im.pixel(200, 100)).lightness() > 10) return QStringLiteral("stroke is %1").arg(QColor(im.pixel(200, 100)).name());
      return QString();
    };

    QString destino, miniatura;
    QVERIFY(CreaThumbnail(QStringLiteral("IMAGENES/"), png, QStringLiteral("firma"), 0, destino, 1100, 950, &miniatura));
    QString falla = blancoYNegro(QImage(miniatura));
    QVERIFY2(falla.isEmpty(), qPrintable(falla));

    DialogoArchivo::setChooser([&](const DialogoArchivo&) { return std::optional<QString>(png); });
    f().ventana().optMetodoEnvio[1]->click();
    f().ventana().CmdBuscar->click();
    QVERIFY2(p.shown.isEmpty(), p.shown.isEmpty() ? "" : qPrintable(p.shown[0].text));
    falla = blancoYNegro(QImage(f().TextoCampo(QStringLiteral("RutaImagen"))));
    QVERIFY2(falla.isEmpty(), qPrintable(falla));
    const QString link = f().enlaceDocumento();
    QVERIFY(!link.isEmpty());
    falla = blancoYNegro(QImage(enServidor(link.section(QLatin1Char('/'), -1))));
    QVERIFY2(falla.isEmpty(), qPrintable(falla));
  }

  // A link planted where a picture, its thumbnail or the working copy goes is never written through: the
  // file it names is neither created nor changed.
  void enlacesNoSeSiguen() {
    rt::ScriptedPrompt p;
    rt::ScopedPrompt scope(p);
    QVERIFY(QDir().mkpath(P() + QStringLiteral("IMAGENES/thumbs5")));
    const QString victima = tmp.filePath(QStringLiteral("victima"));
    const auto escribe = [](const QString& ruta, const QByteArray& datos) {
      QFile f(ruta);
      return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(datos) == datos.size();
    };
    const auto lee = [](const QString& ruta) {
      QFile f(ruta);
      return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QString fuente = jpeg(tmp.filePath(QStringLiteral("e.jpg")), 300, 200);
    QString destino;
    // A dangling link at the thumbnail.
    QVERIFY(QFile::link(victima, P() + QStringLiteral("IMAGENES/thumbs5/a.bmp")));
    QVERIFY(!CreaThumbnail(QStringLiteral("IMAGENES/"), fuente, QStringLiteral("a"), 0, destino, 1100, 950));
    QVERIFY(!QFileInfo::exists(victima));
    // A link at the picture's copy.
    QVERIFY(escribe(victima, "de otro usuario"));
    QVERIFY(QFile::link(victima, P() + QStringLiteral("IMAGENES/b.jpg")));
    QVERIFY(!CreaThumbnail(QStringLiteral("IMAGENES/"), fuente, QStringLiteral("b"), 0, destino, 1100, 950));
    QCOMPARE(lee(victima), QByteArray("de otro usuario"));
    QCOMPARE(p.shown.size(), 2);
    QVERIFY2(p.shown[1].text.contains(QStringLiteral("enlace")), qPrintable(p.shown[1].text));

    // Links at every name the working copy had in the next seconds: the picture is published all the same.
    const QDateTime ahora = QDateTime::currentDateTime();
    for (int s = -2; s < 30; ++s)
      QFile::link(victima, P() + QStringLiteral("IMAGENES/TMP_") + ahora.addSecs(s).toString(QStringLiteral("yyyyMMddHHmmss")) +
                               QStringLiteral(".jpg"));
    DialogoArchivo::setChooser([&](const DialogoArchivo&) { return std::optional<QString>(fuente); });
    f().ventana().optMetodoEnvio[1]->click();
    f().ventana().CmdBuscar->click();
    QCOMPARE(p.shown.size(), 2);
    QVERIFY(!f().enlaceDocumento().isEmpty());
    QCOMPARE(lee(victima), QByteArray("de otro usuario"));
  }

  // A link planted at the picture folder or at its thumbnail folder is refused and said: nothing is written
  // into, or removed from, the folder it names, and no link goes under the message.
  void enlacesEnCarpetas_data() {
    QTest::addColumn<QString>("carpeta");
    QTest::newRow("IMAGENES") << "IMAGENES";
    QTest::newRow("thumbs5") << "IMAGENES/thumbs5";
  }
  void enlacesEnCarpetas() {
    QFETCH(QString, carpeta);
    rt::ScriptedPrompt p;
    rt::ScopedPrompt scope(p);
    const QString ajena =
        tmp.filePath(QStringLiteral("ajena-") + QString(QTest::currentDataTag()).replace(QLatin1Char('/'), QLatin1Char('-')));
    QVERIFY(QDir().mkpath(ajena + QStringLiteral("/thumbs5")));
    if (carpeta.contains(QLatin1Char('/'))) QVERIFY(QDir().mkpath(P() + QStringLiteral("IMAGENES")));
    QVERIFY(QFile::link(ajena, P() + carpeta));
    const QString enlaceAntes = f().enlaceDocumento();
    const QString fuente = jpeg(tmp.filePath(QStringLiteral("c.jpg")), 300, 200);

    QString destino;
    QVERIFY(!CreaThumbnail(QStringLiteral("IMAGENES/"), fuente, QStringLiteral("c"), 0, destino, 1100, 950));
    DialogoArchivo::setChooser([&](const DialogoArchivo&) { return std::optional<QString>(fuente); });
    f().ventana().optMetodoEnvio[1]->click();
    const QString mensajeAntes = f().ventana().txtMensajeWhatsapp->toPlainText();
    f().ventana().CmdBuscar->click();

    QCOMPARE(QDir(ajena).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{QStringLiteral("thumbs5")});
    QVERIFY(QDir(ajena + QStringLiteral("/thumbs5")).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    QCOMPARE(f().enlaceDocumento(), enlaceAntes);
    QCOMPARE(f().ventana().txtMensajeWhatsapp->toPlainText(), mensajeAntes);
    QCOMPARE(p.shown.size(), 2);
    for (const auto& aviso : p.shown)
      QVERIFY2(aviso.text.contains(QStringLiteral("enlace")) && aviso.text.endsWith(carpeta), qPrintable(aviso.text));
  }

  // The picture folder swapped for a link and back, again and again (a rename exchange, as another user's
  // program could do it), while pictures and thumbnails are written: nothing ever lands in the folder the
  // link names. A write that meets the link at the folder's name is refused and said.
  void carpetaCambiadaPorEnlaceMientrasSeEscribe() {
    rt::ScriptedPrompt p;
    rt::ScopedPrompt scope(p);
    const QString ajena = tmp.filePath(QStringLiteral("ajena-carrera"));
    QVERIFY(QDir().mkpath(ajena));
    QVERIFY(QDir().mkpath(P() + QStringLiteral("IMAGENES/thumbs5")));
    const QString enlace = P() + QStringLiteral("enlace-carrera");
    QVERIFY(QFile::link(ajena, enlace));
    const QString fuente = jpeg(tmp.filePath(QStringLiteral("carrera.jpg")), 64, 48);
    const QByteArray imagenes = QFile::encodeName(P() + QStringLiteral("IMAGENES")), otro = QFile::encodeName(enlace);
    std::atomic<bool> fin{false};
    std::atomic<int> cambios{0};
    std::thread cambia([&] {
      while (!fin)
        if (::renameat2(AT_FDCWD, imagenes.constData(), AT_FDCWD, otro.constData(), RENAME_EXCHANGE) == 0) ++cambios;
    });
    int escritas = 0;
    for (int i = 0; i < 400; ++i) {
      QString destino;
      if (CreaThumbnail(QStringLiteral("IMAGENES/"), fuente, QStringLiteral("c%1").arg(i), 0, destino, 1100, 950)) ++escritas;
    }
    fin = true;
    cambia.join();
    if (cambios % 2) QCOMPARE(::renameat2(AT_FDCWD, imagenes.constData(), AT_FDCWD, otro.constData(), RENAME_EXCHANGE), 0);
    QVERIFY(QFile::remove(enlace));
    QCOMPARE(QDir(ajena).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    QVERIFY(cambios > 0);
    QVERIFY(escritas > 0);
    for (const auto& aviso : p.shown) QVERIFY2(aviso.text.contains(QStringLiteral("enlace")), qPrintable(aviso.text));
  }

  // A picture too large to decode says so, not that it is no picture (a BMP header of 12000 x 12000).
  void demasiadoGrande() {
    QByteArray bmp("BM");
    const auto le32 = [&](quint32 v) {
      for (int i = 0; i < 4; ++i) bmp.append(char((v >> (8 * i)) & 0xFF));
    };
    const auto le16 = [&](quint16 v) { bmp.append(char(v & 0xFF)).append(char(v >> 8)); };
    le32(54 + 16);
    le32(0);
    le32(54);  // file header
    le32(40);
    le32(12000);
    le32(12000);
    le16(1);
    le16(24);  // info header
    le32(0);
    le32(16);
    le32(2835);
    le32(2835);
    le32(0);
    le32(0);
    bmp.append(16, '\0');
    QFile f(tmp.filePath(QStringLiteral("enorme.bmp")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bmp);
    f.close();
    QString error;
    QVERIFY(CargaImagen(f.fileName(), &error).isNull());
    QVERIFY2(error.contains(QStringLiteral("demasiado grande")) && error.contains(QStringLiteral("12000 x 12000")), qPrintable(error));
  }

  // The viewer paints the picture centred at the largest size that fits, never larger than it is.
  void visor() {
    const QString foto = jpeg(tmp.filePath(QStringLiteral("v.jpg")), 400, 200);
    FrmImgNew v;
    v.pImagen = foto;
    v.show();
    QCOMPARE(v.windowTitle(), foto);
    const auto tamPintado = [&] {
      const QImage im = v.Picture1->pixmap().toImage();
      QRect r;
      for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x)
          if (qAlpha(im.pixel(x, y)) > 0) r |= QRect(x, y, 1, 1);
      return std::make_pair(r, im.size());
    };
    v.resize(800, 600);
    QCoreApplication::processEvents();
    auto [r, caja] = tamPintado();
    QCOMPARE(r.size(), QSize(400, 200));
    QVERIFY(qAbs(r.center().x() - caja.width() / 2) <= 1 && qAbs(r.center().y() - caja.height() / 2) <= 1);
    v.resize(200, 300);
    QCoreApplication::processEvents();
    std::tie(r, caja) = tamPintado();
    QCOMPARE(r.width(), caja.width());
    QCOMPARE(r.height(), caja.width() / 2);

    // Double-clicking the preview with no picture does nothing.
    f().PonTextoCampo(QStringLiteral("RutaImagen"), QString());
    f().imglogo_DblClick();
  }
};

QTEST_MAIN(TestImagenes)
#include "test_imagenes.moc"
