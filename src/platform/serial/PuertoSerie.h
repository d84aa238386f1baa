#pragma once
#include <QByteArray>
#include <QString>
#include <memory>

#include "platform/runtime/ErrorRanges.h"

class QSerialPort;

// The serial port control's error numbers, which the order-printer code and its logs know (fixed from
// outside: rt::kSerialPortErrors).
enum ErrorPuerto : qint32 {
  errPuertoInvalido = 8002,  // the device cannot be opened
  errPuertoAbierto = 8005,   // the port is already open
  errDispositivo = 8020,     // reading or writing the device failed, or the port is closed
};
// Every enumerator above, for the range check (a new one goes into both).
inline constexpr ErrorPuerto kTodosErrorPuerto[] = {errPuertoInvalido, errPuertoAbierto, errDispositivo};
static_assert(rt::kSerialPortErrors.containsAll(kTodosErrorPuerto), "the serial port control's numbers keep their range");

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
  // Opens (true) or closes the port; opening raises rt::VbError errPuertoInvalido with the system's reason
  // when the device cannot be opened, and errPuertoAbierto when it is already open.
  void setPortOpen(bool abierto);
  bool PortOpen() const;
  // Sends the bytes and waits until they left; raises rt::VbError errDispositivo when the port is closed or a write fails.
  void Output(const QByteArray& bytes);

 private:
  int m_numero = 1;
  std::unique_ptr<QSerialPort> m_port;
};
