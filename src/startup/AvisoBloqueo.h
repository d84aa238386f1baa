#pragma once

// While the program waits for another program's lock on a database, the user is told what it waits for
// and for how long: in a banner when there is a screen, on the console when there is none.
void InstalaAvisoBloqueo(bool conPantalla);

// While it lives (the start-up), every statement waits at most `segundos` for another program's lock
// (0: as long as its command time-out), and the banner offers to give the wait up: giving up ends the
// program with status 1 as soon as the statement has stopped, with no error box.
class EsperaDeArranque {
 public:
  explicit EsperaDeArranque(int segundos);
  ~EsperaDeArranque();
  EsperaDeArranque(const EsperaDeArranque&) = delete;
  EsperaDeArranque& operator=(const EsperaDeArranque&) = delete;

 private:
  int m_limiteAnterior;
};
