#include "platform_start.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

namespace yomisuke {
namespace {

struct HeldMessage {
    QtMsgType type;
    std::string category;
    std::string file;
    std::string function;
    int line;
    QString text;
};

std::mutex heldLock;
std::vector<HeldMessage> held;
std::string programName;
QtMessageHandler previousHandler = nullptr;

// Qt's plugin loader adds a line of its own after the platform's reason: that
// the plugin could not be loaded, with no why. The reason is the platform's.
QString reasonFor(const QString& fatal) {
    QString reason;
    for (const HeldMessage& message : held) {
        if (message.type == QtDebugMsg || message.type == QtInfoMsg)
            continue;
        if (message.category != "qt.qpa.plugin" || reason.isEmpty())
            reason = message.text;
    }
    return reason.isEmpty() ? fatal.section(QLatin1Char('\n'), 0, 0) : reason;
}

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    const std::lock_guard lock(heldLock);
    if (type == QtFatalMsg) {
        const QByteArray reason = reasonFor(text).simplified().toLocal8Bit();
        std::fprintf(stderr, "%s: cannot open the window: %s\n", programName.c_str(),
                     reason.constData());
        std::fflush(stderr);
        // Nothing of the half-made application is run down.
        std::_Exit(1);
    }
    held.push_back({type, context.category ? context.category : "",
                    context.file ? context.file : "", context.function ? context.function : "",
                    context.line, text});
}

} // namespace

PlatformStartWatch::PlatformStartWatch(const char* program) {
    const std::lock_guard lock(heldLock);
    programName = program;
    held.clear();
    previousHandler = qInstallMessageHandler(holdMessage);
}

PlatformStartWatch::~PlatformStartWatch() {
    std::vector<HeldMessage> messages;
    {
        const std::lock_guard lock(heldLock);
        qInstallMessageHandler(previousHandler);
        messages.swap(held);
    }
    for (const HeldMessage& message : messages) {
        const QMessageLogContext context(
            message.file.empty() ? nullptr : message.file.c_str(), message.line,
            message.function.empty() ? nullptr : message.function.c_str(),
            message.category.c_str());
        qt_message_output(message.type, context, message.text);
    }
}

} // namespace yomisuke
