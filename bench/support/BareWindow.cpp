// The bare Qt program the start-up benchmark compares with as well: one empty 320 × 568 window,
// ended at its first drawn frame, which it tells on standard error as the app does.
#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {
class FirstFrame final : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), Qt::white);
        QTimer::singleShot(0, qApp, [] {
            std::fputs("first frame drawn\n", stderr);
            QCoreApplication::quit();
        });
    }
};
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    FirstFrame window;
    window.setFixedSize(320, 568);
    window.show();
    return QApplication::exec();
}
