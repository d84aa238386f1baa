#pragma once
#include <QList>
#include <QObject>
#include <QString>

class QWidget;

// Data-entry field helpers. A field's data field name is its Qt property "DataField".
class UtilCampos {
 public:
  // True for the Enter key (the platform's 13, Qt::Key_Return, Qt::Key_Enter).
  bool EsEnter(int Tecla) const;
  // For Enter: moves the focus to the next field of the focused window and clears the key (0).
  void SiguienteCampo(int& Tecla) const;
  // Filters a typed character for the field: control characters pass; for a field whose property
  // "Numerico" is true only digits, sign and separators pass; a field with "MaxLength" reached gets 0;
  // lower-case letters become upper-case when the field's property "Mayusculas" is true.
  void FiltraTecla(QWidget* Campo, int& Caracter) const;
  // The index of the field whose "DataField" equals `Nombre` without regard to case; -1 when none. Also
  // returned through `Indice`.
  int IndiceCampo(const QString& Nombre, const QList<QObject*>& Campos, int* Indice = nullptr) const;
  template <class W>
  int IndiceCampo(const QString& Nombre, const QList<W*>& Campos, int* Indice = nullptr) const {
    QList<QObject*> objs;
    for (W* w : Campos) objs.append(w);
    return IndiceCampo(Nombre, objs, Indice);
  }
  // Selects the whole text of an edit field.
  void SeleccionaTexto(QWidget* Campo, bool Todo = true) const;
};

// The global instance, created on first use.
UtilCampos& gUtilCampos();
