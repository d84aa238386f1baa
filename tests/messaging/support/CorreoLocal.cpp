/*
 * Helpers for the mail tests. UsaServidorLocal writes the mail settings that point at the local
 * SMTP fixture. CierraAvisos polls every 10 ms for visible FrmMsgBox windows and presses their
 * accept button.
 */
#include "messaging/support/CorreoLocal.h"

#include <QApplication>
#include <QPushButton>

#include "messaging/FrmMsgBox.h"
#include "platform/suite/ProgramConfig.h"
#include "support/SmtpFixture.h"

bool UsaServidorLocal(const SmtpFixture& smtp) {
  using suite::ProgramConfig;
  // The && chain stops at the first setting that fails to store, and the settings already written
  // stay written.
  return ProgramConfig::setValue(QStringLiteral("correo.tipo"), QStringLiteral("Gmail")) &&
         ProgramConfig::setValue(QStringLiteral("correo.servidor.gmail"), QStringLiteral("localhost")) &&
         ProgramConfig::setValue(QStringLiteral("correo.puerto"), QString::number(smtp.port("starttls"))) &&
         ProgramConfig::setValue(QStringLiteral("correo.usuario"), smtp.user()) &&
         ProgramConfig::setValue(QStringLiteral("correo.password"), smtp.password()) &&
         ProgramConfig::setValue(QStringLiteral("correo.archivo_ca"), smtp.ca()) &&
         ProgramConfig::setValue(QStringLiteral("correo.espera_conexion"), QStringLiteral("10"));
}

CierraAvisos::CierraAvisos() {
  // The timer starts in the constructor, so the instance must exist before the code that shows
  // notices runs.
  m_timer.setInterval(10);
  connect(&m_timer, &QTimer::timeout, this, [this] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* m = qobject_cast<FrmMsgBox*>(w);
      if (!m || !m->isVisible()) continue;
      ++vistos;
      m->CmdAceptar->click();
    }
  });
  m_timer.start();
}
