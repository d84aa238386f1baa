// A scroll bar painted from its kept copy shows what a plain scroll bar shows in the same state, after each
// change of position, range, size, palette or enabled state (a copy kept for another state never shows).
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>
#include <functional>

#include "platform/ui/CachedScrollBar.h"

class TestCachedScrollBar : public QObject {
  Q_OBJECT
 private slots:
  void paintsAsAPlainBar() {
    QStandardItemModel model(500, 3);
    QTableView cached, plain;
    cached.setVerticalScrollBar(new ui::CachedScrollBar(Qt::Vertical));
    cached.setHorizontalScrollBar(new ui::CachedScrollBar(Qt::Horizontal));
    for (QTableView* v : {&cached, &plain}) {
      v->setModel(&model);
      v->resize(300, 240);
      v->show();
    }
    QVERIFY(QTest::qWaitForWindowExposed(&cached));
    QVERIFY(QTest::qWaitForWindowExposed(&plain));

    const QList<std::pair<const char*, std::function<void(QTableView&)>>> changes{
        {"as opened", [](QTableView&) {}},
        {"scrolled down", [](QTableView& v) { v.verticalScrollBar()->setValue(200); }},
        {"scrolled right", [](QTableView& v) { v.horizontalScrollBar()->setValue(40); }},
        {"fewer rows", [](QTableView& v) { v.verticalScrollBar()->setRange(0, 50); }},
        {"taller", [](QTableView& v) { v.resize(300, 400); }},
        {"disabled", [](QTableView& v) { v.setEnabled(false); }},
        {"enabled again", [](QTableView& v) { v.setEnabled(true); }},
        {"other palette",
         [](QTableView& v) {
           QPalette p = v.palette();
           p.setColor(QPalette::Button, Qt::darkRed);
           p.setColor(QPalette::Window, Qt::yellow);
           v.setPalette(p);
         }},
        {"back to the start", [](QTableView& v) { v.verticalScrollBar()->setValue(0); }},
    };
    QImage before;
    for (const auto& [what, change] : changes) {
      change(cached);
      change(plain);
      QCoreApplication::processEvents();
      for (QScrollBar* (QTableView::*bar)() const : {&QTableView::verticalScrollBar, &QTableView::horizontalScrollBar}) {
        const QImage a = (cached.*bar)()->grab().toImage(), b = (plain.*bar)()->grab().toImage();
        QVERIFY2(!a.isNull() && a == b, what);
        QVERIFY2((cached.*bar)()->grab().toImage() == a, what);  // painted again, now from the copy
      }
      const QImage now = cached.verticalScrollBar()->grab().toImage();
      if (QByteArray(what) == "scrolled down") QVERIFY(now != before);  // the state shows, not the first copy
      before = now;
    }
  }
};

QTEST_MAIN(TestCachedScrollBar)
#include "test_cached_scrollbar.moc"
