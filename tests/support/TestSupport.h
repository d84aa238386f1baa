#pragma once
#include <QJsonObject>
#include <QList>
#include <QSizeF>
#include <QString>
#include <QTemporaryDir>

#include <functional>

#include "platform/runtime/ErrorRecord.h"

namespace testsupport {

// Root of the source tree (fixtures live beside the tests that use them).
QString sourceDir();
// Path of a file under tests/, e.g. fixture("platform/suite/velqon.ini").
QString fixture(const QString& relative);
// Reads a whole file as bytes; empty when missing.
QByteArray readFile(const QString& path);
// The SHA-256 of a file's bytes in hexadecimal; "" when it cannot be read.
QString sha256(const QString& path);
// Writes `bytes` as the whole file, failing the running test when it cannot be opened.
void writeFile(const QString& path, const QByteArray& bytes);
// What a local server of tests/servers wrote into <build>/servers/NAME/state.json (ports, login, files);
// empty when that server is not running.
QJsonObject serverState(const QString& name);
// pdftotext -layout of a PDF file; "" when it cannot be read.
QString pdfTexto(const QString& pdf);
// The texts of the QR codes of a picture file as a real decoder (zbarimg) reads them, one a line; "" when it
// holds none or cannot be read.
QString textoQR(const QString& png);
// The words of a PDF file with their boxes (points), as pdftotext -bbox gives them; pages count from 1.
struct PdfWord {
  QString text;
  double xMin, xMax, yMin;
  int page;
  double yMax = 0;
};
QList<PdfWord> pdfWords(const QString& pdf);
// The first page's size in millimetres, as pdfinfo gives it; empty when pdfinfo cannot read the file.
QSizeF pdfPageSizeMm(const QString& pdf);

// Points the offscreen platform at one screen of the usual office size, 1366 x 768, for the application made
// after it; `dir` keeps the screen's description and outlives the application. False when it cannot be written.
bool pantallaDeOficina(const QTemporaryDir& dir);

// While it lives, a process that runs as root acts as the user "nobody", so that a folder without write
// permission refuses it as it refuses everyone else (root writes anywhere); other users act as themselves.
// Make the folder readable by all when the test reads from it.
class SinPrivilegios {
 public:
  SinPrivilegios();
  ~SinPrivilegios();
  SinPrivilegios(const SinPrivilegios&) = delete;
  SinPrivilegios& operator=(const SinPrivilegios&) = delete;

 private:
  bool m_cambiado = false;
};

// The number of the run-time error `f` raises; 0 when it raises none.
inline int errorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const rt::VbError& e) {
    return e.record().number;
  }
  return 0;
}

// A socket on 127.0.0.1 that listens and never answers (its port; the socket in `fd`, closed by the caller).
int puertoMudo(int& fd);
// A port of 127.0.0.1 where nothing listens.
int puertoCerrado();
// True when a connection waits on the listening socket `fd` (one made by puertoMudo).
bool hayConexion(int fd);

}  // namespace testsupport
