// The bare Qt program the start-up benchmark compares with: one 320 × 568 window, ended at its
// first drawn frame.
#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>

namespace {
class FirstFrame final : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), Qt::white);
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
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
