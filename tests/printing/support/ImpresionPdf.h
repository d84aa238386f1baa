#pragma once
#include <QString>
#include <QStringList>

#include "platform/runtime/Currency.h"
#include "printing/EjecutorReporte.h"

class BaseDemoImpresion;

// The program-wide runner, each run written to a PDF of its own (copia1.pdf, copia2.pdf, ...) whatever the
// destination the print chose, so that every copy of a print can be read back. Installed for its lifetime.
class EjecutorAPdf : public EjecutorReporte {
 public:
  explicit EjecutorAPdf(const QString& carpeta);
  ~EjecutorAPdf() override;
  QStringList archivos;  // one PDF a run
  QStringList reportes;  // the definition each run printed (base name)
  int Destino() const override;
  void setDestino(int d) override;
  void setImpresora(const QString& n, const QString& d, const QString& p) override;
  void Formulas(const QStringList& f, int n) override;
  void setIndicador(bool on) override;
  void EjecutaReporte(const QString& rep, const QStringList& o, const QString& s, const QString& l, const QStringList& f,
                      const QStringList& sub) override;
  void Espera(int s) override;
  bool ExisteReporte(const QString& rep) const override;

 private:
  QString m_carpeta;
  int m_destino;
};

// The text of a PDF as pdftotext -layout gives it.
QString textoPdf(const QString& pdf);
// The texts of every QR code on a page of a PDF (rendered at 200 dpi, read by zbarimg), one a line.
QString qrPdf(const QString& pdf, const QString& carpeta, int pagina = 1);
// Text with every run of blanks made one blank, so values compare whatever the layout's spacing.
QString plano(const QString& t);
// The amount at the end of the first line of `t` that holds `rotulo` (regional form "1.310,50"); -1 when none.
rt::Currency importeEn(const QString& t, const QString& rotulo);
// Copies the PDFs to the folder named by ZEN_PRINT_REVIEW, when set, to be looked at.
void guardaParaRevisar(const QString& prefijo, const QStringList& pdfs);

// The runner reads the demo company; start-up's station key is set (the receipt and QR rows carry it).
void preparaImpresion(BaseDemoImpresion& b);
// One print as the mailing asks for it (one copy unless `unaCopia` is false), each run into its own PDF in
// `dir`.
QStringList imprimePdf(const QString& dir, const QString& tc, const QString& id, const QStringList& parametros = {},
                       const QString& fecha = QString(), const QString& formulario = QString(), bool unaCopia = true,
                       bool* contable = nullptr);
// Builds a sales document's print data and prints it: one copy, or every copy with `todas`.
QStringList documentoPdf(const QString& dir, const QString& tc, const QString& id, bool todas = false);
// A sales document printed in one copy: its one PDF ("" when the print made another number of files).
QString unaCopiaPdf(const QString& dir, const QString& tc, const QString& id);
// No two words of a page share any of their boxes: nothing printed over something else.
bool nadaSeSuperpone(const QString& pdf);
