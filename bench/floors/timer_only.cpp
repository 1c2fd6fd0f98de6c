// Ceiling for ticks: a 1 ms timer whose slot only reads the clock (the read
// the benchmark's probe counts, as it counts our tick's).
#include <QApplication>
#include <QTimer>

#include <ctime>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, [] {
        timespec now;
        clock_gettime(CLOCK_REALTIME, &now);
    });
    timer.start(1);
    return app.exec();
}
