#pragma once
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <functional>

// Runs `act` on the next modal window once it is shown (the code under test is blocked in exec()).
inline void whenModalShown(std::function<void(QWidget*)> act) {
  auto* timer = new QTimer;
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, act = std::move(act)] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible()) return;
    timer->stop();
    timer->deleteLater();
    act(modal);
  });
  timer->start();
}

// Counts the modal windows shown while it lives, also one that keys typed ahead close before a timer of
// whenModalShown could see it.
class ModalesMostrados : public QObject {
 public:
  ModalesMostrados() { qApp->installEventFilter(this); }
  ~ModalesMostrados() override { qApp->removeEventFilter(this); }
  int cuantos() const { return m_cuantos; }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Show && o->isWidgetType()) {
      const auto* w = static_cast<QWidget*>(o);
      if (w->isWindow() && w->isModal()) ++m_cuantos;
    }
    return false;
  }

 private:
  int m_cuantos = 0;
};
