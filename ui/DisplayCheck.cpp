/*
 * Decides whether a display is named in the environment, and keeps Qt's messages back while the
 * application object opens it. The guard swaps in a handler that stores messages in shared
 * globals, and its destructor puts the former handler back before replaying them. Because those
 * globals exist once, only one guard may live at a time.
 */
#include "ui/DisplayCheck.h"

#include <QStringList>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

namespace brikon {
namespace {

// The variables that name a display, in the order Qt tries them.
constexpr const char* DisplayVariables[] = {"WAYLAND_DISPLAY", "DISPLAY", "QT_QPA_PLATFORM"};

// The log context only points at its category, so the name is copied here to outlive the call.
struct HeldMessage {
    QtMsgType Type{QtDebugMsg};
    std::string Category{};
    QString Text{};
};

// Qt's platform plugins may report from threads of their own while the display opens.
std::mutex HeldMessagesLock{};
QtMessageHandler PreviousHandler{nullptr};
std::vector<HeldMessage> HeldMessages{};

void HoldOrGiveUp(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        std::fputs(qPrintable(CannotOpenDisplayMessage()), stderr);
        std::fflush(stderr);
        // _Exit runs no destructors or exit handlers, so the held messages are dropped and stderr
        // is flushed by hand first.
        std::_Exit(EXIT_FAILURE);
    }
    const std::lock_guard<std::mutex> lock(HeldMessagesLock);
    HeldMessages.push_back({type, context.category != nullptr ? context.category : "", text});
}

}  // namespace

// A variable that is set but empty counts as unset.
bool DisplayAvailable() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

QString CannotOpenDisplayMessage() {
    QStringList named;
    for (const char* variable : DisplayVariables) {
        if (!qEnvironmentVariableIsEmpty(variable)) {
            named << QString::fromLatin1(variable) + u'=' + qEnvironmentVariable(variable);
        }
    }
    return QStringLiteral("brikon: cannot open the display %1; start it from a desktop session\n")
        .arg(named.join(QStringLiteral(", ")));
}

DisplayOpeningGuard::DisplayOpeningGuard() {
    HeldMessages.clear();
    PreviousHandler = qInstallMessageHandler(HoldOrGiveUp);
}

DisplayOpeningGuard::~DisplayOpeningGuard() {
    // The former handler must be back before the replay: HoldOrGiveUp would wait for the lock
    // already held here.
    qInstallMessageHandler(PreviousHandler);
    const std::lock_guard<std::mutex> lock(HeldMessagesLock);
    for (const HeldMessage& held : HeldMessages) {
        const QMessageLogContext context(nullptr, 0, nullptr, held.Category.c_str());
        qt_message_output(held.Type, context, held.Text);
    }
    HeldMessages.clear();
}

}  // namespace brikon
