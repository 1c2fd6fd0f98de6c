#include "application.h"
#include "main_window.h"

#include <cstdio>

int main(int argc, char* argv[]) {
    if (!yomisuke::displayAvailable()) {
        // Qt would abort with a long message; say what to do instead.
        std::fprintf(stderr,
                     "%s: no display to open the window on (DISPLAY is not set); "
                     "to run it without a screen: xvfb-run -a %s\n",
                     argv[0], argv[0]);
        return 1;
    }
    yomisuke::Application app(argc, argv);
    yomisuke::TForm1 form;
    form.show();
    return app.exec();
}
