// The baseline: a Qt Widgets main window with a few fields; says "shown" once it is on the screen, then ends.
#include <QApplication>
#include <QFormLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QTimer>
#include <QWindow>
#include <cstdio>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow w;
  auto* central = new QWidget(&w);
  auto* form = new QFormLayout(central);
  for (const char* etiqueta : {"Desde", "Hasta"}) form->addRow(QString::fromLatin1(etiqueta), new QLineEdit(central));
  w.setCentralWidget(central);
  w.show();
  QTimer espera;
  QObject::connect(&espera, &QTimer::timeout, [&w] {
    if (w.windowHandle() && w.windowHandle()->isExposed()) {
      std::fputs("shown\n", stdout);
      std::fflush(stdout);
      QCoreApplication::exit(0);
    }
  });
  espera.start(0);
  return app.exec();
}
