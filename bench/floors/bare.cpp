// Floor for start-up and memory: a bare fixed-size window showing one line of
// Japanese in each of the program's two fonts.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QFont::insertSubstitution(QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic"));
    QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare"));
    window.setFixedSize(242, 297);
    QLabel gothic(QStringLiteral("予想ソフト 1→2"), &window);
    QFont mono(QStringLiteral("ＭＳ ゴシック"));
    mono.setPixelSize(32);
    mono.setBold(true);
    gothic.setFont(mono);
    gothic.setGeometry(8, 8, 226, 40);
    QLabel pgothic(QStringLiteral("過去10回の出目"), &window);
    QFont proportional(QStringLiteral("ＭＳ Ｐゴシック"));
    proportional.setPixelSize(12);
    pgothic.setFont(proportional);
    pgothic.setGeometry(8, 60, 226, 14);
    window.show();
    return app.exec();
}
