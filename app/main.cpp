#include "desktop/application.h"
#include "desktop/command_line.h"
#include "desktop/platform.h"
#include "main_window.h"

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
        return 0;
    case Action::ShowVersion:
        std::puts(yomisuke::versionText().c_str());
        return 0;
    case Action::Fail:
        std::fprintf(stderr, "yomisuke: %s\n%s", commandLine.error.c_str(),
                     yomisuke::usageText().c_str());
        return yomisuke::kUsageExitStatus;
    case Action::OpenWindow:
        break;
    }
    return std::nullopt;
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
    yomisuke::prepareProcess();
    yomisuke::Application app(argc, argv);
    // Qt took its own options out of argc and argv.
    if (const std::optional<int> status = answer(yomisuke::parseLeftByQt(argc, argv)))
        return *status;
    yomisuke::TForm1 form;
    form.show();
    return app.exec();
}
