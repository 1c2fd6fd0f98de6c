// Floor for spinning CPU: three big labels and five small ones set on every
// 1 ms tick, each change painted as it comes.
#include <QApplication>
#include <QLabel>
#include <QRandomGenerator>
#include <QTimer>
#include <QWidget>

#include <vector>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QFont::insertSubstitution(QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic"));
    QWidget window;
    window.setWindowTitle(QStringLiteral("naive"));
    window.setFixedSize(242, 297);
    QFont big(QStringLiteral("ＭＳ ゴシック"));
    big.setPixelSize(48);
    big.setBold(true);
    std::vector<QLabel*> labels;
    for (int i = 0; i < 8; ++i) {
        auto* label = new QLabel(&window);
        if (i < 3) {
            label->setFont(big);
            label->setGeometry(8 + 88 * i, 8, 51, 48);
        } else {
            label->setGeometry(16, 208 + 16 * (i - 3), 97, 12);
        }
        labels.push_back(label);
    }
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, [&labels] {
        for (auto* label : labels)
            label->setText(QString::number(QRandomGenerator::global()->bounded(1, 100)));
    });
    timer.start(1);
    window.show();
    return app.exec();
}
