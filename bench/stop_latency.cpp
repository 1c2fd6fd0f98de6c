// STOP as the user meets it: the real clock, なし, maximum 3, after real ticks.
// Prints the p50, p99 and maximum of a click on STOP in milliseconds, from
// press to painted pick, then the p99 of the thread's CPU time in it: on a
// shared machine the wall time also holds the moments the thread was not run.
#include "desktop/application.h"
#include "form/form_design.h"
#include "main_window.h"
#include "paint/fonts.h"

#include <QAbstractButton>
#include <QRandomGenerator>
#include <QSpinBox>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

namespace form = yomisuke::form;

// A control of the window, by the name the form's table gives it.
template <typename Control> Control* control(const QWidget& window, form::Id id) {
    return window.findChild<Control*>(yomisuke::designText(form::component(id).name));
}

double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    yomisuke::Application app(argc, argv);
    yomisuke::TForm1 window;
    window.show();
    control<QSpinBox>(window, form::kMaximumField)->setValue(3);
    auto* start = control<QAbstractButton>(window, form::kStartButton);
    auto* stop = control<QAbstractButton>(window, form::kStopButton);

    const int rounds = argc > 1 ? std::atoi(argv[1]) : 200;
    std::vector<double> ms, cpu;
    for (int i = 0; i < rounds; ++i) {
        QTest::mouseClick(start, Qt::LeftButton);
        QTest::qWait(5 + QRandomGenerator::global()->bounded(20));
        const double cpu0 = threadCpuMs();
        const auto t0 = std::chrono::steady_clock::now();
        QTest::mouseClick(stop, Qt::LeftButton);
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                .count());
        cpu.push_back(threadCpuMs() - cpu0);
    }
    std::sort(ms.begin(), ms.end());
    std::sort(cpu.begin(), cpu.end());
    const auto at = [](const std::vector<double>& v, double q) {
        return v[std::min(v.size() - 1, std::size_t(q * double(v.size())))];
    };
    std::printf("%.3f %.3f %.3f %.3f\n", at(ms, 0.50), at(ms, 0.99), ms.back(), at(cpu, 0.99));
    return 0;
}
