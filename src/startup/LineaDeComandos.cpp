#include "startup/LineaDeComandos.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QStringList>
#include <QVector>

#include <sys/prctl.h>

namespace {

struct Guardada {
  bool hay = false;
  QString texto;
};

Guardada& guardada() {
  static Guardada g;
  return g;
}

bool parteDeNombre(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         static_cast<unsigned char>(c) >= 0x80;
}

// The byte ranges of every "@Password" value in the joined launch string: from after the key's "=" and
// blanks up to the next ";" or the end, the same value the launch-string reader takes.
QVector<QPair<qsizetype, qsizetype>> rangosPassword(const QByteArray& p) {
  static const QByteArray clave("@password");
  QVector<QPair<qsizetype, qsizetype>> out;
  const QByteArray bajo = p.toLower();
  for (qsizetype pos = bajo.indexOf(clave); pos >= 0; pos = bajo.indexOf(clave, pos + 1)) {
    qsizetype antes = pos;
    while (antes > 0 && (p[antes - 1] == ' ' || p[antes - 1] == '\t')) --antes;
    if (antes > 0 && p[antes - 1] != ';') continue;
    qsizetype i = pos + clave.size();
    if (i < p.size() && parteDeNombre(p[i])) continue;
    while (i < p.size() && (p[i] == ' ' || p[i] == '\t' || p[i] == '=')) ++i;
    qsizetype fin = p.indexOf(';', i);
    if (fin < 0) fin = p.size();
    if (fin > i) out.append({i, fin});
  }
  return out;
}

}  // namespace

void GuardaLineaDeComandos(int argc, char** argv) {
  // Where each byte of the joined string lives in argv (-1 for the joining blanks).
  QByteArray unida;
  QVector<QPair<int, qsizetype>> origen;
  for (int a = 1; a < argc; ++a) {
    if (a > 1) {
      unida += ' ';
      origen.append({-1, 0});
    }
    const QByteArray arg(argv[a]);
    unida += arg;
    for (qsizetype i = 0; i < arg.size(); ++i) origen.append({a, i});
  }
  guardada().hay = true;
  guardada().texto = QString::fromLocal8Bit(unida);
  for (const auto& [desde, hasta] : rangosPassword(unida))
    for (qsizetype i = desde; i < hasta; ++i)
      if (origen[i].first > 0) argv[origen[i].first][origen[i].second] = '*';
  ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
}

QString LineaDeComandos() {
  if (guardada().hay) return guardada().texto;
  const QStringList args = QCoreApplication::instance() ? QCoreApplication::arguments() : QStringList();
  return args.mid(1).join(QLatin1Char(' '));
}
