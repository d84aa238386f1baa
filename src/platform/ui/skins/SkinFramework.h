#pragma once
#include <QObject>
#include <QString>

class QWidget;

namespace ui {

// The windows' skin control: a skin is a Qt style plus a style sheet. A skin path names either a file
// (its style sheet is the file of the same name with the ".qss" suffix) or a folder holding a settings
// file (its style sheet is the ".qss" file named after that settings file). The style sheet's first
// comment may name the Qt style it is drawn on: "/* qt-style: Fusion */".
// A missing or broken skin leaves windows unskinned and writes a log line; it is never an error.
class SkinFramework : public QObject {
  Q_OBJECT
 public:
  explicit SkinFramework(QObject* parent = nullptr);

  // Reads the skin. False (and no skin) when the style sheet is missing, unreadable or broken.
  bool LoadSkin(const QString& Ruta, const QString& ArchivoIni);
  // Puts the loaded skin on a window and its controls; nothing without a loaded skin.
  void ApplyWindow(QWidget* Ventana);
  // Bit 1: the skin also covers the windows and boxes the program opens later (the whole application).
  int ApplyOptions() const { return m_applyOptions; }
  void setApplyOptions(int opciones);

  bool loaded() const { return !m_styleSheet.isEmpty(); }
  QString styleSheet() const { return m_styleSheet; }
  QString qtStyle() const { return m_qtStyle; }
  // The style sheet file a skin path and settings file stand for.
  static QString styleSheetPath(const QString& Ruta, const QString& ArchivoIni);
  // True when the text can be a style sheet (not empty, braces and comments closed).
  static bool looksWellFormed(const QString& hoja);

 private:
  QString m_styleSheet;
  QString m_qtStyle;
  int m_applyOptions = 0;
};

}  // namespace ui
