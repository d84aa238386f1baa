#include "startup/LineaDeComandos.h"

#include <QByteArrayView>
#include <QCoreApplication>
#include <QStringList>
#include <QVector>
#include <cstring>
#include <utility>

#include "startup/ParametrosLanzamiento.h"

#include <sys/prctl.h>

namespace {

struct Guardada {
  bool guardada = false;
  Lanzamiento lanzamiento;
};

Guardada& guardada() {
  static Guardada g;
  return g;
}

// Length of the UTF-8 sequence that starts at `s[i]`; 0 when the bytes there are no valid sequence.
int largoUtf8(QByteArrayView s, qsizetype i) {
  const auto b = static_cast<unsigned char>(s[i]);
  const int n = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
  if (n == 0 || i + n > s.size()) return 0;
  for (int k = 1; k < n; ++k)
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
  return n;
}

}  // namespace

void GuardaLineaDeComandos(int argc, char** argv) {
  // The launch string is read as UTF-8 text; each of its characters remembers the bytes of argv it came
  // from (none for the joining blanks), so the password is found by the reader's own rule and its bytes
  // are overwritten wherever they lie.
  struct Origen {
    int arg;
    qsizetype desde, hasta;
  };
  // Room for the whole string at once: no longer copy of it is left behind by a reallocation.
  qsizetype bytes = argc;
  for (int a = 1; a < argc; ++a) bytes += qsizetype(std::strlen(argv[a]));
  QString texto;
  texto.reserve(bytes);
  QVector<Origen> origen;
  origen.reserve(bytes);
  for (int a = 1; a < argc; ++a) {
    if (a > 1) {
      texto += QLatin1Char(' ');
      origen.append({0, 0, 0});
    }
    const QByteArrayView arg(argv[a]);
    for (qsizetype i = 0; i < arg.size();) {
      const int n = largoUtf8(arg, i);
      const QString c = n > 0 ? QString::fromUtf8(arg.constData() + i, n) : QString(QChar::ReplacementCharacter);
      const qsizetype largo = n > 0 ? n : 1;
      texto += c;
      for (qsizetype k = 0; k < c.size(); ++k) origen.append({a, i, i + largo});
      i += largo;
    }
  }
  // One reading gives the parameters and where every password value lies; the string goes with this call.
  QVector<QPair<qsizetype, qsizetype>> rangosClave;
  guardada().lanzamiento = Lanzamiento::lee(texto, &rangosClave);
  guardada().guardada = true;
  for (auto [desde, hasta] : std::as_const(rangosClave)) {
    // The "=" and blanks before the value are no part of it and stay readable.
    while (desde < hasta && (texto[desde] == QLatin1Char('=') || texto[desde].isSpace())) ++desde;
    for (qsizetype i = desde; i < hasta; ++i)
      for (qsizetype b = origen[i].desde; b < origen[i].hasta; ++b) argv[origen[i].arg][b] = '*';
  }
  ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
}

Lanzamiento Lanzamiento::lee(const QString& texto, QVector<QPair<qsizetype, qsizetype>>* rangosClave) {
  return {ParametrosLanzamiento::lee(texto, rangosClave), texto.size(), texto.trimmed().isEmpty()};
}

Lanzamiento TomaLineaDeComandos() {
  if (guardada().guardada) return std::exchange(guardada().lanzamiento, Lanzamiento{});
  const QStringList args = QCoreApplication::instance() ? QCoreApplication::arguments() : QStringList();
  return Lanzamiento::lee(args.mid(1).join(QLatin1Char(' ')));
}
