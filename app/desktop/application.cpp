#include "application.h"

#include "identity.h"
#include "paint/form_style.h"

#include <QMessageBox>

#include <exception>

namespace yomisuke {
namespace {

Application::ErrorReporter errorReporter;

void showErrorBox(const QString& message) {
    // A spinning timer keeps failing while the box is open; one box at a time.
    static bool showing = false;
    if (showing)
        return;
    showing = true;
    QMessageBox::critical(QApplication::activeWindow(), kApplicationTitle, message);
    showing = false;
}

} // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    // The window's X11 class and Wayland app id, so the desktop pairs the
    // window with its entry. The display name stays unset: Qt would append it
    // to the window title.
    setApplicationName(kApplicationId);
    setDesktopFileName(kApplicationId);
    setApplicationVersion(QStringLiteral("1.04"));
    setStyle(new FormStyle);
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        reportError(QString::fromUtf8(error.what()));
    } catch (...) {
        reportError(QStringLiteral("Unknown error"));
    }
    return false;
}

void Application::setErrorReporter(ErrorReporter reporter) {
    errorReporter = std::move(reporter);
}

void Application::reportError(const QString& message) {
    if (errorReporter)
        errorReporter(message);
    else
        showErrorBox(message);
}

bool displayAvailable() {
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
           !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

} // namespace yomisuke
