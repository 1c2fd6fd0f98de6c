#include "desktop/application.h"
#include "desktop/command_line.h"
#include "desktop/platform_start.h"
#include "main_window.h"

#include <QtGlobal>

#include <cstdio>
#include <optional>

namespace {

// The exit status once the command line is answered; nothing while it asks
// for the window.
std::optional<int> answer(const yomisuke::CommandLine& commandLine) {
    using Action = yomisuke::CommandLine::Action;
    switch (commandLine.action) {
    case Action::ShowHelp:
        std::fputs(yomisuke::usageText().c_str(), stdout);
        return yomisuke::finishWriting(stdout, stderr);
    case Action::ShowVersion:
        std::puts(yomisuke::versionText().c_str());
        return yomisuke::finishWriting(stdout, stderr);
    case Action::Fail:
        std::fprintf(stderr, "yomisuke: %s\n%s", commandLine.error.c_str(),
                     yomisuke::usageText().c_str());
        return yomisuke::kUsageExitStatus;
    case Action::OpenWindow:
        break;
    }
    return std::nullopt;
}

// X11: Qt hands each painted frame to the X server through shared memory and,
// before painting the next, waits for the server to have read the last one: a
// round trip every frame while the slots spin. What changes in a frame is
// three small boxes, a few kilobytes: cheaper to send over the connection than
// to wait for. Spinning, program and X took 0.1-0.7 points of a core less with
// the switch than without it, in three runs of bench/devices (2027-01-04):
// always less, each time within the rounds' spread. Qt reads the switch when
// it connects, so it is set before the application object exists; a choice
// made in the environment stands.
void paintWithoutSharedMemory() {
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
}

} // namespace

int main(int argc, char* argv[]) {
    const yomisuke::CommandLine commandLine = yomisuke::parseBeforeQt(argc, argv);
    if (const std::optional<int> status = answer(commandLine))
        return *status;

    if (!commandLine.displayChosen && !yomisuke::displayAvailable()) {
        // Qt would abort with a long message; say what to do instead. A
        // virtual screen would only hide the window from everyone.
        std::fprintf(stderr,
                     "%s: no display to open the window on (neither DISPLAY nor "
                     "WAYLAND_DISPLAY is set): the window needs a desktop session; "
                     "start it from one, or name an X display with -display HOST:N\n",
                     argv[0]);
        return 1;
    }
    paintWithoutSharedMemory();
    std::optional<yomisuke::PlatformStartWatch> starting(std::in_place, argv[0]);
    yomisuke::Application app(argc, argv);
    starting.reset();
    // Qt took its own options out of argc and argv.
    if (const std::optional<int> status = answer(yomisuke::parseLeftByQt(argc, argv)))
        return *status;
    yomisuke::TForm1 form;
    form.show();
    return app.exec();
}
