#include "printdata/BloqueoEstacion.h"

#include <QCryptographicHash>
#include <QLockFile>

#include "platform/suite/Equipo.h"

namespace {

QString rutaDe(const QString& clave) {
  const QByteArray h = QCryptographicHash::hash(clave.toUtf8(), QCryptographicHash::Sha256).toHex().left(32);
  return gEquipo().RutaTemporal() + QStringLiteral("aux-") + QString::fromLatin1(h) + QStringLiteral(".lock");
}

}  // namespace

BloqueoEstacion::BloqueoEstacion(const QString& clave, int esperaMs) : m_clave(clave) {
  if (s_tomadas.contains(clave)) {
    m_tomado = true;
    return;
  }
  if (gEquipo().RutaTemporal().isEmpty()) return;
  m_archivo = std::make_unique<QLockFile>(rutaDe(clave));
  m_archivo->setStaleLockTime(0);  // a lock whose process is gone is stale at once; a live one never
  m_tomado = m_archivo->tryLock(esperaMs);
  if (m_tomado) {
    m_propio = true;
    s_tomadas.insert(clave);
  }
}

BloqueoEstacion::~BloqueoEstacion() {
  if (!m_propio) return;
  s_tomadas.remove(m_clave);
  m_archivo->unlock();
}
