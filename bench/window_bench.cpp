// The window's tick as the timer runs it: read the labels, tick, write back.
#include "allocation_counter.h"
#include "desktop/application.h"
#include "form/form_design.h"
#include "main_window.h"
#include "paint/fonts.h"

#include <QAbstractButton>
#include <QTest>

#include <benchmark/benchmark.h>

namespace yomisuke {
namespace {

QAbstractButton* button(const QWidget& window, form::ButtonId id) {
    return window.findChild<QAbstractButton*>(designText(form::component(id).name));
}

void WindowTick(benchmark::State& state) {
    std::uint32_t now = 45'296'789;
    TForm1 window([&now] { return now = nextMillisecond(now); });
    window.show();
    QTest::mouseClick(button(window, form::kStartButton), Qt::LeftButton);
    const long before = allocations;
    for (auto _ : state)
        window.Timer1Timer();
    // Qt's own, for the label texts that changed (up to three slots and three draws).
    state.counters["allocations"] =
        benchmark::Counter(double(allocations - before), benchmark::Counter::kAvgIterations);
    QTest::mouseClick(button(window, form::kStopButton), Qt::LeftButton);
}
BENCHMARK(WindowTick);

} // namespace
} // namespace yomisuke

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    yomisuke::Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
