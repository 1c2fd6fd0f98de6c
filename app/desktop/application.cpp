#include "application.h"

#include "access/accessibility.h"
#include "identity.h"
#include "paint/fonts.h"
#include "paint/form_style.h"

#include <QLibraryInfo>
#include <QMessageBox>
#include <QTranslator>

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
    setApplicationVersion(QStringLiteral(YOMISUKE_VERSION));
    setStyle(new FormStyle);
    speakJapanese();
    installAccessibility();
}

void Application::speakJapanese() {
    // The window is Japanese whatever the desktop's language, and so are the
    // texts Qt draws for it: the field's context menu, the error box. Without
    // Debian's translations installed they stay in English.
    auto* qtTexts = new QTranslator(this);
    if (qtTexts->load(QStringLiteral("qtbase_ja"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(qtTexts);
    else
        delete qtTexts;

    // A popup menu or a dialog is a window of its own and does not take the
    // form's font; it would take the desktop's, which a Japanese locale
    // resolves to another, coarser Gothic. Set after setStyle(), which resets
    // the per-class fonts.
    registerFontSubstitutes();
    for (const char* window : {"QMenu", "QMessageBox"})
        setFont(designFont(form::kWindowFont), window);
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
