/*
 * Drives an order printer's serial port: the COM number set with setCommPort picks the device when
 * setPortOpen(true) opens it write-only, Output writes and waits for the bytes to drain, and
 * setPortOpen(false) lets pending bytes go before closing.
 */
#include "platform/serial/PuertoSerie.h"

#include <QSerialPort>

#include "platform/runtime/ErrorRecord.h"
#include "platform/suite/ProgramConfig.h"

PuertoSerie::PuertoSerie() = default;
PuertoSerie::~PuertoSerie() {
  if (m_port && m_port->isOpen()) m_port->close();
}

// COM numbers start at 1 and devices at 0, so COM1 defaults to /dev/ttyS0 and COM3 to /dev/ttyS2;
// 0 or a negative number falls to /dev/ttyS0 unless the configuration names a device.
QString PuertoSerie::Dispositivo(int numeroCom) {
  return suite::ProgramConfig::value(QStringLiteral("serial_com%1").arg(numeroCom),
                                     QStringLiteral("/dev/ttyS%1").arg(qMax(0, numeroCom - 1)));
}

bool PuertoSerie::PortOpen() const { return m_port && m_port->isOpen(); }

void PuertoSerie::setPortOpen(bool abierto) {
  // Closing a port that is closed or was never opened does nothing; before closing, pending bytes
  // get up to 2 seconds to leave.
  if (!abierto) {
    if (m_port && m_port->isOpen()) {
      m_port->flush();
      m_port->waitForBytesWritten(2000);
      m_port->close();
    }
    return;
  }
  if (PortOpen()) throw rt::VbError(errPuertoAbierto, QStringLiteral("Port already open"));
  const QString dispositivo = Dispositivo(m_numero);
  // Each opening makes a new QSerialPort, dropping the object of an earlier, closed opening.
  m_port = std::make_unique<QSerialPort>();
  m_port->setPortName(dispositivo);
  if (!m_port->open(QIODevice::WriteOnly))
    throw rt::VbError(errPuertoInvalido, QStringLiteral("Invalid port number: %1 (%2)").arg(dispositivo, m_port->errorString()));
  m_port->setBaudRate(QSerialPort::Baud9600);
  m_port->setParity(QSerialPort::NoParity);
  m_port->setDataBits(QSerialPort::Data8);
  m_port->setStopBits(QSerialPort::OneStop);
  m_port->setFlowControl(QSerialPort::NoFlowControl);
}

void PuertoSerie::Output(const QByteArray& bytes) {
  if (!PortOpen()) throw rt::VbError(errDispositivo, QStringLiteral("Error reading comm device: port closed"));
  qint64 escritos = 0;
  // write may take only part of the bytes, so the loop resumes from the count written so far.
  while (escritos < bytes.size()) {
    const qint64 n = m_port->write(bytes.constData() + escritos, bytes.size() - escritos);
    if (n < 0) throw rt::VbError(errDispositivo, QStringLiteral("Error writing comm device: %1").arg(m_port->errorString()));
    escritos += n;
  }
  // Each wait allows 5 seconds for more bytes to leave; a wait that ends with bytes still queued
  // raises errDispositivo.
  while (m_port->bytesToWrite() > 0)
    if (!m_port->waitForBytesWritten(5000))
      throw rt::VbError(errDispositivo, QStringLiteral("Error writing comm device: %1").arg(m_port->errorString()));
}
