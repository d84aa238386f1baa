#pragma once
#include <QByteArray>
#include <QString>
#include <memory>

class QSerialPort;

// The serial port of an order printer, addressed by its COM number as the suite's files write it. The
// number maps to a device through the program configuration key "serial_com<N>" (default /dev/ttyS<N-1>);
// the device comes from nothing else. Lines: 9600 baud, no parity, 8 data bits, 1 stop bit, no flow control.
class PuertoSerie {
 public:
  PuertoSerie();
  ~PuertoSerie();
  PuertoSerie(const PuertoSerie&) = delete;
  PuertoSerie& operator=(const PuertoSerie&) = delete;

  static QString Dispositivo(int numeroCom);

  void setCommPort(int numero) { m_numero = numero; }
  int CommPort() const { return m_numero; }
  // Opens (true) or closes the port; opening raises rt::VbError 8002 with the system's reason when the
  // device cannot be opened, and 8005 when it is already open.
  void setPortOpen(bool abierto);
  bool PortOpen() const;
  // Sends the bytes and waits until they left; raises rt::VbError 8020 when the port is closed or a write fails.
  void Output(const QByteArray& bytes);

 private:
  int m_numero = 1;
  std::unique_ptr<QSerialPort> m_port;
};
