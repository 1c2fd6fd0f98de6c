// STOP as the user meets it: the real clock, なし, maximum 3, after real ticks.
// Prints the p50, p99 and maximum of the STOP handler's time in milliseconds.
#include "application.h"
#include "main_window.h"

#include <QAbstractButton>
#include <QRandomGenerator>
#include <QSpinBox>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    yomisuke::Application app(argc, argv);
    yomisuke::TForm1 form;
    form.show();
    form.findChild<QSpinBox*>(QStringLiteral("SpinEdit1"))->setValue(3);
    auto* start = form.findChild<QAbstractButton*>(QStringLiteral("Button1"));
    auto* stop = form.findChild<QAbstractButton*>(QStringLiteral("Button2"));

    const int rounds = argc > 1 ? std::atoi(argv[1]) : 200;
    std::vector<double> ms;
    for (int i = 0; i < rounds; ++i) {
        QTest::mouseClick(start, Qt::LeftButton);
        QTest::qWait(5 + QRandomGenerator::global()->bounded(20));
        const auto t0 = std::chrono::steady_clock::now();
        QTest::mouseClick(stop, Qt::LeftButton);
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                .count());
    }
    std::sort(ms.begin(), ms.end());
    const auto at = [&ms](double q) {
        return ms[std::min(ms.size() - 1, std::size_t(q * double(ms.size())))];
    };
    std::printf("%.3f %.3f %.3f\n", at(0.50), at(0.99), ms.back());
    return 0;
}
