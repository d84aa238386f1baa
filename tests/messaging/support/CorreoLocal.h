#pragma once
#include <QCoreApplication>
#include <QObject>
#include <QTimer>

struct SmtpFixture;

// Runs the deleteLater of an unloaded send window before the database it used goes away.
inline void procesaBorrados() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Points the built-in mail account of the program configuration at the local server of the "smtp" fixture
// (STARTTLS, its user and CA); false when a setting cannot be stored.
bool UsaServidorLocal(const SmtpFixture& smtp);

// Closes every timed send notice (FrmMsgBox) as soon as it shows, counting them.
class CierraAvisos : public QObject {
 public:
  CierraAvisos();
  int vistos = 0;

 private:
  QTimer m_timer;
};
