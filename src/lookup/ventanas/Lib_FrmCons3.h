#pragma once
#include <QDialog>
#include <QList>
#include <QStringList>

#include "lookup/VentanasConsulta.h"

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QTableView;
class QWidget;
class ModeloFilasConsulta;
namespace adodb {
class Recordset;
}

// What one lookup changes in the grid window besides its widgets. Reinicia assigns it new as a whole: a member
// added here can never carry over into the next lookup.
struct EstadoConsultaGrilla {
  bool EsConsultaArticulos = false;
  QString SqlBase, SqlInicial, TablaConsulta;
  int IndiceBusquedaActual = 0;
  bool m_cargada = false;
  bool m_ordenAscendente = true;
  int m_anchoPedido = 0;  // option lists: the width asked for
  QList<int> m_anchosColumnas;
  bool operator==(const EstadoConsultaGrilla&) const = default;
};

// The grid lookup window: one SELECT statement shown as a list, a search box above each column (type to
// jump, F5 to search on the server), one pick or several check marks. The rows live in a model over a
// cell store, so large results cost no widget per row.
class Lib_FrmCons3 : public QDialog, public VentanaConsultaGrilla, private EstadoConsultaGrilla {
  Q_OBJECT
 public:
  explicit Lib_FrmCons3(QWidget* parent = nullptr);
  ~Lib_FrmCons3() override;

  // VentanaConsultaGrilla
  void DesmarcaTodas() override;
  void MuestraModal() override;
  void Descarga() override;
  void ListaOpciones(const QString& Titulo, const QStringList& filas, const QList<bool>& marcas, bool casillas, int anchoLetras) override;

  // Runs the statement and rebuilds columns, search boxes and rows (also after F5 and "Nueva Busqueda").
  void Form_Load();
  // Hides the window and puts it back as it was when new, its widgets kept, for the next lookup.
  void Reinicia();
  void CalcularAncho();
  // 1-based index of the first row whose column `Clave` (0 = first) starts with `QueValor`; 0 when none.
  int Busqueda(int Clave, const QString& QueValor) const;
  // 1-based position of the column titled `Columna` (trimmed, any case); 0 when none.
  int IndiceColumna(const QString& Columna) const;

  void CmbSearch_Change(int Index);
  // Returns true when the key was used.
  bool CmbSearch_KeyDown(int Index, int KeyCode, int Shift);
  bool ListView1_KeyDown(int KeyCode, int Shift, const QString& texto = QString());
  void CmdAceptar_Click();
  void CmdCancelar_Click();
  void CmdNueva_Click();
  void CmdNuevo_Click();
  void CmdTodos_Click();
  void ListView1_ColumnClick(int columna);
  void Form_KeyDown(int KeyCode);

  // What tests and the option lists read.
  ModeloFilasConsulta* modelo() const { return m_modelo; }
  QTableView* lista() const { return ListView1; }
  QComboBox* cajaBusqueda(int i) const { return CmbSearch.value(i); }
  int filaSeleccionada() const;  // -1 when none
  void seleccionaFila(int fila);
  QString sqlInicial() const { return SqlInicial; }
  QString tablaConsulta() const { return TablaConsulta; }
  const EstadoConsultaGrilla& estado() const { return *this; }

  void reject() override;  // Escape and the window's close box cancel

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  void Encolumnar(adodb::Recordset& rs);
  // The caller's captions and widths (Columnas) over what Encolumnar made of the fields.
  void ColumnasDelLlamador();
  void Leer(adodb::Recordset& rs);
  void LeeAnchos();
  void colocaCajas();
  QComboBox* caja(int i);
  QString valorDeFila(int fila, int posicion) const;
  void teclaCantidad(int KeyCode, int Shift);
  // Twips as pixels of this screen and back (1440 twips to the inch), not rt::pixelsFromTwips's fixed 15
  // to a pixel: the column-width file is shared with the suite's other programs, which write the twips of
  // their own screen, and the window's sizes go with the text it shows, which grows with the screen's DPI.
  // At 96 DPI the two conversions agree.
  int pixeles(double enTwips) const;
  double twips(int enPixeles) const;
  void cancelaBotonNueva(bool oculta);

  // private state of the lookup: EstadoConsultaGrilla; the widgets below are kept from one lookup to the next
  QStringList m_camposCajas;  // field name of each search box

  QLabel* Label1 = nullptr;
  QPushButton *CmdTodos = nullptr, *CmdNuevo = nullptr;
  QFrame* Frame1 = nullptr;
  QPushButton *CmdAceptar = nullptr, *CmdCancelar = nullptr, *CmdNueva = nullptr;
  QWidget* picFields = nullptr;
  QList<QComboBox*> CmbSearch;
  QTableView* ListView1 = nullptr;
  ModeloFilasConsulta* m_modelo = nullptr;
  class QHBoxLayout* m_botones = nullptr;
  // As a new window has them, for Reinicia.
  QSize m_tamanoNuevo;
  int m_indicadorNuevo = 0;
  Qt::SortOrder m_ordenIndicadorNuevo = Qt::DescendingOrder;
};
