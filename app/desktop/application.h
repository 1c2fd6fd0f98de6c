#pragma once

#include <QApplication>

#include <functional>

namespace yomisuke {

// The application object. An exception escaping a handler never crosses Qt's
// event loop: it is reported in an error box and the program goes on with
// whatever the handler had already written.
class Application : public QApplication {
  public:
    using ErrorReporter = std::function<void(const QString& message)>;

    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Tests replace the error box; an empty reporter restores it.
    static void setErrorReporter(ErrorReporter reporter);

  private:
    void speakJapanese();
    static void reportError(const QString& message);
};

// False when no window can be opened: no platform chosen and no display.
bool displayAvailable();

} // namespace yomisuke
