#pragma once
#include <QString>
#include <functional>

// The workstation: its names, its temporary folder, opening documents.
class Equipo {
 public:
  // Computer and user names from the system, unless the per-workstation section of "velqon.ini"
  // (named upper-case system computer name, "|", upper-case system user name) has the keys
  // "NombreEquipo" / "NombreUsuario": then those, so rows written by other workstations still match.
  QString NombreEquipo() const;
  QString NombreUsuario() const;
  // The workstation key: upper-case computer name, "|", upper-case user name, cut at 50 characters. The
  // per-workstation section of "velqon.ini" is named by it.
  static QString claveEstacion(const QString& equipo, const QString& usuario);
  // The names the system gives, without the INI override.
  static QString systemComputerName();
  static QString systemUserName();

  // The per-user private folder "zentora-<uid>" (mode 0700, owned by the user, never a link) under the
  // system's temporary folder (TMPDIR or /tmp), with a trailing "/". Made on first use.
  QString RutaTemporal() const;
  // The private per-user folder under `base` with a trailing "/"; "" when it cannot be made safely there.
  // When another user or a link holds the name, the first of "zentora-<uid>-1".."-9" that is ours serves
  // instead (said once on stderr), the same one on every run.
  static QString privateFolderUnder(const QString& base);

  // Opens the document with the application registered for its type (the desktop opener, given the path as one
  // argument, never through a shell). Surrounding double quotes are removed from the path. The window
  // code (6, 0), the verb, parameters and folder are accepted for the callers' sake (every caller passes
  // empty ones); the desktop decides how the application shows. http and https links open as well; any
  // other text is a file name.
  // Returns true when the opener started; `Resultado` receives 42 then, 2 for a missing file, 31 when no
  // opener could be started.
  bool AbreDocumento(qintptr Ventana, const QString& Verbo, const QString& Archivo, const QString& Parametros, const QString& Carpeta,
                     int Estilo, int* Resultado = nullptr) const;

  // Replaces the opener (tests); an empty function restores the desktop opener.
  static void setOpener(std::function<bool(const QString& path)> opener);
};

// The global instance, created on first use.
Equipo& gEquipo();
