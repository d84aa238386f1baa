#pragma once
#include <QHash>
#include <QString>
#include <QWidget>

class QIcon;
class QToolButton;

namespace reportlib {

// The report toolbar: "Pantalla", "Impresora", "Mensaje", "Consultar" and "Cerrar" raise BotonClick with
// the keys "PANTALLA", "IMPRESORA", "MENSAJE", "CONSULTAR", "CERRAR". Shortcut keys (through ProcesaTecla
// with the platform's key codes): F5 screen, F6 printer, F7 message, F3 lookup (when enabled), Esc close.
class TBarRep : public QWidget {
  Q_OBJECT
 public:
  explicit TBarRep(QWidget* parent = nullptr);

  bool BotonConsulta() const;
  void setBotonConsulta(bool enabled);
  int StyleBar() const { return m_style; }
  void setStyleBar(int style);
  // Acts on a key code pressed in a field; returns true when it was one of the toolbar's keys.
  bool ProcesaTecla(int keyCode, int shift = 0);

 signals:
  void BotonClick(const QString& key);

 private:
  QToolButton* addButton(const QString& key, const QString& text, const QString& tip, const QIcon& icon);
  QHash<QString, QToolButton*> m_buttons;
  int m_style = 1;
};

}  // namespace reportlib
